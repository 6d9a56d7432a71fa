/*
 * Measures lines and polygons in floating point and holds no state. Both questions about a line's
 * middle go through findMiddle(), so the point and the angle come from the same segment. Both
 * distances go through squaredDistance(), which leaves the square root to its callers. Degenerate
 * input gets a fixed answer instead of a division by zero.
 */
#include "scenegeometry.h"

#include <QPainterPath>

#include <cmath>
#include <limits>
#include <optional>

namespace NimborIndoorMap::SceneGeometry {

namespace {

/** An area below this part of the square around a polygon is rounding noise. */
constexpr double NegligibleArea = 1e-6;

struct PointOnSegment {
    QLineF segment;
    double fraction;
};

// Walks half the length along the line: for segments of 2 and 6, remaining is 4, then 2, and the
// middle lies 2/6 into the second. Without any length the loop never starts, so the division only
// sees lengths above 0.
std::optional<PointOnSegment> findMiddle(const QPolygonF &polyline)
{
    double remaining = polylineLength(polyline) / 2.0;
    for (qsizetype i = 1; i < polyline.size() && remaining > 0.0; ++i) {
        const QLineF segment(polyline[i - 1], polyline[i]);
        const double length = segment.length();
        if (length >= remaining) {
            return PointOnSegment{segment, remaining / length};
        }
        remaining -= length;
    }
    return std::nullopt;
}

// Projects the point onto the segment and clamps to its ends: from (0, 0) to (10, 0), the point
// (13, 4) has fraction 1.3, which becomes 1 and yields 9 + 16 = 25. A segment without length
// counts as its begin point.
double squaredDistance(QPointF begin, QPointF end, QPointF point)
{
    const QPointF along = end - begin;
    const double squaredLength = QPointF::dotProduct(along, along);
    const double fraction = squaredLength > 0.0 ? QPointF::dotProduct(point - begin, along) / squaredLength : 0.0;
    const QPointF gap = point - begin - std::clamp(fraction, 0.0, 1.0) * along;
    return QPointF::dotProduct(gap, gap);
}

}

double polylineLength(const QPolygonF &polyline)
{
    double length = 0.0;
    for (qsizetype i = 1; i < polyline.size(); ++i) {
        length += QLineF(polyline[i - 1], polyline[i]).length();
    }
    return length;
}

QPointF polylineMidPoint(const QPolygonF &polyline)
{
    const auto middle = findMiddle(polyline);
    return middle ? middle->segment.pointAt(middle->fraction) : QPointF();
}

double polylineMidPointAngle(const QPolygonF &polyline)
{
    const auto middle = findMiddle(polyline);
    // The angle counts counterclockwise, hence the minus. Lines at 45 and at 225 degrees both give
    // -45, as the remainder drops half turns.
    return middle ? std::remainder(-middle->segment.angle(), 180.0) : 0.0;
}

QPointF polygonCentroid(const QPolygonF &polygon)
{
    if (polygon.size() <= 2) {
        return {};
    }

    // A room measures a millionth of its distance from the origin, so the products are taken around its middle.
    const QRectF bounds = polygon.boundingRect();
    double doubleArea = 0.0;
    QPointF moment;
    // Starting from the last point closes the ring. If the ring already repeats its first point,
    // that pair adds a cross product of 0.
    QPointF previous = polygon.last() - bounds.center();
    for (const QPointF &point : polygon) {
        const QPointF current = point - bounds.center();
        const double cross = previous.x() * current.y() - current.x() * previous.y();
        doubleArea += cross;
        moment += (previous + current) * cross;
        previous = current;
    }

    const double extent = std::max(bounds.width(), bounds.height());
    // Equality matters when all points coincide: both sides are 0 then, and the quotient below
    // would be undefined.
    if (std::abs(doubleArea) <= NegligibleArea * extent * extent) {
        return {};
    }
    // The lobes of an outline that crosses itself can nearly cancel, which throws the quotient far away.
    const QPointF centroid = bounds.center() + moment * (1.0 / (3.0 * doubleArea));
    return bounds.contains(centroid) ? centroid : QPointF();
}

double distanceToLine(const QLineF &line, QPointF point)
{
    return std::sqrt(squaredDistance(line.p1(), line.p2(), point));
}

double distanceToPolyline(const QPolygonF &polyline, QPointF point)
{
    double nearest = std::numeric_limits<double>::infinity();
    for (qsizetype i = 1; i < polyline.size(); ++i) {
        nearest = std::min(nearest, squaredDistance(polyline[i - 1], polyline[i], point));
    }
    return std::sqrt(nearest);
}

void outerPolygonFromPath(const QPainterPath &path, QPolygonF &out)
{
    if (path.isEmpty()) {
        return;
    }
    out = {QPointF(path.elementAt(0))};
    // Ends at the move that opens the next subpath, and also at a curve.
    for (int i = 1; i < path.elementCount() && path.elementAt(i).isLineTo(); ++i) {
        out.push_back(path.elementAt(i));
    }
}

}
