#pragma once

#include <QLineF>
#include <QPen>

#include <span>
#include <vector>

class QPainter;

namespace NimborIndoorMap {

/**
 * Strokes a solid, opaque line as overlapping straight segments, with discs for its round caps and sharp bends.
 *
 * The painter draws a lone segment several times faster than it draws it as part of a polyline, for which it has to
 * build and scan an outline. Most of a frame's time would go into that.
 */
class SegmentStroker
{
public:
    /**
     * False, with nothing drawn, if the result would not look like a stroke of @p pen. Points are device pixels, and
     * nothing is drawn beyond @p clip, the painter's clip.
     */
    [[nodiscard]] bool stroke(QPainter &painter, const QPen &pen, std::span<const QPointF> points, bool isRing,
                              const QRect &clip);

private:
    [[nodiscard]] bool join(QLineF &in, QLineF &out, const QPen &pen);
    void drawDisc(QPainter &painter, QPointF center, const QPen &pen, const QRect &clip);

    std::vector<QLineF> m_segments;
    std::vector<QPointF> m_discs;
    std::vector<QRgb> m_discPixels;
};

}
