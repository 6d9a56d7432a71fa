#include "meshtile_p.h"

#include "logging_p.h"

#include <DetourNavMeshBuilder.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <tuple>

namespace NimborIndoorRouting {
namespace {

using namespace MeshSettings;

constexpr int ClimbCells = 4;
constexpr int HeightCells = 10;
constexpr int RadiusCells = 1;

bool fail(const char *message)
{
    qCWarning(Log) << message;
    return false;
}

/** Recast's steps from triangles to polygons. Each frees what the next ones don't need. */
class TileBuilder
{
public:
    TileBuilder(const MeshInput &input, MeshTile &tile)
        : m_input(input)
        , m_tile(tile)
    {
    }

    bool build()
    {
        if (!rasterize() || !findRegions() || !buildPolygons()) {
            return false;
        }
        if (m_polygons->npolys == 0) {
            qCDebug(Log) << "skipping empty tile";
            return true;
        }
        return buildDetail() && createTileData();
    }

private:
    bool rasterize()
    {
        // With the tile's own range of levels, since Recast has room for some 160 floors only.
        float lowest = HUGE_VALF;
        float highest = -HUGE_VALF;
        for (const int triangle : m_tile.triangles) {
            for (const int corner : m_input.triangles[triangle].corners) {
                lowest = std::min(lowest, m_input.vertices[corner].y);
                highest = std::max(highest, m_input.vertices[corner].y);
            }
        }
        const QRect cells = m_tile.cells.adjusted(-TileBorderCells, -TileBorderCells, TileBorderCells, TileBorderCells);
        const QRectF area(m_input.bounds.topLeft() + QPointF(cells.topLeft()) * CellSize,
                          QSizeF(cells.size()) * CellSize);
        const float min[] = {float(area.left()), lowest, float(area.top())};
        // Without headroom, the walls of the top floor would be flattened into it.
        const float max[] = {float(area.right()), highest + StoreyHeight, float(area.bottom())};
        if (!rcCreateHeightfield(&m_context, *m_solid, cells.width(), cells.height(), min, max, CellSize, CellHeight)) {
            return fail("Failed to create solid heightfield.");
        }

        for (const int index : m_tile.triangles) {
            const MeshTriangle &triangle = m_input.triangles[index];
            const auto corner = [&](int i) { return &m_input.vertices[triangle.corners[i]].x; };
            if (!rcRasterizeTriangle(&m_context, corner(0), corner(1), corner(2), uint8_t(triangle.area), *m_solid,
                                     ClimbCells)) {
                return fail("Failed to rasterize triangles");
            }
        }
        rcFilterLowHangingWalkableObstacles(&m_context, ClimbCells, *m_solid);
        rcFilterLedgeSpans(&m_context, HeightCells, ClimbCells, *m_solid);
        rcFilterWalkableLowHeightSpans(&m_context, HeightCells, *m_solid);
        return true;
    }

    bool findRegions()
    {
        if (!rcBuildCompactHeightfield(&m_context, HeightCells, ClimbCells, *m_solid, *m_open)) {
            return fail("Failed to build compact height field.");
        }
        m_solid.reset();
        if (!rcErodeWalkableArea(&m_context, RadiusCells, *m_open)) {
            return fail("Failed to erode walkable area");
        }
        markRooms();
        if (!rcBuildDistanceField(&m_context, *m_open)) {
            return fail("Failed to build distance field.");
        }
        if (!rcBuildRegions(&m_context, *m_open, TileBorderCells, 0, MergeRegionSide * MergeRegionSide)) {
            return fail("Failed to build watershed regions.");
        }
        dropSmallIslands();
        joinCornerTouches();
        return true;
    }

    /** A span, and the index of the column that holds it among the heightfield's cells. */
    struct Place {
        int span;
        int cell;
    };

