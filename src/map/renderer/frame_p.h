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

    [[nodiscard]] QPointF toPixels(QPointF scenePos) const
    {
        return {(scenePos.x() - sceneOrigin.x()) * sceneScale.x(), (scenePos.y() - sceneOrigin.y()) * sceneScale.y()};
    }
    [[nodiscard]] QRectF toPixels(const QRectF &sceneRect) const
    {
        return {toPixels(sceneRect.topLeft()), toPixels(sceneRect.bottomRight())};
    }
    [[nodiscard]] double toPixels(double width, Unit unit) const
    {
        return scale * (unit == Unit::Meter ? view.mapMetersToScreen(width) : width);
    }

    QPainter &painter;
    const View &view;
    /** Device pixels for each screen pixel. */
    double scale;
    QPointF sceneOrigin;
    QPointF sceneScale;
    QRectF screenRect;
    /** The part of the screen that the map covers. */
    QRectF mapRect;
};

}
