#pragma once

#include <nimbor/map/export.h>
#include <nimbor/osm/coordinate.h>

#include <QDateTime>

namespace NimborIndoorMap {

/** One square of the Web-Mercator tiling, in which zoom level z has 2^z columns and as many rows. */
struct NIMBORINDOORMAP_EXPORT Tile {
    /** The tile that holds a position in degrees. A position beyond the edge of the tiling gives the nearest tile. */
    [[nodiscard]] static Tile fromCoordinate(double lat, double lon, uint8_t z);

    /** Whether the tiling has such a tile. */
    [[nodiscard]] bool isValid() const;
    [[nodiscard]] OSM::Coordinate topLeft() const;
    [[nodiscard]] OSM::BoundingBox boundingBox() const;

    /** The first and the last of the tiles that cover this one at another zoom level. */
    [[nodiscard]] Tile topLeftAtZ(uint8_t zoom) const;
    [[nodiscard]] Tile bottomRightAtZ(uint8_t zoom) const;

    uint32_t x = 0; ///< The column, from longitude -180 eastwards.
    uint32_t y = 0; ///< The row, from the north edge southwards.
    uint8_t z = 0;
    QDateTime ttl; ///< Until when the tile should stay cached; invalid for the default.
};

}

Q_DECLARE_METATYPE(NimborIndoorMap::Tile)
