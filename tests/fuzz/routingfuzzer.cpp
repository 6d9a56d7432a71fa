// Builds the navigation mesh of hostile map data, and searches between its first and last nodes.

#include "maptext.h"

#include <nimbor/map/content/equipmentmodel.h>
#include <nimbor/routing/meshinputcollector_p.h>
#include <support/routingfixtures.h>

#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

namespace {

using NimborIndoorRouting::MeshInput;

constexpr double Middle[] = {50.0002, 8.0002};
constexpr double HalfSide = 0.0003; // In degrees, of latitude and of longitude alike: 43 by 67 metres.

OSM::BoundingBox boxAroundMiddle(double share)
{
    const double half = HalfSide * share;
    return {{Middle[0] - half, Middle[1] - half}, {Middle[0] + half, Middle[1] + half}};
}

/** Squares of this side, in metres, are what floors are counted over. */
constexpr double PileSide = 0.5;

/** How many squares a side of @p metres takes, the last one perhaps in part. */
int squaresAlong(double metres)
{
    return int(std::ceil(metres / PileSide));
}
constexpr int SlopeWeight = 12;

/**
 * How many walkable triangles of @p input cover the middle of each square of its box, row by row from the south-west
 * corner: the floors piled over that spot, whichever way they reach the mesh. Each level stacked over it counts, be it
 * one of the map's own, one of a lift that the equipment lays on every level of a range merged from another element,
 * or one that a ramp climbs to, and so does each floor drawn over another on the same level.
 *
 * A sloped floor counts as SlopeWeight of them, so that one across the whole box halves its sides. It lies at another
 * height in each column, so wherever it runs within a step of another floor, their border is ragged, with a corner
 * every cell or two, along all of its length; and Recast merges the polygons of a border at a cost that grows with the
 * cube of its corners. A ramp 60 metres wide that parts slowly from a floor took 2.4 s in a release build over the
 * whole box, and 0.3 s over half of it.
 */
std::vector<int> floorPiles(const MeshInput &input, int columns, int rows)
{
    // The squares whose middles lie from @p from to @p to, of @p count in a line, as the first and the one past the
    // last.
    const auto squaresWithin = [](double from, double to, int count) {
        return std::pair(int(std::clamp(std::ceil(from - 0.5), 0.0, double(count))),
                         int(std::clamp(std::floor(to - 0.5) + 1, 0.0, double(count))));
    };
    // Each triangle adds its weight where it begins in a row and takes it away past its end, for the sums to count.
    const int stride = columns + 1;
    std::vector<int> piles(std::size_t(stride) * rows);
    for (const NimborIndoorRouting::MeshTriangle &triangle : input.triangles) {
        if (triangle.area == NimborIndoorRouting::AreaType::Unwalkable) {
            continue; // Walls stand on the floors, and cost no more than their outlines.
        }
        const auto levelOf = [&](int corner) { return input.vertices[triangle.corners[corner]].y; };
        const int weight = levelOf(0) == levelOf(1) && levelOf(1) == levelOf(2) ? 1 : SlopeWeight;
        std::array<QPointF, 3> corners; // In squares from the corner.
        std::ranges::transform(triangle.corners, corners.begin(), [&](int index) {
            const NimborIndoorRouting::rcVec3 &vertex = input.vertices[index];
            return (QPointF(vertex.x, vertex.z) - input.bounds.topLeft()) / PileSide;
        });
        const auto [bottom, top] = std::minmax({corners[0].y(), corners[1].y(), corners[2].y()});
        const auto [firstRow, endRow] = squaresWithin(bottom, top, rows);
        for (int row = firstRow; row < endRow; ++row) {
            const double y = row + 0.5;
            double left = HUGE_VAL;
            double right = -HUGE_VAL;
            for (int i = 0; i < 3; ++i) {
                const QPointF a = corners[i];
                const QPointF b = corners[(i + 1) % 3];
                if (a.y() != b.y() && (a.y() - y) * (b.y() - y) <= 0) {
                    const double x = a.x() + (y - a.y()) * (b.x() - a.x()) / (b.y() - a.y());
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
            if (const auto [first, end] = squaresWithin(left, right, columns); first < end) {
                piles[std::size_t(row) * stride + first] += weight;
                piles[std::size_t(row) * stride + end] -= weight;
            }
        }
    }
    std::vector<int> sums;
    sums.reserve(std::size_t(columns) * rows);
    for (auto row = piles.begin(); row != piles.end(); row += stride) {
        std::partial_sum(row, row + columns, std::back_inserter(sums));
    }
    return sums;
}

/**
 * The share of the sides of @p input's box, around its middle, within which the work of its squares, each the square
 * of the floors piled over it, stays within @p budget.
 */
double shareWithin(const MeshInput &input, double budget)
{
    const int columns = squaresAlong(input.bounds.width());
    const int rows = squaresAlong(input.bounds.height());
    const std::vector<int> piles = floorPiles(input, columns, rows);

    // Each square's work, by how far out its middle lies, as a share of the half-sides.
    std::vector<std::pair<double, double>> work;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            if (const int pile = piles[std::size_t(row) * columns + column]) {
                const double across = std::abs((column + 0.5) * 2 / columns - 1);
                const double along = std::abs((row + 0.5) * 2 / rows - 1);
                work.emplace_back(std::max(across, along), double(pile) * pile);
            }
        }
    }
    std::ranges::sort(work);
    double sum = 0;
    for (const auto &[share, squareWork] : work) {
        if (sum += squareWork; sum > budget) {
            return share;
        }
    }
    return 1;
}

/**
 * Gives @p map the box that its mesh is built in, around the same middle for every input. Recast's work on a spot
 * grows with the square of the floors piled over it, since it compares each span of a column with every span of the
 * columns beside it, and each room marks every span beneath it. Six floors may fill the whole box, as a station's few
 * do; where more are piled up, the box narrows until the work over it is no more than theirs. A lift laid on all 170
 * storeys that one level range may span gets a box of 1.5 by 2.4 metres, which still holds its car; floors drawn over
 * one another by the hundred get one a metre across. Which floors the mesh lays may change with the box, where one
 * lies at the edge of a shaft's reach, so each narrower box is counted again.
 *
 * That keeps an input well within the time that a fuzz run allows it, but the builder itself is no faster: a tower of
 * 170 storeys over the whole box, which the level cap lets through, takes about a minute in a release build. It is
 * slow, not stuck, and its time is Recast's own.
 */
void narrowBox(NimborIndoorMap::MapData &map, const NimborIndoorMap::AbstractOverlaySource &equipment)
{
    constexpr double FullBoxFloors = 6;
    constexpr double LeastHalfSide = 0.5; // Metres.
    constexpr int MostRounds = 4;         // A second is rare.
    map.setBoundingBox(boxAroundMiddle(1));
    MeshInput input = NimborIndoorRouting::collectMeshInput(map, &equipment);
    const QRectF wholeBox = input.bounds;
    const double budget =
        FullBoxFloors * FullBoxFloors * squaresAlong(wholeBox.width()) * squaresAlong(wholeBox.height());
    double share = 1;
    for (int round = 0; round < MostRounds; ++round) {
        const double narrower = shareWithin(input, budget);
        if (narrower >= 1) {
            return; // As also where nothing is laid, and the box has no size.
        }
        const double least = LeastHalfSide * 2 / std::min(wholeBox.width(), wholeBox.height());
        if (share <= least) {
            return;
        }
        share = std::max(share * narrower, least);
        map.setBoundingBox(boxAroundMiddle(share));
        input = NimborIndoorRouting::collectMeshInput(map, &equipment);
    }
}

}

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    [[maybe_unused]] static const auto *application = new QCoreApplication(*argc, *argv);
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size)
{
    NimborIndoorMap::MapData map = MapText::parse(bytes, size);
    NimborIndoorMap::EquipmentModel equipment;
    equipment.setMapData(map);
    narrowBox(map, equipment);

    const NimborIndoorRouting::NavMesh mesh = TestSupport::buildMesh(map, &equipment);
    if (const auto &nodes = map.dataSet().nodes; !nodes.empty()) {
        for (const int level : {0, 10}) {
            std::ignore = TestSupport::findRoute(mesh, {nodes.front().coordinate, 0}, {nodes.back().coordinate, level});
        }
    }
    return 0;
}
