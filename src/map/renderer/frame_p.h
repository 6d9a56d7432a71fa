#pragma once

#include <nimbor/map/scene/view.h>
#include <nimbor/map/style/mapcsstypes.h>

class QPainter;

namespace NimborIndoorMap {

/**
 * What all painting within one frame shares.
 *
 * Everything is painted in device pixels, under an identity transform. That is the only case in which the painter
 * copies images without resampling them, and it spares it the factors of a million between scene and screen.
 */
struct Frame {
    Frame(QPainter &painter, const View &view);
    /** Paints with @p scale device pixels for each screen pixel, whatever the painter's device says. */
    Frame(QPainter &painter, const View &view, double scale);

    /**
     * A frame that paints one square of a grid fixed to the map, @p size device pixels wide, into an image of its own.
     * @p tile counts squares from the scene's origin. What it paints depends only on the square, the scale and the
     * fraction of a pixel by which the screen lies off the grid, so a square paints the same however the map got there.
     */
    [[nodiscard]] Frame forTile(QPainter &tilePainter, QPoint tile, int size) const;

    [[nodiscard]] QPointF toPixels(QPointF scenePos) const
    {
        return {(scenePos.x() - anchor.x()) * sceneScale.x() + anchorPixels.x(),
                (scenePos.y() - anchor.y()) * sceneScale.y() + anchorPixels.y()};
    }
    /** As toPixels, rounded to the anchor's fine steps. */
    [[nodiscard]] QPointF toFinePixels(QPointF scenePos) const;
    [[nodiscard]] QRectF toPixels(const QRectF &sceneRect) const
    {
        return {toPixels(sceneRect.topLeft()), toPixels(sceneRect.bottomRight())};
    }
    [[nodiscard]] QRectF toScene(const QRectF &pixelRect) const
    {
        return {(pixelRect.x() - anchorPixels.x()) / sceneScale.x() + anchor.x(),
                (pixelRect.y() - anchorPixels.y()) / sceneScale.y() + anchor.y(), pixelRect.width() / sceneScale.x(),
                pixelRect.height() / sceneScale.y()};
    }
    /**
     * @p width in its unit, to device pixels. A metre is measured on the parallel through @p scenePos, so a shape has
     * the same width in every frame at this scale, wherever the view lies.
     */
    [[nodiscard]] double toPixels(double width, Unit unit, QPointF scenePos) const
    {
        return unit == Unit::Meter ? width * pixelsPerMeter(scenePos.y()) : width * scale;
    }
    [[nodiscard]] double pixelsPerMeter(double sceneY) const;

    QPainter &painter;
    const View &view;
    /** Device pixels for each screen pixel. */
    double scale;
    QPointF sceneScale;
    /** The viewport's top left corner in device pixels from the scene's origin, rounded to a fine binary fraction. */
    QPointF pixelOrigin;
    /** Device pixels for a metre along the equator; on Mercator's map, one elsewhere is 1 / cos(latitude) longer. */
    double pixelsPerEquatorMeter;
    /** What this frame paints, in device pixels: the whole screen or a square of the map. */
    QRectF screenRect;
    /** The part of the screen that the map covers, and that this frame paints. */
    QRectF mapRect;
    /** In scene coordinates: what lies outside adds nothing to this frame. */
    QRectF sceneArea;
    /** Device pixels, within the map. */
    QRect clipRect;
    /** Geometry is cut down to this box, in device pixels: the map's part of the frame with a little to spare. */
    QRectF geometryBox;
    /**
     * Points are placed relative to this point of the scene, a whole device pixel from the scene's origin next to the
     * frame's corner, which lies at @c anchorPixels in this frame: the same fine fraction of a pixel in every frame of
     * a view and in all its squares. A pan by whole pixels then moves every point by exactly as many.
     */
    QPointF anchor;
    QPointF anchorPixels;

private:
    /** Places the frame's corner at @p corner, whole device pixels from the scene's origin, and what follows from it.
     */
    void placeAt(QPointF corner);
};

}
