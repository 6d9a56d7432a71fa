#include "regiontable_p.h"

#include <QPointF>
#include <QRectF>
#include <QResource>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace Qt::StringLiterals;

/*
 * regions.bin is made by tools/make-region-table.py. All numbers are zigzag varints, positions in 1/1000 degree.
 * For each region: the length and letters of its code; west, south, east and north; the byte size of its rings.
 * For each closed ring: the number of points, then each point's step east and north, starting from 0, 0.
 */
namespace LinvoLocaleData {

namespace {

constexpr double UnitsPerDegree = 1000;
/** The coasts are coarse, and harbours and airports often lie on new land: some 20 km of sea still count. */
constexpr double CoastalReach = 0.2 * UnitsPerDegree;

struct Region {
    QLatin1StringView code;
    QRectF reach;
    QByteArrayView rings;
};

int takeNumber(QByteArrayView &bytes)
{
    unsigned zigzag = 0;
    for (int shift = 0;; shift += 7) {
        const auto byte = uchar(bytes.front());
        bytes = bytes.sliced(1);
        zigzag |= (byte & 0x7Fu) << shift;
        if (byte < 0x80) {
            return int(zigzag >> 1) ^ -int(zigzag & 1);
        }
    }
}

QPointF takePoint(QByteArrayView &bytes)
{
    const int x = takeNumber(bytes);
    return QPoint(x, takeNumber(bytes));
}

QByteArrayView takeBlock(QByteArrayView &bytes)
{
    const int size = takeNumber(bytes);
    return std::exchange(bytes, bytes.sliced(size)).first(size);
}

/** The regions point into the resource, which is stored uncompressed. */
std::vector<Region> readIndex()
{
    const QResource table(u":/org.zarvo.linvo/regions.bin"_s);
    std::vector<Region> regions;
    for (QByteArrayView bytes(table.data(), qsizetype(table.size())); !bytes.empty();) {
        const QLatin1StringView code(takeBlock(bytes));
        const QPointF margin(CoastalReach, CoastalReach);
        const QPointF southWest = takePoint(bytes) - margin;
        const QPointF northEast = takePoint(bytes) + margin;
        regions.push_back({code, QRectF(southWest, northEast), takeBlock(bytes)});
    }
    return regions;
}

double squaredDistanceToEdge(QPointF point, QPointF from, QPointF step)
{
    const double squaredLength = QPointF::dotProduct(step, step);
    const double along = squaredLength > 0 ? QPointF::dotProduct(point - from, step) / squaredLength : 0;
    const QPointF gap = from + std::clamp(along, 0.0, 1.0) * step - point;
    return QPointF::dotProduct(gap, gap);
}

/** 0 inside the rings, by the even-odd rule. */
double squaredDistanceToRings(QPointF point, QByteArrayView rings)
{
    bool isInside = false;
    double nearest = HUGE_VAL;
    while (!rings.empty()) {
        const int pointCount = takeNumber(rings);
        QPointF from = takePoint(rings);
        for (int i = 1; i < pointCount; ++i) {
            const QPointF step = takePoint(rings);
            const bool spansLatitude = (from.y() > point.y()) != (from.y() + step.y() > point.y());
            if (spansLatitude && point.x() < from.x() + (point.y() - from.y()) / step.y() * step.x()) {
                isInside = !isInside;
            }
            nearest = std::min(nearest, squaredDistanceToEdge(point, from, step));
            from += step;
        }
    }
    return isInside ? 0 : nearest;
}

}

QLatin1StringView regionCodeAt(double latitude, double longitude)
{
    static const std::vector<Region> regions = readIndex();
    if (!std::isfinite(latitude) || !std::isfinite(longitude)) {
        return {};
    }

    const QPointF point = QPointF(longitude, latitude) * UnitsPerDegree;
    QLatin1StringView code;
    double nearest = CoastalReach * CoastalReach;
    for (const Region &region : regions) {
        if (!region.reach.contains(point)) {
            continue;
        }
        if (const double distance = squaredDistanceToRings(point, region.rings); distance < nearest) {
            nearest = distance;
            code = region.code;
        }
    }
    return code;
}

}
