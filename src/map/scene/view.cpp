/*
 * Maps between geographic, scene and screen coordinates for a visible rectangle, the viewport,
 * that moves over a Web Mercator plane. Panning, zooming and resizing each compute a new viewport,
 * which constrainedViewport() holds to the scene's box. Then updateTransforms() derives both
 * matrices and the width in metres from it and emits the signal. A change to the viewport must
 * therefore be followed by updateTransforms(), or the mappings keep answering for the old one.
 */
#include "view.h"

#include <nimbor/osm/geometry.h>

#include <QtMath>

#include <cmath>
#include <numbers>

namespace NimborIndoorMap {

namespace {

using std::numbers::pi;

// The side of the square, in scene units, onto which the whole world is projected.
constexpr double WorldSize = 256.0;
// The latitude at which the Web Mercator projection of the world becomes a square.
constexpr double MaxLatitude = 85.05112879806592;
constexpr double MaxZoom = 21.0;
constexpr double UnitsPerPixelAtZoomZero = 360.0 / 256.0;

bool isFinite(const QRectF &rect)
{
    // Right and bottom are sums of position and size, so an infinity or NaN in any of the four
    // numbers shows up in them.
    return std::isfinite(rect.right()) && std::isfinite(rect.bottom());
}

/** How far the span from begin to end can move to show more of the scene without leaving any of it on the other side.
 */
double shiftIntoScene(double begin, double end, double sceneBegin, double sceneEnd)
{
    // A span from 2 to 6 over a scene from 0 to 5 moves by -min(1, 2) = -1 and then covers 1 to 5.
    // The smaller of the two gaps is taken so that nothing is lost at the other end.
    if (sceneBegin < begin && sceneEnd < end) {
        return -std::min(end - sceneEnd, begin - sceneBegin);
    }
    if (sceneBegin > begin && sceneEnd > end) {
        return std::min(sceneBegin - begin, sceneEnd - end);
    }
    return 0.0;
}

}

View::View(QObject *parent)
    : QObject(parent)
{
    setBeginTime(QDateTime::currentDateTime());
}

QPointF View::mapGeoToScene(OSM::Coordinate coordinate)
{
    // The clamp keeps the logarithm finite near the poles. Latitude 0 and longitude 0 land on
    // (128, 128), and y grows towards the south.
    const double latitude = qDegreesToRadians(std::clamp(coordinate.latF(), -MaxLatitude, MaxLatitude));
    return {(coordinate.lonF() + 180.0) / 360.0 * WorldSize,
            (pi - std::log(std::tan(pi / 4.0 + latitude / 2.0))) * WorldSize / (2.0 * pi)};
}

QRectF View::mapGeoToScene(OSM::BoundingBox box)
{
    if (!box.isValid()) {
        return {};
    }
    const QPointF southWest = mapGeoToScene(box.min);
    const QPointF northEast = mapGeoToScene(box.max);
    // The scene's y axis points south, so the rectangle's top comes from the northern corner.
    return {QPointF(southWest.x(), northEast.y()), QPointF(northEast.x(), southWest.y())};
}

// Returns longitude as x and latitude as y, in unrounded degrees.
QPointF View::mapSceneToGeoPoint(QPointF p)
{
    return {p.x() / WorldSize * 360.0 - 180.0,
            qRadiansToDegrees(std::atan(std::sinh((1.0 - 2.0 * p.y() / WorldSize) * pi)))};
}

OSM::Coordinate View::mapSceneToGeo(QPointF scenePos)
{
    const QPointF degrees = mapSceneToGeoPoint(scenePos);
    return {degrees.y(), degrees.x()};
}

OSM::BoundingBox View::mapSceneToGeo(const QRectF &box)
{
    return {mapSceneToGeo(box.bottomLeft()), mapSceneToGeo(box.topRight())};
}

void View::setScreenSize(QSize size)
{
    if (size.isEmpty() || size == m_screenSize) {
        return;
    }
    const QSize previous = std::exchange(m_screenSize, size);
    // The first real size shows the whole scene. Later ones scale the viewport along with the
    // window, which keeps the zoom level: twice the width in pixels shows twice the width of
    // scene.
    if (previous.isEmpty()) {
        fitViewportToScene();
        return;
    }
    setViewport({m_viewport.x(), m_viewport.y(), m_viewport.width() * size.width() / previous.width(),
                 m_viewport.height() * size.height() / previous.height()});
}

void View::setSceneBoundingBox(OSM::BoundingBox box)
{
    setSceneBoundingBox(mapGeoToScene(box));
}

void View::setSceneBoundingBox(const QRectF &box)
{
    if (box == m_sceneBoundingBox) {
        return;
    }
    // An empty box lifts the constraint on the viewport.
    m_sceneBoundingBox = isFinite(box) ? box : QRectF();
    fitViewportToScene();
}

void View::fitViewportToScene()
{
    // Assigned before the check, which looks at the viewport. For a screen of 200 by 100 and a
    // scene of 10 by 10, the viewport shrinks to 10 by 5 at the scene's top left corner.
    m_viewport = m_sceneBoundingBox;
    if (showsArea()) {
        m_viewport.setSize(QSizeF(m_screenSize).scaled(m_sceneBoundingBox.size(), Qt::KeepAspectRatio));
    }
    updateTransforms();
}

void View::setViewport(const QRectF &viewport)
{
    // An unusable rectangle leaves the old viewport in place, though the signal is still emitted.
    if (isFinite(viewport) && !viewport.isEmpty()) {
        m_viewport = constrainedViewport(viewport);
    }
    updateTransforms();
}

QRectF View::constrainedViewport(QRectF viewport) const
{
    const QRectF &scene = m_sceneBoundingBox;
    if (scene.isEmpty()) {
        return viewport;
    }
    // The minimum makes the viewport shrink only if it exceeds the scene both ways, and only until
    // one side fits. For a scene of 10 by 10, a viewport of 40 by 20 has an excess of 2 and
    // becomes 20 by 10, while one of 20 by 10 stays.
    const double excess = std::min(viewport.width() / scene.width(), viewport.height() / scene.height());
    if (excess > 1.0) {
        viewport.setSize(viewport.size() / excess);
    }
    return viewport.translated(shiftIntoScene(viewport.left(), viewport.right(), scene.left(), scene.right()),
                               shiftIntoScene(viewport.top(), viewport.bottom(), scene.top(), scene.bottom()));
}

void View::constrainViewToScene()
{
    m_viewport = constrainedViewport(m_viewport);
}

QRectF View::viewportForZoom(double zoom, QPointF screenCenter) const
{
    if (!showsArea() || !QRectF(QPointF(), m_screenSize).contains(screenCenter)) {
        return m_viewport;
    }
    const double unitsPerPixel = UnitsPerPixelAtZoomZero * std::exp2(-std::min(zoom, MaxZoom));
    // Places the top left corner so that the scene point under screenCenter stays there: at 0.5
    // units per pixel, a centre of (100, 50) puts it 50 units right of the corner and 25 below.
    // The constraint may still shift the result.
    const QRectF zoomed(mapScreenToScene(screenCenter) - screenCenter * unitsPerPixel,
                        QSizeF(m_screenSize) * unitsPerPixel);
    // A very low zoom level can overflow to infinity, and NaN passes through the minimum; both
    // leave the viewport as it is.
    return isFinite(zoomed) ? constrainedViewport(zoomed) : m_viewport;
}

double View::zoomLevel() const
{
    if (!showsArea()) {
        return 0.0;
    }
    // Stylesheets switch at whole levels, so rounding in a resize must not turn 18 into 17.999...
    const double zoom = std::log2(UnitsPerPixelAtZoomZero * screenWidth() / m_viewport.width());
    return std::abs(zoom - std::round(zoom)) < 1e-9 ? std::round(zoom) : zoom;
}

void View::setZoomLevel(double zoom, QPointF screenCenter)
{
    m_viewport = viewportForZoom(zoom, screenCenter);
    updateTransforms();
}

void View::zoomIn(QPointF screenCenter)
{
    setZoomLevel(zoomLevel() + 1.0, screenCenter);
}

void View::zoomOut(QPointF screenCenter)
{
    setZoomLevel(zoomLevel() - 1.0, screenCenter);
}

void View::setLevel(int level)
{
    // The new level is stored before the signal, so receivers already read it.
    if (std::exchange(m_floorLevel, level) != level) {
        Q_EMIT floorLevelChanged();
    }
}

QPointF View::mapSceneToScreen(QPointF scenePos) const
{
    return m_sceneToScreen.map(scenePos);
}

QRectF View::mapSceneToScreen(const QRectF &sceneRect) const
{
    // Mapping two corners is enough because the transform only scales and moves, without rotation.
    return {mapSceneToScreen(sceneRect.topLeft()), mapSceneToScreen(sceneRect.bottomRight())};
}

QPointF View::mapScreenToScene(QPointF screenPos) const
{
    return m_screenToScene.map(screenPos);
}

void View::setDeviceTransform(const QTransform &transform)
{
    m_deviceTransform = transform;
}

double View::mapMetersToScene(double meters) const
{
    // The metres are measured across the middle of the viewport. Without a visible area they are
    // 1, which keeps the division defined.
    return m_viewport.width() / m_screenWidthInMeters * meters;
}

double View::mapMetersToScreen(double meters) const
{
    return meters / m_screenWidthInMeters * screenWidth();
}

double View::mapScreenToMeters(int pixels) const
{
    return m_screenWidthInMeters * pixels / screenWidth();
}

double View::mapScreenDistanceToSceneDistance(double pixels) const
{
    return pixels * m_viewport.width() / screenWidth();
}

double View::panX() const
{
    // How far the viewport's left edge lies from the scene's, in pixels; panTopLeft() takes the
    // same measure back.
    return showsArea() ? (m_viewport.x() - m_sceneBoundingBox.x()) * m_sceneToScreen.m11() : 0.0;
}

double View::panY() const
{
    return showsArea() ? (m_viewport.y() - m_sceneBoundingBox.y()) * m_sceneToScreen.m22() : 0.0;
}

double View::panWidth() const
{
    return showsArea() ? m_sceneBoundingBox.width() * m_sceneToScreen.m11() : 0.0;
}

double View::panHeight() const
{
    return showsArea() ? m_sceneBoundingBox.height() * m_sceneToScreen.m22() : 0.0;
}

void View::panTopLeft(double x, double y)
{
    // Uses only the scale factors, as x and y are distances from the scene's corner and not screen
    // positions.
    moveViewportTo(m_sceneBoundingBox.topLeft() + QPointF(x * m_screenToScene.m11(), y * m_screenToScene.m22()));
}

void View::panScreenSpace(QPoint offset)
{
    // Screen position (0, 0) is the present top left corner, so an offset of (10, 0) shows what
    // lies 10 pixels further right.
    moveViewportTo(mapScreenToScene(offset));
}

void View::centerOnGeoCoordinate(QPointF geoCoord)
{
    // The point holds longitude in x and latitude in y, whereas a coordinate takes latitude first.
    const OSM::Coordinate coordinate(geoCoord.y(), geoCoord.x());
    if (coordinate.isValid()) {
        moveViewportTo(mapGeoToScene(coordinate) - QPointF(m_viewport.width(), m_viewport.height()) / 2.0);
    }
}

void View::moveViewportTo(QPointF topLeft)
{
    setViewport({topLeft, m_viewport.size()});
}

bool View::showsArea() const
{
    return !m_screenSize.isEmpty() && !m_viewport.isEmpty();
}

void View::updateTransforms()
{
    // Neutral values come first, so that without a visible area the mappings are the identity
    // rather than leftovers.
    m_screenWidthInMeters = 1.0;
    m_sceneToScreen.reset();
    m_screenToScene.reset();
    if (showsArea()) {
        // Not through OSM::Coordinate, whose rounding would make widths and dashes tremble while panning.
        const QPointF west = mapSceneToGeoPoint({m_viewport.left(), m_viewport.center().y()});
        const QPointF east = mapSceneToGeoPoint({m_viewport.right(), m_viewport.center().y()});
        // The distance is 0 if both edges fall on the same meridian, as in a view of the whole
        // world.
        if (const double meters = OSM::distance(west.y(), west.x(), east.y(), east.x()); meters > 0.0) {
            m_screenWidthInMeters = meters;
        }
        m_sceneToScreen.scale(screenWidth() / m_viewport.width(), screenHeight() / m_viewport.height());
        // Qt applies the operation added last to a point first. So the viewport's corner moves to
        // the origin before scaling, and it lands on screen position (0, 0).
        m_sceneToScreen.translate(-m_viewport.x(), -m_viewport.y());
        m_screenToScene = m_sceneToScreen.inverted();
    }
    Q_EMIT transformationChanged();
}

void View::setBeginTime(const QDateTime &time)
{
    setTime(m_beginTime, time);
}

void View::setEndTime(const QDateTime &time)
{
    setTime(m_endTime, time);
}

void View::setTime(QDateTime &field, const QDateTime &time)
{
    // Cut to whole minutes, so that 10:15:20 followed by 10:15:50 causes no signal. Invalid times
    // become null.
    const QDateTime minute =
        time.isValid() ? QDateTime(time.date(), QTime(time.time().hour(), time.time().minute())) : QDateTime();
    if (std::exchange(field, minute) != minute) {
        Q_EMIT timeChanged();
    }
}

}
