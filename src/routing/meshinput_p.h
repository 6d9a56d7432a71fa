#pragma once

#include "areatype.h"
#include "route.h"

#include <QRectF>
#include <QTransform>

#include <array>
#include <vector>

namespace NimborIndoorRouting {

/** Sizes in metres, and heights in tenths of a floor. */
namespace MeshSettings {
inline constexpr float CellSize = 0.2f;
inline constexpr float CellHeight = 0.2f;
inline constexpr int TileCells = 1024;
inline constexpr float TileSize = TileCells * CellSize;
inline constexpr float StoreyHeight = 10.0f;

inline constexpr float AgentHeight = 2.0f;
inline constexpr float AgentRadius = 0.2f;
inline constexpr float AgentClimb = 0.9f;
inline constexpr float LinkRadius = 0.6f;

inline constexpr int MinRegionSide = 8; ///< In cells, like the next.
inline constexpr int MergeRegionSide = 20;
inline constexpr float MaxEdgeLength = 12.0f;
inline constexpr float MaxEdgeError = 1.3f;
inline constexpr int VerticesPerPolygon = 6;
inline constexpr float DetailSampleDistance = 6.0f; ///< In cells, like the next.
inline constexpr float DetailSampleError = 1.0f;
}

/** Stairs, an escalator or an elevator between two points. */
struct MeshLink {
    rcVec3 start;
    rcVec3 end;
    bool isTwoWay;
    AreaType area;
};

struct MeshTriangle {
    std::array<int, 3> corners; ///< Indexes of vertices.
    AreaType area;
};

/** All that a mesh is built from. It refers to nothing of the map, and so can go to another thread. */
struct MeshInput {
    /** The index that the next vertex gets. */
    [[nodiscard]] int vertexBase() const { return int(vertices.size()); }
    void addVertex(QPointF position, double level)
    {
        vertices.push_back({float(position.x()), float(level), float(position.y())});
    }

    /** Writes a geometry set, and the OBJ file that it names, for looking at them in mesh tools. */
    void writeDebugFiles(const QString &geometrySetPath, const QString &objPath) const;

    QTransform transform; ///< From longitude and latitude to metres east and north.
    QRectF bounds;        ///< The map's box in those metres. Empty if there is nothing to build.
    int lowestLevel = 0;
    int highestLevel = 0;
    std::vector<rcVec3> vertices;
    std::vector<MeshTriangle> triangles;
    std::vector<MeshLink> links;
};

}