    /** The span that @p place walks on to in @p direction, if any. */
    [[nodiscard]] std::optional<Place> beyond(Place place, int direction) const
    {
        const rcCompactSpan &span = m_open->spans[place.span];
        if (rcGetCon(span, direction) == RC_NOT_CONNECTED) {
            return {};
        }
        const int cell = place.cell + rcGetDirOffsetX(direction) + rcGetDirOffsetY(direction) * m_open->width;
        return Place{int(m_open->cells[cell].index) + rcGetCon(span, direction), cell};
    }

    [[nodiscard]] uint16_t regionOf(std::optional<Place> place) const
    {
        return place ? m_open->spans[place->span].reg : 0;
    }

    /**
     * Recast draws the border between two regions as one straight line between the points where a region's neighbour
     * changes. Where a region touches itself only at the corner of a cell, beside a cell of another region, the
     * neighbour changes at that corner on the region's own side of the border but not on the other's, so the two
     * sides draw different lines and the floor between them belongs to neither: a strip that hugs a wall, whose cells
     * meet only at a point beside the wall's corner, is cut in two there. The other region's cell at such a corner
     * goes to the region around it.
     */
    void joinCornerTouches()
    {
        constexpr int MaxPasses = 8; // Each join can make another, next to it; in practice one pass does.
        for (int pass = 0; pass < MaxPasses && joinCornerTouchesOnce(); ++pass) {
        }
    }

    /** True if it joined any. */
    bool joinCornerTouchesOnce()
    {
        bool isChanged = false;
        for (int cell = 0; cell < m_open->width * m_open->height; ++cell) {
            const rcCompactCell &column = m_open->cells[cell];
            for (int span = int(column.index); span < int(column.index + column.count); ++span) {
                const uint16_t region = m_open->spans[span].reg;
                if (region == 0 || (region & RC_BORDER_REG)) {
                    continue;
                }
                std::array<std::optional<Place>, 4> sides;
                for (int direction = 0; direction < 4; ++direction) {
                    sides[direction] = beyond({span, cell}, direction);
                }
                for (int direction = 0; direction < 4; ++direction) {
                    const int across = (direction + 1) % 4;
                    if (regionOf(sides[direction]) != region && regionOf(sides[across]) != region) {
                        isChanged =
                            joinCornerTouch({span, cell}, direction, sides[direction], sides[across]) || isChanged;
                    }
                }
            }
        }
        return isChanged;
    }

    /**
     * Looks at the corner of @p place between @p direction and the next one clockwise, where its neighbours @p first
     * and @p second are of other regions than its own, or none.
     */
    bool joinCornerTouch(Place place, int direction, std::optional<Place> first, std::optional<Place> second)
    {
        const uint16_t region = m_open->spans[place.span].reg;
        const int across = (direction + 1) % 4;
        std::optional<Place> opposite = first ? beyond(*first, across) : std::nullopt;
        if (!opposite && second) {
            opposite = beyond(*second, direction);
        }
        if (regionOf(opposite) != region) {
            return false;
        }
        for (const auto &[side, outward, sideways] :
             {std::tuple(first, direction, (across + 2) % 4), std::tuple(second, across, (direction + 2) % 4)}) {
            const uint16_t other = regionOf(side);
            if (other != 0 && !(other & RC_BORDER_REG) && m_open->areas[side->span] == m_open->areas[place.span]
                && !splitsOnLeaving(*side, outward, sideways)) {
                m_open->spans[side->span].reg = region;
                return true;
            }
        }
        return false;
    }

    /**
     * Whether the region of @p place would fall apart without it: it has neighbours of its own region in both
     * @p outward and @p sideways, the directions that lead out of the corner, and they don't meet beyond it.
     */
    [[nodiscard]] bool splitsOnLeaving(Place place, int outward, int sideways) const
    {
        const uint16_t region = m_open->spans[place.span].reg;
        const std::optional<Place> ahead = beyond(place, outward);
        const std::optional<Place> aside = beyond(place, sideways);
        if (regionOf(ahead) != region || regionOf(aside) != region) {
            return false;
        }
        return regionOf(beyond(*ahead, sideways)) != region;
    }

