#pragma once

#include "frame_p.h"
#include "segmentstroker_p.h"

#include <QPen>

#include <span>
#include <vector>

namespace NimborIndoorMap {

/** Strokes the parts of lines that are on the screen. Dashes stay where they would be on the whole line. */
class LineStroker
{
public:
    explicit LineStroker(const Frame &frame);

    /** @p width is in device pixels and replaces that of @p pen. */
    void setPen(const QPen &pen, double width);
    /** @p points are in device pixels. If the last repeats the first, the line is joined there. */
    void stroke(std::span<const QPointF> points);

private:
    void strokeVisibleRuns(std::span<const QPointF> points);
    void drawRun(double distanceFromStart);
    void drawSolidRun(const QPen &pen);
    void drawDashedRun(double distanceFromStart);

    const Frame &m_frame;
    QPen m_pen;
    /** Anything outside this cannot reach the screen with the current pen. */
    QRectF m_reach;
    /** A stretch of the line that lies within reach. */
    std::vector<QPointF> m_run;
    std::vector<QPointF> m_rotatedRing;
    SegmentStroker m_segmentStroker;
};

}
