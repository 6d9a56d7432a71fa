/*
 * Builds a Detour mesh from triangles and links in three stages. TileGrid divides the map into
 * square tiles and gives each its cropped area and the triangles that touch it, buildTiles()
 * builds them in parallel, and assemble() splits the reference bits between tiles and polygons and
 * hands the data to the mesh. A stage that fails ends the build with a null result. The input is
 * held by reference throughout and must not change meanwhile.
 */
#include "tiledmesh_p.h"

#include "backgroundwork_p.h"
#include "logging_p.h"
#include "meshtile_p.h"

#include <bit>
#include <cmath>
#include <map>
#include <optional>
#include <span>

namespace NimborIndoorRouting {
namespace {

using namespace MeshSettings;

/** Detour's references have this many bits to share between the tile and the polygon. */
constexpr int ReferenceBits = 22;
// At this limit 8 bits are left for polygons, which is 256 in a tile.
constexpr int MaxTileBits = 14;
constexpr qint64 MaxTiles = 1 << MaxTileBits;
/** Keeps floors and links clear of a cropped tile's edge, which Recast would take for the way to a neighbour. */
constexpr int CropMarginCells = 8;

// The bits needed to number that many things from 0: 5 things need 3 bits, 8 still need 3, and 9
// need 4. None counts as one and needs 0 bits.
int bitsFor(qint64 count)
{
    return int(std::bit_width(quint64(std::max<qint64>(count, 1) - 1)));
}

QRect grown(const QRect &cells, int margin)
{
    return cells.adjusted(-margin, -margin, margin, margin);
}

/** Sorts the input into tiles. The work of building one follows its area, so each is cropped to its floors. */
class TileGrid
{
public:
    explicit TileGrid(const MeshInput &input)
        : m_input(input)
        , m_cells(0, 0, int(std::ceil(input.bounds.width() / CellSize)),
                  int(std::ceil(input.bounds.height() / CellSize)))
    {
    }

    [[nodiscard]] QSize cellCount() const { return m_cells.size(); }
    [[nodiscard]] QSize tileCount() const { return tilesOver(m_cells).size(); }

    /** Nothing if there is more floor than a mesh can hold. */
    [[nodiscard]] std::optional<std::vector<MeshTile>> plan() &&
    {
        // Only floor creates tiles. The links and the unwalkable triangles are added to tiles that
        // exist by then, so this loop has to come first.
        for (const MeshTriangle &triangle : m_input.triangles) {
            if (triangle.area != AreaType::Unwalkable && !addFloorCells(grown(cellsOf(triangle), CropMarginCells))) {
                return {};
            }
        }
        for (const MeshLink &link : m_input.links) {
            // Detour tells the tile of a link's far end by the side on which it leaves this one.
            const QRect cells = grown(cellsAround(std::array{link.start, link.end}), CropMarginCells);
            forEachTileOver(cells, [&](MeshTile &tile) { tile.cells |= cells & cellsOfTile(tile.position); });
        }
        // Includes triangles that only reach into the border around a tile, since Recast looks at
        // the cells beyond the edge. Going by index keeps each tile's list in the order of the
        // input.
        for (int index = 0; index < std::ssize(m_input.triangles); ++index) {
            forEachTileOver(grown(cellsOf(m_input.triangles[index]), TileBorderCells),
                            [index](MeshTile &tile) { tile.triangles.push_back(index); });
        }

        std::vector<MeshTile> tiles;
        for (auto &[position, tile] : m_tiles) {
            // The crop margin can create a tile that no triangle reaches.
            if (!tile.triangles.empty()) {
                tiles.push_back(std::move(tile));
            }
        }
        return tiles;
    }

private:
    QRect cellsAround(std::span<const rcVec3> points) const
    {
        QRect cells;
        for (const rcVec3 &point : points) {
            const QPointF position = (QPointF(point.x, point.z) - m_input.bounds.topLeft()) / CellSize;
            // A point counts as a whole cell, so even a single one gives a rectangle that is not
            // empty. Height plays no part, and floors above each other share their tiles.
            cells |= QRect(position.toPoint(), QSize(1, 1));
        }
        return cells;
    }

    QRect cellsOf(const MeshTriangle &triangle) const
    {
        const auto &[a, b, c] = triangle.corners;
        return cellsAround(std::array{m_input.vertices[a], m_input.vertices[b], m_input.vertices[c]});
    }

    QRect cellsOfTile(QPoint position) const
    {
        return QRect(position * TileCells, QSize(TileCells, TileCells)) & m_cells;
    }

    QRect tilesOver(const QRect &cells) const
    {
        // Clipping first keeps the indices from being negative, which integer division would round
        // towards zero. With 100 cells to a tile, cells 90 to 210 would lie over tiles 0 to 2.
        const QRect onMap = cells & m_cells;
        return onMap.isEmpty() ? QRect()
                               : QRect(QPoint(onMap.left() / TileCells, onMap.top() / TileCells),
                                       QPoint(onMap.right() / TileCells, onMap.bottom() / TileCells));
    }

