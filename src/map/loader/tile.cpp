/*
 * Converts between degrees and Web-Mercator tiles, and between zoom levels. The number of tiles
 * per side comes from tilesPerSide(), which gives 0 from zoom 32 on, so such tiles count as
 * invalid.
 */
#include "tile.h"

#include <QtMath>

#include <algorithm>
#include <cmath>
#include <numbers>

using std::numbers::pi;

namespace NimborIndoorMap {
namespace {

uint32_t shiftLeft(uint32_t value, int bits)
{
    // Shifting a 32-bit value by 32 or more is undefined in C++.
    return bits < 32 ? value << bits : 0;
}

uint32_t shiftRight(uint32_t value, int bits)
{
    return bits < 32 ? value >> bits : 0;
}

uint32_t tilesPerSide(uint8_t z)
{
    return shiftLeft(1, z);
}

/** The column or row at @p fraction of the way across the tiling. */
uint32_t tileNumber(double fraction, uint8_t z)
{
    const double count = tilesPerSide(z);
    const double number = std::min(std::floor(fraction * count), count - 1);
    // Catches a fraction below 0, a count of 0 and NaN, none of which may reach the unsigned
    // conversion.
    return number > 0 ? uint32_t(number) : 0;
}

}

Tile Tile::fromCoordinate(double lat, double lon, uint8_t z)
{
    return {tileNumber((lon + 180.0) / 360.0, z),
            tileNumber((1.0 - std::asinh(std::tan(qDegreesToRadians(lat))) / pi) / 2.0, z), z};
}

bool Tile::isValid() const
{
    return x < tilesPerSide(z) && y < tilesPerSide(z);
}

OSM::Coordinate Tile::topLeft() const
{
    const double count = tilesPerSide(z);
    if (count == 0) {
        return {};
    }
    return {qRadiansToDegrees(std::atan(std::sinh(pi - 2.0 * pi * y / count))), x / count * 360.0 - 180.0};
}

OSM::BoundingBox Tile::boundingBox() const
{
    const OSM::Coordinate northWest = topLeft();
    // Past the last column or row this is no valid tile, but its corner is still the edge of the
    // map.
    const OSM::Coordinate southEast = Tile{x + 1, y + 1, z}.topLeft();
    return {OSM::Coordinate::fromFixedPoint(southEast.latitude, northWest.longitude),
            OSM::Coordinate::fromFixedPoint(northWest.latitude, southEast.longitude)};
}

Tile Tile::topLeftAtZ(uint8_t zoom) const
{
    if (zoom == z) {
        return *this;
    }
    if (zoom < z) {
        return {shiftRight(x, z - zoom), shiftRight(y, z - zoom), zoom};
    }
    return {shiftLeft(x, zoom - z), shiftLeft(y, zoom - z), zoom};
}

Tile Tile::bottomRightAtZ(uint8_t zoom) const
{
    if (zoom <= z) {
        return topLeftAtZ(zoom);
    }
    // Column 5 at zoom 3 covers 20 to 23 at zoom 5: (6 << 2) - 1 = 23.
    return {shiftLeft(x + 1, zoom - z) - 1, shiftLeft(y + 1, zoom - z) - 1, zoom};
}

}
