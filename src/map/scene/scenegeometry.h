#pragma once

#include <nimbor/map/export.h>

#include <QLineF>
#include <QPolygonF>

class QPainterPath;

/** Plane geometry for placing labels and for hit testing. Where there is no answer, the point (0, 0) stands for it. */
namespace NimborIndoorMap::SceneGeometry {

[[nodiscard]] NIMBORINDOORMAP_EXPORT double polylineLength(const QPolygonF &polyline);
[[nodiscard]] NIMBORINDOORMAP_EXPORT QPointF polylineMidPoint(const QPolygonF &polyline);
/** The clockwise rotation in degrees, -90 to 90, that lays a text along the line's middle without turning it over. */
[[nodiscard]] NIMBORINDOORMAP_EXPORT double polylineMidPointAngle(const QPolygonF &polyline);
/** The centre of gravity; (0, 0) for a polygon without area. */
[[nodiscard]] NIMBORINDOORMAP_EXPORT QPointF polygonCentroid(const QPolygonF &polygon);
/** The distance to the nearest point between the ends of @p line. */
[[nodiscard]] NIMBORINDOORMAP_EXPORT double distanceToLine(const QLineF &line, QPointF point);
/** The distance to the nearest segment; infinite if there is none. */
[[nodiscard]] NIMBORINDOORMAP_EXPORT double distanceToPolyline(const QPolygonF &polyline, QPointF point);
/** Makes @p out the first subpath of @p path, unless that is empty. */
NIMBORINDOORMAP_EXPORT void outerPolygonFromPath(const QPainterPath &path, QPolygonF &out);

}
