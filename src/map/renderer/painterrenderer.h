#pragma once

#include <nimbor/map/export.h>

#include <QtGlobal>

#include <memory>

class QPainter;

namespace NimborIndoorMap {

class PainterRendererPrivate;
class SceneGraph;
class View;

/**
 * Paints a scene graph: the background, then each layer in five phases, then a fade at the edges of the map.
 *
 * The cost of a frame follows what is on the screen, not the size of the scene. Keep the renderer between frames, since
 * it remembers the texts it has rasterised and, when it paints into an image, the squares of the map on the screen; a
 * frame panned by whole pixels then paints only the labels and the squares that came into view.
 */
class NIMBORINDOORMAP_EXPORT PainterRenderer
{
public:
    PainterRenderer();
    ~PainterRenderer();
    Q_DISABLE_COPY_MOVE(PainterRenderer)

    /** Not owned, and used only within render(). The view's device transform stands in for the painter's own. */
    void setPainter(QPainter *painter);
    /** Also marks the labels of @p sg that it left out because they collide, which the HitDetector respects. */
    void render(const SceneGraph &sg, const View *view);

private:
    std::unique_ptr<PainterRendererPrivate> d;
};

}
