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
/** Shorter dash patterns cannot be made out. */
constexpr double MinDashPeriod = 2.0;
/** These two bound the work for a run, as its corners or dashes times its width. No real line comes near them. */
constexpr double MaxCornerWork = 30'000.0;
constexpr double MaxDashWork = 500'000.0;
/** Dashes too are faster segment by segment, but in wider ones the cracks would show. */
constexpr double MaxWidthOfSegmentedDashes = 6.0;

double lengthOf(QPointF vector)
{
    return std::sqrt(QPointF::dotProduct(vector, vector));
}

double lengthOf(std::span<const QPointF> points)
{
    double length = 0.0;
    for (size_t i = 1; i < points.size(); ++i) {
        length += lengthOf(points[i] - points[i - 1]);
    }
    return length;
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

/** In multiples of the pen's width. */
double dashPeriod(const QPen &pen)
{
    const QList<double> pattern = pen.dashPattern();
    return std::accumulate(pattern.begin(), pattern.end(), 0.0);
}

/** From the start of one dash to that of the next, on average. */
double distanceBetweenDashes(const QPen &pen)
{
    return dashPeriod(pen) * pen.widthF() / double(std::max<qsizetype>(pen.dashPattern().size() / 2, 1));
}

/** A solid pen in the tone that the dashes add up to. */
QPen withBlendedDashes(QPen pen)
{
    const QList<double> pattern = pen.dashPattern();
    double inked = 0.0;
    for (qsizetype i = 0; i < pattern.size(); i += 2) {
        inked += pattern[i];
    }
    const double period = dashPeriod(pen);
    QColor color = pen.color();
    color.setAlphaF(color.alphaF() * float(period > 0.0 ? inked / period : 1.0));
    pen.setColor(color);
    pen.setStyle(Qt::SolidLine);
    return pen;
}

/** Keeps both ends, and no more than about @p limit points between them. */
void thinOut(std::vector<QPointF> &points, size_t limit)
{
    if (points.size() <= limit) {
        return;
    }
    const size_t stride = points.size() / limit + 1;
    size_t kept = 1;
    for (size_t i = stride; i + 1 < points.size(); i += stride) {
        points[kept++] = points[i];
    }
    points.erase(points.begin() + std::ptrdiff_t(kept), points.end() - 1);
    points.erase(std::unique(points.begin(), points.end()), points.end());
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
    if (m_pen.style() != Qt::SolidLine && !(distanceBetweenDashes(m_pen) >= MinDashPeriod)) {
        m_pen = withBlendedDashes(m_pen);
    }
    const double margin = width * (m_pen.joinStyle() == Qt::MiterJoin ? m_pen.miterLimit() : 0.75) + 2.0;
    m_reach = m_frame.geometryBox.adjusted(-margin, -margin, margin, margin);
    m_frame.painter.setBrush(Qt::NoBrush);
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
    thinOut(m_run, size_t(MaxCornerWork / std::max(m_pen.widthF(), 1.0)));
    if (m_run.size() < 2) {
        m_run.clear();
        return;
    }
    if (m_pen.style() == Qt::SolidLine) {
        drawSolidRun(m_pen);
    } else if (lengthOf(m_run) / distanceBetweenDashes(m_pen) * m_pen.widthF() > MaxDashWork) {
        drawSolidRun(withBlendedDashes(m_pen));
    } else {
        drawDashedRun(distanceFromStart);
    }
    m_run.clear();
}

void LineStroker::drawSolidRun(const QPen &pen)
{
    if (m_segmentStroker.stroke(m_frame.painter, pen, m_run, isRing(m_run), m_frame.clipRect)) {
        return;
    }
    m_frame.painter.setPen(pen);
    if (isRing(m_run)) {
        m_frame.painter.drawPolygon(m_run.data(), int(m_run.size()));
    } else {
        m_frame.painter.drawPolyline(m_run.data(), int(m_run.size()));
    }
}

void LineStroker::drawDashedRun(double distanceFromStart)
{
    const double period = dashPeriod(m_pen);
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
