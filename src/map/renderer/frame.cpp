#include "frame_p.h"

#include <QPainter>

#include <cmath>

namespace NimborIndoorMap {

Frame::Frame(QPainter &painter, const View &view)
    : painter(painter)
    , view(view)
    , scale(std::sqrt(std::abs(view.deviceTransform().determinant())) * painter.device()->devicePixelRatio())
    , sceneOrigin(view.viewport().topLeft())
    , sceneScale(QPointF(view.sceneToScreenTransform().m11(), view.sceneToScreenTransform().m22()) * scale)
    , screenRect(0.0, 0.0, view.screenWidth() * scale, view.screenHeight() * scale)
    , mapRect(toPixels(view.sceneBoundingBox()) & screenRect)
{
}

}
