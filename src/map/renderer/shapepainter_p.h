#pragma once

#include "linestroker_p.h"

#include <nimbor/map/scene/shapeitems.h>

namespace NimborIndoorMap {

/** Paints the lines and areas of one frame, one phase of one item at a time. */
class ShapePainter
{
public:
    using RenderPhase = SceneGraphItemPayload::RenderPhase;

    explicit ShapePainter(const Frame &frame);

    void renderPolyline(const PolylineItem &item, RenderPhase phase);
    void renderPolygon(const PolygonItem &item, RenderPhase phase);
    void renderMultiPolygon(const MultiPolygonItem &item, RenderPhase phase);

private:
    void mapPoints(std::span<const QPointF> scenePoints);
    void mapRing(std::span<const QPointF> scenePoints);
    void clipPoints();
    [[nodiscard]] bool prepareOutline(const PolygonBaseItem &item, RenderPhase phase, QPointF at);
    template<typename Draw>
    void fill(const PolygonBaseItem &item, Draw draw);
    [[nodiscard]] QTransform brushTransform(const QImage &texture) const;

    const Frame &m_frame;
    LineStroker m_stroker;
    /** The line or ring being painted, in device pixels. */
    std::vector<QPointF> m_points;
    std::vector<QPointF> m_scratch;
};

}
