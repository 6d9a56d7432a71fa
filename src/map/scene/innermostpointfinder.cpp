/*
 * Searches for the innermost point by always refining the most promising cell. cover() fills the
 * heap with cells over the bounding box; find() pops the one with the highest potential(), keeps
 * its centre if it is the best so far, and pushes its four quarters while they could beat that.
 * The loop runs until the heap is empty, which the next search relies on.
 */
#include "innermostpointfinder.h"

#include "scenegeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace NimborIndoorMap {

namespace {

/** In scene units: about two metres in central Europe. */
constexpr double Precision = 2e-5;
constexpr double MaxCellsInRow = 64.0;
constexpr qsizetype MaxSplits = 500;
/** Bounds the splits times the corners of the polygon, which is what a search costs. */
constexpr qsizetype MaxWork = 500'000;

}

// The polygon must not be empty. Its closing edge is measured separately, since the points need
// not repeat the first one at the end.
InnermostPointFinder::Cell::Cell(const QPolygonF &polygon, QPointF center, double halfSize)
    : center(center)
    , halfSize(halfSize)
    , distance(std::min(SceneGeometry::distanceToPolyline(polygon, center),
                        SceneGeometry::distanceToLine({polygon.last(), polygon.first()}, center)))
{
    if (!polygon.containsPoint(center, Qt::OddEvenFill)) {
        distance = -distance;
    }
}

double InnermostPointFinder::Cell::potential() const
{
    // Half the diagonal is the farthest a point can be from the centre, and the distance grows by
    // no more than the way moved. A centre 1 outside with half size 1 gives 0.41, so the cell may
    // still reach inside.
    return distance + halfSize * std::numbers::sqrt2;
}

QPointF InnermostPointFinder::find(const QPolygonF &polygon)
{
    const QRectF bounds = polygon.boundingRect();
    // Also catches a polygon without points, which would break last() and the division by its size
    // below.
    if (bounds.isEmpty()) {
        return bounds.center();
    }
    cover(polygon, bounds);

    // The centroid of a bent shape can lie outside, with a negative distance; it is only a start
    // to improve on.
    Cell best(polygon, SceneGeometry::polygonCentroid(polygon), 0.0);
    if (const Cell middle(polygon, bounds.center(), 0.0); middle.distance > best.distance) {
        best = middle;
    }

    // Up to 1000 corners allow the full 500 splits; 5000 corners allow 100.
    qsizetype splitsLeft = std::min(MaxSplits, MaxWork / polygon.size());
    while (!m_queue.empty()) {
        const Cell cell = pop();
        if (cell.distance > best.distance) {
            best = cell;
        }
        // A corridor can be narrower than the precision, and its label still belongs inside.
        const double worthwhile = best.distance > 0.0 ? best.distance + Precision : 0.0;
        // Only cells worth splitting use up the budget. Once it is spent, those left are still
        // popped and their centres compared.
        if (cell.potential() > worthwhile && splitsLeft-- > 0) {
            const double half = cell.halfSize / 2.0;
            for (const QPointF corner : {QPointF(-1, -1), QPointF(1, -1), QPointF(-1, 1), QPointF(1, 1)}) {
                push({polygon, cell.center + corner * half, half});
            }
        }
    }
    return best.center;
}

void InnermostPointFinder::cover(const QPolygonF &polygon, const QRectF &bounds)
{
    // Bounds of 100 by 10 get ten cells of side 10. For 1000 by 1 the side is 1000 / 64 rather
    // than 1, which keeps the row at 64 cells.
    const double size =
        std::max(std::min(bounds.width(), bounds.height()), std::max(bounds.width(), bounds.height()) / MaxCellsInRow);
    for (int column = 0; column * size < bounds.width(); ++column) {
        for (int row = 0; row * size < bounds.height(); ++row) {
            push({polygon, bounds.topLeft() + QPointF(column + 0.5, row + 0.5) * size, size / 2.0});
        }
    }
}

void InnermostPointFinder::push(const Cell &cell)
{
    m_queue.push_back(cell);
    std::push_heap(m_queue.begin(), m_queue.end());
}

InnermostPointFinder::Cell InnermostPointFinder::pop()
{
    std::pop_heap(m_queue.begin(), m_queue.end());
    const Cell cell = m_queue.back();
    m_queue.pop_back();
    return cell;
}

}
