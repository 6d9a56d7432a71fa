#include "frame_p.h"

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
    , screenRect(0.0, 0.0, view.screenWidth() * scale, view.screenHeight() * scale)
    , sceneArea(view.viewport())
{
    const QPointF offset(sceneOrigin.x() * sceneScale.x(), sceneOrigin.y() * sceneScale.y());
    const auto [left, right] = gridSpan(offset.x(), offset.x() + screenRect.width());
    const auto [top, bottom] = gridSpan(offset.y(), offset.y() + screenRect.height());
    geometryCell = QRectF(QPointF(left, top), QPointF(right, bottom));
    anchor = QPointF(left / sceneScale.x(), top / sceneScale.y());
    const auto fine = [](double pixels) { return std::round(pixels * AnchorSteps) / AnchorSteps; };
    anchorPixels = QPointF(fine((anchor.x() - sceneOrigin.x()) * sceneScale.x()),
                           fine((anchor.y() - sceneOrigin.y()) * sceneScale.y()));

    const QRectF map = toPixels(view.sceneBoundingBox());
    mapRect = map & screenRect;
    clipRect = QRect(mapRect.topLeft().toPoint(), mapRect.bottomRight().toPoint() - QPoint(1, 1));
    geometryBox = QRectF(anchorPixels, geometryCell.size()) & map.adjusted(-1.0, -1.0, 1.0, 1.0);
}

Frame Frame::restrictedTo(QPainter &partPainter, const QRect &part) const
{
    Frame frame(partPainter, view, scale);
    frame.screenRect = screenRect & QRectF(part);
    frame.mapRect = mapRect & QRectF(part);
    frame.clipRect = clipRect & part;
    frame.sceneArea = sceneArea & toScene(QRectF(part).adjusted(-EdgeSpill, -EdgeSpill, EdgeSpill, EdgeSpill));
    return frame;
}

}