    /**
     * Like Recast's own minimum region size, which drops a piece of floor that nothing walkable touches and that is
     * smaller than that, except where a link ends: a small elevator car, or a landing between two flights of stairs,
     * is reached by its links alone.
     */
    void dropSmallIslands()
    {
        rcCompactHeightfield &open = *m_open;
        const std::vector<bool> isLinked = linkedSpans();
        std::vector<bool> isSeen(open.spanCount);
        std::vector<int> island;
        std::vector<Place> pending;
        for (int cell = 0; cell < open.width * open.height; ++cell) {
            for (int first = int(open.cells[cell].index); first < int(open.cells[cell].index + open.cells[cell].count);
                 ++first) {
                if (isSeen[first] || open.spans[first].reg == 0) {
                    continue;
                }
                island.clear();
                bool isKept = false;
                isSeen[first] = true;
                pending.push_back({first, cell});
                while (!pending.empty()) {
                    const Place place = pending.back();
                    pending.pop_back();
                    island.push_back(place.span);
                    isKept = isKept || isLinked[place.span] || (open.spans[place.span].reg & RC_BORDER_REG);
                    for (int direction = 0; direction < 4; ++direction) {
                        const std::optional<Place> neighbour = beyond(place, direction);
                        if (regionOf(neighbour) != 0 && !isSeen[neighbour->span]) {
                            isSeen[neighbour->span] = true;
                            pending.push_back(*neighbour);
                        }
                    }
                }
                if (!isKept && std::ssize(island) < MinRegionSide * MinRegionSide) {
                    for (const int index : island) {
                        open.spans[index].reg = 0;
                    }
                }
            }
        }
    }

    /** The spans within a link's radius of one of its ends, and within a climb of its height. */
    std::vector<bool> linkedSpans() const
    {
        const rcCompactHeightfield &open = *m_open;
        std::vector<bool> isLinked(open.spanCount);
        const int reach = int(std::ceil(LinkRadius / CellSize));
        for (const MeshLink &link : m_input.links) {
            for (const rcVec3 &end : {link.start, link.end}) {
                const int x = int(std::floor((end.x - open.bmin[0]) / CellSize));
                const int z = int(std::floor((end.z - open.bmin[2]) / CellSize));
                for (int cz = std::max(z - reach, 0); cz <= std::min(z + reach, open.height - 1); ++cz) {
                    for (int cx = std::max(x - reach, 0); cx <= std::min(x + reach, open.width - 1); ++cx) {
                        const rcCompactCell &cell = open.cells[cx + cz * open.width];
                        for (int i = int(cell.index); i < int(cell.index + cell.count); ++i) {
                            const float height = open.bmin[1] + open.spans[i].y * CellHeight;
                            isLinked[i] = isLinked[i] || std::abs(height - end.y) <= AgentClimb;
                        }
                    }
                }
            }
        }
        return isLinked;
    }

    /**
     * Where floors overlap, Recast keeps the larger area id, and so a room in a hall would cost no more than the hall.
     * It must, since rooms without a door have no walls: routes are to keep to the hall where they can.
     */
    void markRooms()
    {
        constexpr float Thickness = 0.5f; // Tenths of a floor above and below.
        for (const int index : m_tile.triangles) {
            const MeshTriangle &triangle = m_input.triangles[index];
            if (triangle.area != AreaType::Room) {
                continue;
            }
            std::array<float, 9> corners;
            for (int i = 0; i < 3; ++i) {
                const rcVec3 &vertex = m_input.vertices[triangle.corners[i]];
                std::copy_n(&vertex.x, 3, &corners[3 * i]);
            }
            const float level = corners[1];
            rcMarkConvexPolyArea(&m_context, corners.data(), 3, level - Thickness, level + Thickness,
                                 uint8_t(AreaType::Room), *m_open);
        }
    }