    bool addFloorCells(const QRect &cells)
    {
        const QRect range = tilesOver(cells);
        // The limit is checked before each column, so a huge triangle stops soon after passing it.
        // An empty range has its right side at -1 and runs no loop.
        for (int x = range.left(); x <= range.right() && std::ssize(m_tiles) <= MaxTiles; ++x) {
            for (int y = range.top(); y <= range.bottom(); ++y) {
                MeshTile &tile = m_tiles[{x, y}];
                tile.position = {x, y};
                tile.cells |= cells & cellsOfTile(tile.position);
            }
        }
        return std::ssize(m_tiles) <= MaxTiles;
    }

    template<typename Function>
    void forEachTileOver(const QRect &cells, Function function)
    {
        const QRect range = tilesOver(cells);
        // The map is sorted by x and then y, so this walks the columns from the left side of the
        // range to its right. Tiles above or below the range come up on the way and are skipped.
        for (auto it = m_tiles.lower_bound({range.left(), range.top()});
             it != m_tiles.end() && it->first.first <= range.right(); ++it) {
            if (range.contains(it->second.position)) {
                function(it->second);
            }
        }
    }

    const MeshInput &m_input;
    const QRect m_cells;
    std::map<std::pair<int, int>, MeshTile> m_tiles;
};

bool buildTiles(std::vector<MeshTile> &tiles, const MeshInput &input, const std::atomic<bool> &isAbandoned)
{
    // The busiest first, so that no thread starts on a long one when the others are done.
    std::vector<MeshTile *> queue;
    // Sorting pointers leaves the tiles themselves in the order of their positions, so they enter
    // the mesh in the same order whatever the threads do.
    std::ranges::transform(tiles, std::back_inserter(queue), [](MeshTile &tile) { return &tile; });
    std::ranges::sort(queue, std::greater(), [](const MeshTile *tile) { return tile->triangles.size(); });

    std::atomic<bool> hasFailed = false;
    forEachInParallel(queue.size(), [&](std::size_t index) {
        // After a failure or an abandoned build, the remaining tiles are passed over without being
        // built.
        if (isAbandoned || hasFailed || !queue[index]->build(input)) {
            hasFailed = true;
        }
    });
    return !hasFailed;
}

RecastPointer<dtNavMesh> assemble(std::vector<MeshTile> tiles, const MeshInput &input, QSize tileCount)
{
    // A tile without data is no failure here; it just has nothing to add.
    std::erase_if(tiles, [](const MeshTile &tile) { return !tile.data; });
    int tileBits = std::min(bitsFor(qint64(tileCount.width()) * tileCount.height()), MaxTileBits);
    // A grid of 20 by 30 tiles takes 10 bits and leaves 12, enough for 4096 polygons. If a tile
    // has 5000, which need 13, only the tiles with data are counted: 200 of them take 8 bits and
    // leave 14.
    if (std::ranges::any_of(
            tiles, [=](const MeshTile &tile) { return tileBits + bitsFor(tile.polygonCount) > ReferenceBits; })) {
        tileBits = bitsFor(std::ssize(tiles));
    }
    const int polygonBits = ReferenceBits - tileBits;
    qCDebug(Log) << "using" << tileBits << "bits for tiles and" << polygonBits << "bits for polygons";

    RecastPointer<dtNavMesh> mesh(dtAllocNavMesh());
    const dtNavMeshParams parameters{{float(input.bounds.left()), float(input.lowestLevel), float(input.bounds.top())},
                                     TileSize,
                                     TileSize,
                                     1 << tileBits,
                                     1 << polygonBits};
    if (dtStatusFailed(mesh->init(&parameters))) {
        qCWarning(Log) << "Failed to init dtNavMesh";
        return {};
    }
    for (MeshTile &tile : tiles) {
        // Even the second split may leave too few bits for the largest tile, whose polygons could
        // then not all be numbered.
        if (tile.polygonCount > parameters.maxPolys
            || dtStatusFailed(mesh->addTile(tile.data.get(), tile.dataSize, DT_TILE_FREE_DATA, 0, nullptr))) {
            qCWarning(Log) << "Failed to add tile to dtNavMesh";
            return {};
        }
        // With DT_TILE_FREE_DATA the mesh frees the data, but only once addTile() has succeeded.
        // Until then the tile still owns it, so the release must come after the check.
        std::ignore = tile.data.release();
    }
    return mesh;
}

}

RecastPointer<dtNavMesh> buildTiledMesh(const MeshInput &input, const std::atomic<bool> &isAbandoned)
{
    if (input.bounds.isEmpty()) {
        return {};
    }
    TileGrid grid(input);
    const QSize tileCount = grid.tileCount();
    qCDebug(Log) << grid.cellCount().width() << "x" << grid.cellCount().height() << "cells";
    qCDebug(Log) << tileCount.width() << "x" << tileCount.height() << "tiles";

    // Uses up the grid, whose tiles are moved out.
    auto tiles = std::move(grid).plan();
    if (!tiles) {
        qCWarning(Log) << "The walkable area is too large for a navigation mesh";
        return {};
    }
    return buildTiles(*tiles, input, isAbandoned) ? assemble(std::move(*tiles), input, tileCount) : nullptr;
}

}
