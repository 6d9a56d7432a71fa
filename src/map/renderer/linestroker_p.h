#pragma once

#include "frame_p.h"

#include <QPen>

#include <span>
#include <vector>

namespace NimborIndoorMap {

/**
 * Strokes the parts of lines that are on the screen. Dashes stay where they would be on the whole line.
 *
 * The painter draws a single segment several times faster than it draws it as part of a polyline, for which it has to
 * build and scan an outline. So a line is drawn segment by segment wherever that looks the same.
 */
class LineStroker
{
public:
    explicit LineStroker(const Frame &frame);

    /** @p width is in device pixels and replaces that of @p pen. */
    void setPen(const QPen &pen, double width);
    /** @p points are in device pixels. If the last repeats the first, the line is joined there. */
    void stroke(std::span<const QPointF> points);

private:
    void blendFineDashes();
    void strokeVisibleRuns(std::span<const QPointF> points);
    void drawRun(double distanceFromStart);
    void drawDashedRun(double distanceFromStart);
    [[nodiscard]] bool splitRunIntoSegments();

    const Frame &m_frame;
    QPen m_pen;
    /** Anything outside this cannot reach the screen with the current pen. */
    QRectF m_reach;
    /** A stretch of the line that lies within reach. */
    std::vector<QPointF> m_run;
    std::vector<QLineF> m_segments;
    std::vector<QPointF> m_rotatedRing;
};

}
