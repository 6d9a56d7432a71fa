#pragma once

#include <QRectF>

#include <optional>
#include <vector>

/** Cuts geometry down to the screen. The painter clips too, but only after it has stroked and dashed all of it. */
namespace NimborIndoorMap::Clipping {

/** A part of a segment, as fractions of its length. */
struct Span {
    double begin = 0.0;
    double end = 1.0;
};

[[nodiscard]] inline bool contains(const QRectF &box, QPointF point)
{
    return point.x() >= box.left() && point.x() <= box.right() && point.y() >= box.top() && point.y() <= box.bottom();
}

/** The part of the segment within @p box. */
[[nodiscard]] std::optional<Span> clipSegment(QPointF from, QPointF to, const QRectF &box);

/** Replaces what lies outside @p box by stretches along its edges. @p scratch is working memory. */
void clipRing(std::vector<QPointF> &ring, const QRectF &box, std::vector<QPointF> &scratch);

}
