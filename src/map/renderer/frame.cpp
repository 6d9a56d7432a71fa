/*
 * Relates scene positions to the device pixels of one painter. The constructors take the scale
 * from the view and the painter's device, then placeAt() sets the anchor and the rectangles that
 * limit drawing. forTile() uses the same scale for a square tile and places the frame anew.
 */
#include "frame_p.h"

#include <nimbor/osm/geometry.h>

#include <QPainter>

#include <cmath>

namespace NimborIndoorMap {

namespace {

/** In device pixels. Antialiased edges and round ends reach this far beyond an item's bounding rectangle. */
constexpr double EdgeSpill = 2.0;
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
    // Measures one degree of longitude at the equator in scene units, then divides it by its
    // length in metres.
    const double degree =
        View::mapGeoToScene(OSM::Coordinate(0.0, 1.0)).x() - View::mapGeoToScene(OSM::Coordinate(0.0, 0.0)).x();
    return degree / OSM::distance(0.0, 0.0, 0.0, 1.0);
}

}

// The root of the determinant is the mean scale of both axes and ignores rotation: doubling both
// gives 4 and so 2, which a pixel ratio of 1.5 raises to 3.
Frame::Frame(QPainter &painter, const View &view)
    : Frame(painter, view,
            std::sqrt(std::abs(view.deviceTransform().determinant())) * painter.device()->devicePixelRatio())
{
}

// The initialisers of pixelOrigin and pixelsPerEquatorMeter read sceneScale, so the class must
// declare it before them.
Frame::Frame(QPainter &painter, const View &view, double scale)
    : painter(painter)
    , view(view)
    , scale(scale)
    , sceneScale(QPointF(view.sceneToScreenTransform().m11(), view.sceneToScreenTransform().m22()) * scale)
    , pixelOrigin(fine(view.viewport().x() * sceneScale.x()), fine(view.viewport().y() * sceneScale.y()))
    , pixelsPerEquatorMeter(sceneUnitsPerEquatorMeter() * sceneScale.x())
    , screenRect(0.0, 0.0, view.screenWidth() * scale, view.screenHeight() * scale)
{
    placeAt(QPointF(std::floor(pixelOrigin.x()), std::floor(pixelOrigin.y())));
}

double Frame::pixelsPerMeter(double sceneY) const
{
    // The projection stretches lengths away from the equator. At 60 degrees the cosine is 0.5, so
    // a metre takes twice as many pixels.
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
    // Set before placeAt(), which cuts the other rectangles to it.
    frame.screenRect = QRectF(0.0, 0.0, size, size);
    frame.placeAt(QPointF(tile) * size);
    return frame;
}

void Frame::placeAt(QPointF corner)
{
    anchor = QPointF(corner.x() / sceneScale.x(), corner.y() / sceneScale.y());
    anchorPixels = QPointF(std::floor(pixelOrigin.x()), std::floor(pixelOrigin.y())) - pixelOrigin;
    const QRectF map = toPixels(view.sceneBoundingBox());
    mapRect = map & screenRect;
    // QRect includes its bottom right corner, so edges at 0 and 100 must give the pixels 0 to 99.
    clipRect = QRect(mapRect.topLeft().toPoint(), mapRect.bottomRight().toPoint() - QPoint(1, 1));
    const QRectF reach = screenRect.adjusted(-EdgeSpill, -EdgeSpill, EdgeSpill, EdgeSpill);
    geometryBox = reach & map.adjusted(-1.0, -1.0, 1.0, 1.0);
    sceneArea = toScene(reach);
}

}
