#include "shapepainter_p.h"

#include "clipping_p.h"

#include <QPainter>

#include <cmath>

namespace NimborIndoorMap {

namespace {

/** In device pixels. Corners that lie closer together than this make no visible difference. */
constexpr double MinStep = 0.5;

template<typename Function>
void forEachRing(const QPainterPath &path, Function function)
{
    std::vector<QPointF> ring;
    for (int i = 0; i < path.elementCount(); ++i) {
        ring.push_back(path.elementAt(i));
        if (i + 1 == path.elementCount() || path.elementAt(i + 1).isMoveTo()) {
            function(ring);
            ring.clear();
        }
    }
}

}

ShapePainter::ShapePainter(const Frame &frame)
    : m_frame(frame)
    , m_stroker(frame)
{
}

void ShapePainter::renderPolyline(const PolylineItem &item, RenderPhase phase)
{
    const QPointF at = item.path.value(0);
    const double width = m_frame.toPixels(item.pen.widthF(), item.penWidthUnit, at);
    if (phase == RenderPhase::CasingPhase) {
        m_stroker.setPen(item.casingPen,
                         width + m_frame.toPixels(item.casingPen.widthF(), item.casingPenWidthUnit, at));
    } else {
        m_stroker.setPen(item.pen, width);
    }
    mapPoints(item.path);
    m_stroker.stroke(m_points);
}

void ShapePainter::renderPolygon(const PolygonItem &item, RenderPhase phase)
{
    mapRing(item.polygon);
    if (prepareOutline(item, phase, item.polygon.value(0))) {
        m_stroker.stroke(m_points);
        return;
    }
    clipPoints();
    fill(item, [this] { m_frame.painter.drawPolygon(m_points.data(), int(m_points.size())); });
}

void ShapePainter::renderMultiPolygon(const MultiPolygonItem &item, RenderPhase phase)
{
    if (prepareOutline(item, phase, item.path.elementCount() > 0 ? QPointF(item.path.elementAt(0)) : QPointF())) {
        forEachRing(item.path, [this](std::span<const QPointF> ring) {
            mapRing(ring);
            m_stroker.stroke(m_points);
        });
        return;
    }

    QPainterPath visible;
    forEachRing(item.path, [this, &visible](std::span<const QPointF> ring) {
        mapRing(ring);
        clipPoints();
        visible.addPolygon(QList<QPointF>(m_points.begin(), m_points.end()));
    });
    fill(item, [this, &visible] { m_frame.painter.drawPath(visible); });
}

void ShapePainter::mapPoints(std::span<const QPointF> scenePoints)
{
    m_points.clear();
    for (const QPointF &scenePoint : scenePoints) {
        const QPointF point = m_frame.toPixels(scenePoint);
        if (m_points.empty() || &scenePoint == &scenePoints.back()
            || (point - m_points.back()).manhattanLength() >= MinStep) {
            m_points.push_back(point);
        }
    }
}

void ShapePainter::mapRing(std::span<const QPointF> scenePoints)
{
    mapPoints(scenePoints);
    if (!m_points.empty() && m_points.back() != m_points.front()) {
        m_points.push_back(m_points.front());
    }
}

void ShapePainter::clipPoints()
{
    Clipping::clipRing(m_points, m_frame.geometryBox, m_scratch);
}

/**
 * Gives the stroker its pen if the area draws its outline in @p phase. In its other phase it draws its fill. Widths in
 * metres are measured at @p at.
 */
bool ShapePainter::prepareOutline(const PolygonBaseItem &item, RenderPhase phase, QPointF at)
{
    if (phase == RenderPhase::CasingPhase) {
        m_stroker.setPen(item.casingPen, m_frame.toPixels(item.casingPen.widthF(), item.casingPenWidthUnit, at));
        return true;
    }
    if (phase == RenderPhase::StrokePhase && !item.useCasingFillMode()) {
        m_stroker.setPen(item.pen, m_frame.toPixels(item.pen.widthF(), item.penWidthUnit, at));
        return true;
    }
    return false;
}

template<typename Draw>
void ShapePainter::fill(const PolygonBaseItem &item, Draw draw)
{
    QPainter &painter = m_frame.painter;
    painter.setPen(Qt::NoPen);
    if (item.fillBrush.style() != Qt::NoBrush) {
        painter.setBrush(item.fillBrush);
        draw();
    }
    if (item.textureBrush.style() != Qt::NoBrush) {
        QBrush brush = item.textureBrush;
        brush.setTransform(brushTransform(brush.textureImage()));
        painter.setBrush(brush);
        painter.setOpacity(brush.color().alphaF());
        draw();
        painter.setOpacity(1.0);
    }
}

/** A texture sticks to the map, and returns to its own size at each fifth of a zoom level. */
QTransform ShapePainter::brushTransform(const QImage &texture) const
{
    const double zoom = m_frame.view.zoomLevel();
    const double scale = m_frame.scale * std::exp2(zoom - std::round(zoom * 5.0) / 5.0);
    const QSizeF tile = texture.deviceIndependentSize() * scale;
    // On the anchor's fine steps, squares of the map agree exactly on where the texture repeats.
    const QPointF origin = m_frame.toFinePixels(QPointF());
    const auto phase = [](double origin, double period) {
        const double phase = origin - period * std::floor(origin / period);
        // A texture of whole pixels lies on whole pixels, where it stays sharp.
        return period == std::round(period) ? std::floor(phase + 0.5) : phase;
    };
    return QTransform::fromTranslate(phase(origin.x(), tile.width()), phase(origin.y(), tile.height()))
        .scale(scale, scale);
}

}
