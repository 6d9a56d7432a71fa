#pragma once

#include <nimbor/osm/coordinate.h>

#include <QByteArray>
#include <QList>

#include <string_view>

// What the file formats have in common.
namespace OSM {

/** From signed units of 10^-7 degree; invalid if that is off the map. */
[[nodiscard]] constexpr Coordinate coordinateFromUnits(int64_t latitude, int64_t longitude)
{
    constexpr int64_t MaxLatitude = 90 * int64_t(Coordinate::UnitsPerDegree);
    constexpr int64_t MaxLongitude = 2 * MaxLatitude;
    if (latitude < -MaxLatitude || latitude > MaxLatitude || longitude < -MaxLongitude || longitude > MaxLongitude) {
        return {};
    }
    return Coordinate::fromFixedPoint(uint32_t(latitude + MaxLatitude), uint32_t(longitude + MaxLongitude));
}

/** On ways and relations, this key carries the element's box and is no tag. */
inline constexpr std::string_view BoxKey = "bBox";

/** Reads "west,south,east,north" in degrees. Other text leaves @p box as it is. */
inline void readBoxValue(const QByteArray &value, BoundingBox &box)
{
    if (const QList<QByteArray> edges = value.split(','); edges.size() == 4) {
        box = {{edges[1].toDouble(), edges[0].toDouble()}, {edges[3].toDouble(), edges[2].toDouble()}};
    }
}

}
