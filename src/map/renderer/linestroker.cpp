#include "linestroker_p.h"

#include "clipping_p.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace NimborIndoorMap {

namespace {

// Lengths are in device pixels.

/** Wider than any screen, and within what the painter can rasterise. */
constexpr double MaxWidth = 8000.0;
/** A shorter segment has no reliable direction. */
constexpr double MinSegmentLength = 1e-3;
/** Shorter dash patterns cannot be made out, and neither can those this many times shorter than the line is wide. */
constexpr double MinDashPeriod = 2.0;
constexpr double MaxWidthPerDashPeriod = 64.0;
/** Dashes too are faster segment by segment, but in wider ones the cracks would show. */
constexpr double MaxWidthOfSegmentedDashes = 6.0;

double lengthOf(QPointF vector)
{
    return std::sqrt(QPointF::dotProduct(vector, vector));
}

bool hasSharpBend(std::span<const QPointF> points)
{
    constexpr double CosineOfGentleBend = 0.9;
    for (size_t i = 2; i < points.size(); ++i) {
        const QPointF in = points[i - 1] - points[i - 2];
        const QPointF out = points[i] - points[i - 1];
        if (QPointF::dotProduct(in, out) < CosineOfGentleBend * lengthOf(in) * lengthOf(out)) {
            return true;
        }
    }
    return false;
}

bool isRing(std::span<const QPointF> points)
{
    return points.size() > 3 && points.front() == points.back();
}

}

LineStroker::LineStroker(const Frame &frame)
    : m_frame(frame)
{
}

void LineStroker::setPen(const QPen &pen, double width)
{
    width = std::min(width, MaxWidth);
    m_pen = pen;
    m_pen.setWidthF(width);
    if (m_pen.style() != Qt::SolidLine) {
        blendFineDashes();
    }
    const double margin = width * (m_pen.joinStyle() == Qt::MiterJoin ? m_pen.miterLimit() : 0.75) + 2.0;
    m_reach = m_frame.mapRect.adjusted(-margin, -margin, margin, margin);
    m_frame.painter.setBrush(Qt::NoBrush);
}

/** Replaces dashes too fine to see by the tone they add up to. This also bounds the number of dashes on a line. */
void LineStroker::blendFineDashes()
{
    const QList<double> pattern = m_pen.dashPattern();
    const double period = std::accumulate(pattern.begin(), pattern.end(), 0.0);
    const double periodPerDash = period / double(std::max<qsizetype>(pattern.size() / 2, 1));
    if (periodPerDash * m_pen.widthF() >= MinDashPeriod && periodPerDash * MaxWidthPerDashPeriod >= 1.0) {
        return;
    }

    double inked = 0.0;
    for (qsizetype i = 0; i < pattern.size(); i += 2) {
        inked += pattern[i];
    }
    QColor color = m_pen.color();
    color.setAlphaF(color.alphaF() * float(period > 0.0 ? inked / period : 1.0));
    m_pen.setColor(color);
    m_pen.setStyle(Qt::SolidLine);
}

void LineStroker::stroke(std::span<const QPointF> points)
{
    // A ring that leaves the screen is opened out there, so that its first corner keeps its join.
    if (m_pen.style() == Qt::SolidLine && isRing(points)) {
        const auto outside =
            std::ranges::find_if(points, [this](QPointF p) { return !Clipping::contains(m_reach, p); });
        if (outside != points.end()) {
            m_rotatedRing.assign(outside, points.end());
            m_rotatedRing.insert(m_rotatedRing.end(), points.begin() + 1, outside + 1);
            points = m_rotatedRing;
        }
    }
    strokeVisibleRuns(points);
}

void LineStroker::strokeVisibleRuns(std::span<const QPointF> points)
{
    double distance = 0.0;
    double runStart = 0.0;
    for (size_t i = 1; i < points.size(); ++i) {
        const QPointF along = points[i] - points[i - 1];
        const double length = lengthOf(along);
        const auto span = Clipping::clipSegment(points[i - 1], points[i], m_reach);
        if (span && (span->end - span->begin) * length > MinSegmentLength) {
            if (m_run.empty()) {
                runStart = distance + span->begin * length;
                m_run.push_back(points[i - 1] + along * span->begin);
            }
            m_run.push_back(points[i] - along * (1.0 - span->end));
        }
        if (!span || span->end < 1.0) {
            drawRun(runStart);
        }
        distance += length;
    }
    drawRun(runStart);
}

void LineStroker::drawRun(double distanceFromStart)
{
    if (m_run.empty()) {
        return;
    }
    if (m_pen.style() != Qt::SolidLine) {
        drawDashedRun(distanceFromStart);
    } else if (!m_segmentStroker.stroke(m_frame.painter, m_pen, m_run, isRing(m_run))) {
        m_frame.painter.setPen(m_pen);
        if (isRing(m_run)) {
            m_frame.painter.drawPolygon(m_run.data(), int(m_run.size()));
        } else {
            m_frame.painter.drawPolyline(m_run.data(), int(m_run.size()));
        }
    }
    m_run.clear();
}

void LineStroker::drawDashedRun(double distanceFromStart)
{
    const QList<double> pattern = m_pen.dashPattern();
    const double period = std::accumulate(pattern.begin(), pattern.end(), 0.0);
    const auto startDashesAt = [this, period](double distance) {
        m_pen.setDashOffset(std::fmod(distance / m_pen.widthF(), period));
        m_frame.painter.setPen(m_pen);
    };

    if (m_pen.widthF() > MaxWidthOfSegmentedDashes || m_pen.capStyle() != Qt::FlatCap || hasSharpBend(m_run)) {
        startDashesAt(distanceFromStart);
        m_frame.painter.drawPolyline(m_run.data(), int(m_run.size()));
        return;
    }
    for (size_t i = 1; i < m_run.size(); ++i) {
        startDashesAt(distanceFromStart);
        m_frame.painter.drawLine(m_run[i - 1], m_run[i]);
        distanceFromStart += lengthOf(m_run[i] - m_run[i - 1]);
    }
}

}
