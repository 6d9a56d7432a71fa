#include "meshtile_p.h"

#include "logging_p.h"

#include <DetourNavMeshBuilder.h>

#include <algorithm>
#include <cmath>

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
        return rcBuildRegions(&m_context, *m_open, TileBorderCells, MinRegionSide * MinRegionSide,
                              MergeRegionSide * MergeRegionSide)
               || fail("Failed to build watershed regions.");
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