    bool buildPolygons()
    {
        const RecastPointer<rcContourSet> contours(rcAllocContourSet());
        if (!rcBuildContours(&m_context, *m_open, MaxEdgeError, qRound(MaxEdgeLength / CellSize), *contours)) {
            return fail("Failed to create contours.");
        }
        return rcBuildPolyMesh(&m_context, *contours, VerticesPerPolygon, *m_polygons)
               || fail("Failed to triangulate contours");
    }

    bool buildDetail()
    {
        return rcBuildPolyMeshDetail(&m_context, *m_polygons, *m_open, DetailSampleDistance * CellSize,
                                     DetailSampleError * CellHeight, *m_detail)
               || fail("Failed to build detail mesh");
    }

    bool createTileData()
    {
        const auto flagsOf = [](uint8_t area) { return uint16_t(flagsForAreaType(AreaType(area)).toInt()); };
        std::transform(m_polygons->areas, m_polygons->areas + m_polygons->npolys, m_polygons->flags, flagsOf);

        // Detour picks the links that touch this tile.
        std::vector<float> ends;
        std::vector<uint16_t> flags;
        std::vector<uint8_t> areas;
        std::vector<uint8_t> directions;
        for (const MeshLink &link : m_input.links) {
            ends.insert(ends.end(), {link.start.x, link.start.y, link.start.z, link.end.x, link.end.y, link.end.z});
            areas.push_back(uint8_t(link.area));
            flags.push_back(flagsOf(areas.back()));
            directions.push_back(link.isTwoWay ? DT_OFFMESH_CON_BIDIR : 0);
        }
        const std::vector<float> radii(areas.size(), LinkRadius);

        dtNavMeshCreateParams parameters{
            .verts = m_polygons->verts,
            .vertCount = m_polygons->nverts,
            .polys = m_polygons->polys,
            .polyFlags = m_polygons->flags,
            .polyAreas = m_polygons->areas,
            .polyCount = m_polygons->npolys,
            .nvp = m_polygons->nvp,
            .detailMeshes = m_detail->meshes,
            .detailVerts = m_detail->verts,
            .detailVertsCount = m_detail->nverts,
            .detailTris = m_detail->tris,
            .detailTriCount = m_detail->ntris,
            .offMeshConVerts = ends.data(),
            .offMeshConRad = radii.data(),
            .offMeshConFlags = flags.data(),
            .offMeshConAreas = areas.data(),
            .offMeshConDir = directions.data(),
            .offMeshConCount = int(areas.size()),
            .tileX = m_tile.position.x(),
            .tileY = m_tile.position.y(),
            .walkableHeight = AgentHeight,
            .walkableRadius = AgentRadius,
            .walkableClimb = AgentClimb,
            .cs = CellSize,
            .ch = CellHeight,
            .buildBvTree = true,
        };
        rcVcopy(parameters.bmin, m_polygons->bmin);
        rcVcopy(parameters.bmax, m_polygons->bmax);

        unsigned char *data = nullptr;
        if (!dtCreateNavMeshData(&parameters, &data, &m_tile.dataSize)) {
            return fail("dtCreateNavMeshData failed");
        }
        m_tile.data.reset(data);
        m_tile.polygonCount = reinterpret_cast<const dtMeshHeader *>(data)->polyCount;
        return true;
    }

    const MeshInput &m_input;
    MeshTile &m_tile;
    rcContext m_context{false};
    RecastPointer<rcHeightfield> m_solid{rcAllocHeightfield()};
    RecastPointer<rcCompactHeightfield> m_open{rcAllocCompactHeightfield()};
    RecastPointer<rcPolyMesh> m_polygons{rcAllocPolyMesh()};
    RecastPointer<rcPolyMeshDetail> m_detail{rcAllocPolyMeshDetail()};
};

}

bool MeshTile::build(const MeshInput &input)
{
    qCDebug(Log) << "  building tile" << position.x() << position.y();
    return TileBuilder(input, *this).build();
}

}
