#pragma once

#include <nimbor/map/export.h>

#include <QPolygonF>

#include <vector>

namespace NimborIndoorMap {

/**
 * Finds the point of a polygon that lies farthest from its edges, which is where a label fits best.
 *
 * It covers the polygon with square cells and keeps quartering the one that could hold the best point. The work per
 * polygon is bounded, so a sliver or a huge outline gets a good point rather than the best.
 */
class NIMBORINDOORMAP_EXPORT InnermostPointFinder
{
public:
    /** In scene coordinates, to within a few metres. */
    [[nodiscard]] QPointF find(const QPolygonF &polygon);

private:
    struct Cell {
        Cell(const QPolygonF &polygon, QPointF center, double halfSize);
        /** No point of the cell is farther inside than this. */
        [[nodiscard]] double potential() const;
        bool operator<(const Cell &other) const { return potential() < other.potential(); }

        QPointF center;
        double halfSize;
        /** From the centre to the nearest edge; negative outside. */
        double distance;
    };

    void push(const Cell &cell);
    Cell pop();
    void cover(const QPolygonF &polygon, const QRectF &bounds);

    /** A heap; a member only to keep its memory. */
    std::vector<Cell> m_queue;
};

}
