#include "frame_p.h"

#include <nimbor/osm/geometry.h>

#include <QPainter>

#include <cmath>

namespace NimborIndoorMap {

namespace {

/** In device pixels. Antialiased edges and round ends reach this far beyond an item's bounding rectangle. */
constexpr double EdgeSpill = 2.0;
/** In device pixels. Wider steps keep the geometry box longer while panning, but let more geometry through. */
constexpr double GridStep = 512.0;
/** Steps of a device pixel to which the anchor is rounded: far finer than the painter's. */
constexpr double AnchorSteps = 4096.0;

/** @p pixels on the anchor's steps. */
double fine(double pixels)
{
    return std::round(pixels * AnchorSteps) / AnchorSteps;
}

/** Scene units for a metre along the equator. */
double sceneUnitsPerEquatorMeter()
{
    const double degree =
        View::mapGeoToScene(OSM::Coordinate(0.0, 1.0)).x() - View::mapGeoToScene(OSM::Coordinate(0.0, 0.0)).x();
    return degree / OSM::distance(0.0, 0.0, 0.0, 1.0);
}

/** The grid lines around [from, to] with at least a pixel to spare. */
std::pair<double, double> gridSpan(double from, double to)
{
    return {GridStep * std::floor((from - 1.0) / GridStep), GridStep * std::ceil((to + 1.0) / GridStep)};
}

}

Frame::Frame(QPainter &painter, const View &view)
    : Frame(painter, view,
            std::sqrt(std::abs(view.deviceTransform().determinant())) * painter.device()->devicePixelRatio())
{
}

Frame::Frame(QPainter &painter, const View &view, double scale)
    : painter(painter)
    , view(view)
    , scale(scale)
    , sceneOrigin(view.viewport().topLeft())
    , sceneScale(QPointF(view.sceneToScreenTransform().m11(), view.sceneToScreenTransform().m22()) * scale)
    , pixelOrigin(fine(sceneOrigin.x() * sceneScale.x()), fine(sceneOrigin.y() * sceneScale.y()))
    , pixelsPerEquatorMeter(sceneUnitsPerEquatorMeter() * sceneScale.x())
    , screenRect(0.0, 0.0, view.screenWidth() * scale, view.screenHeight() * scale)
    , sceneArea(view.viewport())
{
    const QPointF offset(sceneOrigin.x() * sceneScale.x(), sceneOrigin.y() * sceneScale.y());
    const auto [left, right] = gridSpan(offset.x(), offset.x() + screenRect.width());
    const auto [top, bottom] = gridSpan(offset.y(), offset.y() + screenRect.height());
    anchor = QPointF(left / sceneScale.x(), top / sceneScale.y());
    anchorPixels = QPointF(fine((anchor.x() - sceneOrigin.x()) * sceneScale.x()),
                           fine((anchor.y() - sceneOrigin.y()) * sceneScale.y()));

    const QRectF map = toPixels(view.sceneBoundingBox());
    mapRect = map & screenRect;
    clipRect = QRect(mapRect.topLeft().toPoint(), mapRect.bottomRight().toPoint() - QPoint(1, 1));
    geometryBox = QRectF(anchorPixels, QSizeF(right - left, bottom - top)) & map.adjusted(-1.0, -1.0, 1.0, 1.0);
}

double Frame::pixelsPerMeter(double sceneY) const
{
    return pixelsPerEquatorMeter / std::cos(qDegreesToRadians(View::mapSceneToGeoPoint({0.0, sceneY}).y()));
}

QPointF Frame::toFinePixels(QPointF scenePos) const
{
    const QPointF pixels = toPixels(scenePos);
    return {fine(pixels.x()), fine(pixels.y())};
}

Frame Frame::forTile(QPainter &tilePainter, QPoint tile, int size) const
{
    Frame frame(tilePainter, view, scale);
    frame.anchor = QPointF(double(tile.x()) * size / sceneScale.x(), double(tile.y()) * size / sceneScale.y());
    frame.anchorPixels = QPointF(std::floor(pixelOrigin.x()), std::floor(pixelOrigin.y())) - pixelOrigin;
    frame.screenRect = QRectF(0.0, 0.0, size, size);
    const QRectF map = frame.toPixels(view.sceneBoundingBox());
    frame.mapRect = map & frame.screenRect;
    frame.clipRect = QRect(frame.mapRect.topLeft().toPoint(), frame.mapRect.bottomRight().toPoint() - QPoint(1, 1));
    const QRectF reach = frame.screenRect.adjusted(-EdgeSpill, -EdgeSpill, EdgeSpill, EdgeSpill);
    frame.geometryBox = reach & map.adjusted(-1.0, -1.0, 1.0, 1.0);
    frame.sceneArea = frame.toScene(reach);
    return frame;
}

}
