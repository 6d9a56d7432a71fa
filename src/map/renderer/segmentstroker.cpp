#include "segmentstroker_p.h"

#include <QPainter>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace NimborIndoorMap {

namespace {

// Lengths are in device pixels.

/** Wider lines are few, and their discs costly. */
constexpr double MaxWidth = 128.0;
/** How far the pointed joint of two segments may stick out of a round or bevelled join. */
constexpr double JoinTolerance = 0.25;
/** Two antialiased ends that only touch would let the background through. */
constexpr double Overlap = 0.5;
/** Where the soft edge of a disc lies on that of a segment, the two add up to a bulge. */
constexpr double DiscInset = 0.15;

/** Translucent parts would darken where they overlap, and with hairlines the painter is fast as it is. */
bool isSuitable(const QPen &pen)
{
    return pen.color().alpha() == 255 && pen.widthF() > 1.0 && pen.widthF() <= MaxWidth
           && pen.capStyle() != Qt::SquareCap;
}

QPointF directionOf(const QLineF &line)
{
    return (line.p2() - line.p1()) * (1.0 / std::sqrt(line.dx() * line.dx() + line.dy() * line.dy()));
}

}

bool SegmentStroker::stroke(QPainter &painter, const QPen &pen, std::span<const QPointF> points, bool isRing,
                            const QRect &clip)
{
    if (!isSuitable(pen)) {
        return false;
    }
    m_segments.clear();
    m_discs.clear();
    for (size_t i = 1; i < points.size(); ++i) {
        m_segments.emplace_back(points[i - 1], points[i]);
    }
    for (size_t i = isRing ? 0 : 1; i < m_segments.size(); ++i) {
        if (!join(i > 0 ? m_segments[i - 1] : m_segments.back(), m_segments[i], pen)) {
            return false;
        }
    }
    if (!isRing && pen.capStyle() == Qt::RoundCap) {
        m_discs.insert(m_discs.end(), {points.front(), points.back()});
    }

    painter.setPen(QPen(pen.brush(), pen.widthF(), Qt::SolidLine, Qt::FlatCap));
    painter.drawLines(m_segments.data(), int(m_segments.size()));
    for (const QPointF &center : m_discs) {
        drawDisc(painter, center, pen, clip);
    }
    return true;
}

/** Lengthens both segments until their outer edges meet, or notes a disc if that would stick out. */
bool SegmentStroker::join(QLineF &in, QLineF &out, const QPen &pen)
{
    const QPointF inDirection = directionOf(in);
    const QPointF outDirection = directionOf(out);
    const double cosine = std::clamp(QPointF::dotProduct(inDirection, outDirection), -0.999, 1.0);
    const double halfWidth = pen.widthF() / 2.0;
    const double protrusion = halfWidth * (std::sqrt(2.0 / (1.0 + cosine)) - 1.0);
    if (protrusion > JoinTolerance) {
        m_discs.push_back(out.p1());
        return pen.joinStyle() == Qt::RoundJoin;
    }

    const double extension = halfWidth * std::sqrt((1.0 - cosine) / (1.0 + cosine)) + Overlap * cosine * cosine;
    in.setP2(in.p2() + inDirection * extension);
    out.setP1(out.p1() - outDirection * extension);
    return true;
}

void SegmentStroker::drawDisc(QPainter &painter, QPointF center, const QPen &pen, const QRect &clip)
{
    // A pixel is covered by as much as its centre lies within this radius.
    const double reach = pen.widthF() / 2.0 - DiscInset + 0.5;
    const QPoint corner(qFloor(center.x() - reach + 0.5), qFloor(center.y() - reach + 0.5));
    const int side = qCeil(2.0 * reach) + 1;
    if (!clip.intersects(QRect(corner, QSize(side, side)))) {
        return;
    }
    const QRgb color = pen.color().rgb();

    m_discPixels.clear();
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const QPointF offset = QPointF(corner.x() + x + 0.5, corner.y() + y + 0.5) - center;
            const double coverage = std::clamp(reach - std::sqrt(QPointF::dotProduct(offset, offset)), 0.0, 1.0);
            m_discPixels.push_back(qPremultiply(qRgba(qRed(color), qGreen(color), qBlue(color), int(coverage * 255))));
        }
    }
    painter.drawImage(corner, QImage(reinterpret_cast<const uchar *>(m_discPixels.data()), side, side,
                                     QImage::Format_ARGB32_Premultiplied));
}

}
