#pragma once

#include <nimbor/osm/export.h>

#include <QMetaType>
#include <QPointF>

#include <algorithm>
#include <cstdint>

class QDebug;

namespace OSM {

/** A position in units of 10^-7 degree, counted from the south pole and the antimeridian so that it is unsigned. */
struct Coordinate {
    static constexpr uint32_t InvalidField = 0xFFFFFFFF;
    static constexpr uint32_t UnitsPerDegree = 10'000'000;

    constexpr Coordinate() = default;

    /** From degrees, truncating. Values that are NaN or off the map give the invalid coordinate. */
    constexpr Coordinate(double lat, double lon)
    {
        if (lat >= -90.0 && lat <= 90.0 && lon >= -180.0 && lon <= 180.0) {
            latitude = static_cast<uint32_t>((lat + 90.0) * UnitsPerDegree);
            longitude = static_cast<uint32_t>((lon + 180.0) * UnitsPerDegree);
        }
    }

    /** From values that already have the encoding of the two fields. */
    [[nodiscard]] static constexpr Coordinate fromFixedPoint(uint32_t latitude, uint32_t longitude)
    {
        Coordinate coordinate;
        coordinate.latitude = latitude;
        coordinate.longitude = longitude;
        return coordinate;
    }

    [[nodiscard]] constexpr bool isValid() const { return latitude != InvalidField && longitude != InvalidField; }
    /** Latitude in degrees. */
    [[nodiscard]] constexpr double latF() const { return latitude / double(UnitsPerDegree) - 90.0; }
    /** Longitude in degrees. */
    [[nodiscard]] constexpr double lonF() const { return longitude / double(UnitsPerDegree) - 180.0; }
    /** In degrees, x being the longitude. */
    [[nodiscard]] constexpr QPointF toPointF() const { return {lonF(), latF()}; }

    constexpr bool operator==(const Coordinate &) const = default;

    uint32_t latitude = InvalidField;
    uint32_t longitude = InvalidField;
};

/** The area between a south-west and a north-east corner. Invalid by default. */
struct BoundingBox {
    constexpr BoundingBox() = default;
    constexpr BoundingBox(Coordinate southWest, Coordinate northEast)
        : min(southWest)
        , max(northEast)
    {
    }

    [[nodiscard]] constexpr bool isValid() const { return min.isValid() && max.isValid(); }

    [[nodiscard]] constexpr Coordinate center() const
    {
        if (!isValid()) {
            return {};
        }
        return Coordinate::fromFixedPoint(min.latitude + (max.latitude - min.latitude) / 2,
                                          min.longitude + (max.longitude - min.longitude) / 2);
    }

    constexpr bool operator==(const BoundingBox &) const = default;

    Coordinate min;
    Coordinate max;
};

/** The smallest box around both. An invalid box adds nothing. */
[[nodiscard]] constexpr BoundingBox unite(BoundingBox a, BoundingBox b)
{
    if (!a.isValid()) {
        return b;
    }
    if (!b.isValid()) {
        return a;
    }
    return {Coordinate::fromFixedPoint(std::min(a.min.latitude, b.min.latitude),
                                       std::min(a.min.longitude, b.min.longitude)),
            Coordinate::fromFixedPoint(std::max(a.max.latitude, b.max.latitude),
                                       std::max(a.max.longitude, b.max.longitude))};
}

/** The edges belong to the box. */
[[nodiscard]] constexpr bool contains(BoundingBox box, Coordinate coordinate)
{
    return box.min.latitude <= coordinate.latitude && coordinate.latitude <= box.max.latitude
           && box.min.longitude <= coordinate.longitude && coordinate.longitude <= box.max.longitude;
}

/** Boxes that touch count. An invalid box meets nothing. */
[[nodiscard]] constexpr bool intersects(BoundingBox a, BoundingBox b)
{
    return a.isValid() && b.isValid() && a.min.latitude <= b.max.latitude && b.min.latitude <= a.max.latitude
           && a.min.longitude <= b.max.longitude && b.min.longitude <= a.max.longitude;
}

NIMBOR_EXPORT QDebug operator<<(QDebug debug, Coordinate coordinate);
NIMBOR_EXPORT QDebug operator<<(QDebug debug, BoundingBox box);

}

Q_DECLARE_METATYPE(OSM::Coordinate)
Q_DECLARE_METATYPE(OSM::BoundingBox)
