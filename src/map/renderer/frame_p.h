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

    /** A frame that paints only what falls within @p part of this frame's screen, in device pixels. */
    [[nodiscard]] Frame restrictedTo(QPainter &partPainter, const QRect &part) const;

    [[nodiscard]] QPointF toPixels(QPointF scenePos) const
    {
        return {(scenePos.x() - anchor.x()) * sceneScale.x() + anchorPixels.x(),
                (scenePos.y() - anchor.y()) * sceneScale.y() + anchorPixels.y()};
    }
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
    [[nodiscard]] double toPixels(double width, Unit unit) const
    {
        return scale * (unit == Unit::Meter ? view.mapMetersToScreen(width) : width);
    }

    QPainter &painter;
    const View &view;
    /** Device pixels for each screen pixel. */
    double scale;
    /** The viewport's top left corner, in scene coordinates. */
    QPointF sceneOrigin;
    QPointF sceneScale;
    /** What this frame paints, in device pixels: the whole screen or a part of it. */
    QRectF screenRect;
    /** The part of the screen that the map covers, and that this frame paints. */
    QRectF mapRect;
    /** In scene coordinates: what lies outside adds nothing to this frame. */
    QRectF sceneArea;
    /** Device pixels, within the map. */
    QRect clipRect;
    /**
     * Geometry is cut down to this box, in device pixels. It holds the map's part of the screen with room to spare, and
     * moves with the map in whole steps of a grid, so that a pan by whole pixels seldom changes where lines are cut.
     */
    QRectF geometryBox;
    /** The geometry box's place on the map, in device pixels from the scene's origin. */
    QRectF geometryCell;
    /**
     * Points are placed relative to the geometry cell's corner, which lies at @c anchorPixels on the screen, rounded to
     * a fine binary fraction. A pan by whole pixels then moves every point by exactly as many.
     */
    QPointF anchor;
    QPointF anchorPixels;
};

}
