/*
 * Clips segments and rings to an upright box. clipSegment() narrows a span of fractions by x and
 * then by y, while clipRing() cuts at one edge after another and passes the points back and forth
 * between two vectors.
 */
#include "clipping_p.h"

#include <algorithm>

namespace NimborIndoorMap::Clipping {

namespace {

/** Narrows @p span to where one coordinate lies between @p min and @p max. */
bool narrow(Span &span, double from, double to, double min, double max)
{
    if (std::max(from, to) < min || std::min(from, to) > max) {
        return false;
    }
    // From 0 to 10 with limits 2 and 5, the span becomes 0.2 to 0.5. Without a change in this
    // coordinate there is nothing to divide by, and the test above has shown that it lies within
    // the limits.
    if (from != to) {
        const double atMin = (min - from) / (to - from);
        const double atMax = (max - from) / (to - from);
        span.begin = std::max(span.begin, std::min(atMin, atMax));
        span.end = std::min(span.end, std::max(atMin, atMax));
    }
    return span.begin < span.end;
}

/** Keeps the side on which @p depth is positive. */
template<typename Depth>
void clipToEdge(const std::vector<QPointF> &ring, std::vector<QPointF> &clipped, Depth depth)
{
    clipped.clear();
    // Starting from the last point includes the edge that closes the ring.
    QPointF from = ring.empty() ? QPointF() : ring.back();
    for (const QPointF &to : ring) {
        if ((depth(from) < 0.0) != (depth(to) < 0.0)) {
            // Depths of 3 and -1 put the crossing at 0.75 of the edge. Their signs differ, so the
            // divisor is not zero.
            clipped.push_back(from + (to - from) * (depth(from) / (depth(from) - depth(to))));
        }
        if (depth(to) >= 0.0) {
            clipped.push_back(to);
        }
        from = to;
    }
}

}

std::optional<Span> clipSegment(QPointF from, QPointF to, const QRectF &box)
{
    Span span;
    const bool visible = (contains(box, from) && contains(box, to))
                         || (narrow(span, from.x(), to.x(), box.left(), box.right())
                             && narrow(span, from.y(), to.y(), box.top(), box.bottom()));
    return visible ? std::optional(span) : std::nullopt;
}

void clipRing(std::vector<QPointF> &ring, const QRectF &box, std::vector<QPointF> &scratch)
{
    if (std::ranges::all_of(ring, [&box](QPointF point) { return contains(box, point); })) {
        return;
    }
    // Four passes are an even number, so the result ends up in the ring.
    clipToEdge(ring, scratch, [&box](QPointF point) { return point.x() - box.left(); });
    clipToEdge(scratch, ring, [&box](QPointF point) { return box.right() - point.x(); });
    clipToEdge(ring, scratch, [&box](QPointF point) { return point.y() - box.top(); });
    clipToEdge(scratch, ring, [&box](QPointF point) { return box.bottom() - point.y(); });
}

}
