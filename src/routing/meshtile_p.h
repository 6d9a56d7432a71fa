#pragma once

#include "meshinput_p.h"
#include "recastpointer_p.h"

#include <QRect>

namespace NimborIndoorRouting {

/** One square of the mesh. Tiles are independent of each other, so that they can be built side by side. */
struct MeshTile {
    /** Fills in the result. False, after a warning, if Recast fails. */
    [[nodiscard]] bool build(const MeshInput &input);

    QPoint position;            ///< In tiles, from the south-west corner of the map.
    QRect cells;                ///< The part of the tile that has any floor, in cells from that corner.
    std::vector<int> triangles; ///< Indexes of those that may reach into the tile or its border.

    RecastPointer<unsigned char> data; ///< In Detour's format; null if there is nowhere to walk.
    int dataSize = 0;
    int polygonCount = 0; ///< Including links.
};

/** Recast looks this many cells beyond a tile, so that neighbours fit together. */
inline constexpr int TileBorderCells = 4;

}
