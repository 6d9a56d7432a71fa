/*
 * Turns floors, lines and walls into triangles and appends them to a MeshInput. A floor goes
 * through Qt's triangulator and a strip through Qt's stroker, while a wall is two triangles set up
 * by hand. Each function takes the vertex base first and offsets its indices by it, so that shapes
 * can follow one another in one input. Floors and strips that are too large are left out without a
 * warning.
 */
#include "meshshapes_p.h"

#include <QPainterPath>
#include <QPen>

#include <private/qtriangulatingstroker_p.h>
#include <private/qtriangulator_p.h>
#include <private/qvectorpath_p.h>

namespace NimborIndoorRouting {
namespace {

/** In metres. Qt's triangulator counts in fixed point, and nothing that large is walked on anyway. */
constexpr double MaxExtent = 50'000;

bool fits(const QRectF &box)
{
    return box.width() < MaxExtent && box.height() < MaxExtent;
}

int indexAt(const QVertexIndexVector &indices, int position)
{
    return indices.type() == QVertexIndexVector::UnsignedInt
               ? int(static_cast<const quint32 *>(indices.data())[position])
               : static_cast<const quint16 *>(indices.data())[position];
}

}

void addFloor(MeshInput &input, const std::vector<QPolygonF> &rings, int level, AreaType area)
{
    // A path fills by the odd-even rule by default, so a ring inside another cuts a hole.
    QPainterPath path;
    for (const QPolygonF &ring : rings) {
        path.addPolygon(ring);
        path.closeSubpath();
    }
    const QRectF box = path.boundingRect();
    if (box.isEmpty() || !fits(box)) {
        return;
    }
    // By whole metres, so that floors with a common edge are rounded alike.
    const QPointF origin = box.topLeft().toPoint();
    // A shift by whole metres keeps the numbers small and stays on the grid: with origin 1000, a
    // corner at 1000.3 becomes 0.3, is rounded to 0.3125 and returns as 1000.3125.
    const QTriangleSet set = qTriangulate(path.translated(-origin), QTransform(), 1.0, true);

    const int base = input.vertexBase();
    for (qsizetype i = 0; i + 1 < set.vertices.size(); i += 2) {
        input.addVertex(origin + QPointF(set.vertices[i], set.vertices[i + 1]), level);
    }
    for (int i = 0; i + 2 < set.indices.size(); i += 3) {
        input.triangles.push_back(
            {{base + indexAt(set.indices, i), base + indexAt(set.indices, i + 1), base + indexAt(set.indices, i + 2)},
             area});
    }
}

void addStrip(MeshInput &input, const QPolygonF &line, double width, std::pair<int, int> levels, AreaType area)
{
    if (line.size() < 2 || !fits(line.boundingRect().adjusted(0, 0, width, width))) {
        return;
    }
    QPainterPath path;
    path.addPolygon(line);
    if (path.isEmpty()) {
        return;
    }
    QTriangulatingStroker stroker;
    stroker.process(qtVectorPathForPath(path), QPen(Qt::SolidPattern, width, Qt::SolidLine, Qt::FlatCap), {}, {});

    const int base = input.vertexBase();
    for (int i = 0; i + 1 < stroker.vertexCount(); i += 2) {
        const QPointF vertex(stroker.vertices()[i], stroker.vertices()[i + 1]);
        if (!std::isfinite(vertex.manhattanLength())) {
            continue;
        }
        // On a straight line the corners at each end get that end's level. A tie, as everywhere on
        // a closed line, gets the second.
        const bool isAtStart = QLineF(vertex, line.front()).length() < QLineF(vertex, line.back()).length();
        input.addVertex(vertex, isAtStart ? levels.first : levels.second);
    }
    // Every other triangle of a strip is turned, so that all face the same way.
    for (int c = base; c + 2 < input.vertexBase(); ++c) {
        // With base 0, the first four vertices give 1, 0, 2 and 1, 2, 3.
        input.triangles.push_back(
            {(c - base) % 2 == 0 ? std::array{c + 1, c, c + 2} : std::array{c, c + 1, c + 2}, area});
    }
}

void addWall(MeshInput &input, QLineF line, double startGap, double endGap, int level)
{
    const double length = line.length();
    // Also keeps a line without length from the divisions below. With length 4 and gaps 1 and 0.5,
    // the wall runs from 0.25 to 0.875 of the line.
    if (startGap + endGap >= length) {
        return;
    }
    const int base = input.vertexBase();
    for (const QPointF end : {line.pointAt(startGap / length), line.pointAt(1 - endGap / length)}) {
        input.addVertex(end, level);
        input.addVertex(end, level + MeshSettings::StoreyHeight);
    }
    input.triangles.push_back({{base, base + 2, base + 1}, AreaType::Unwalkable});
    input.triangles.push_back({{base + 2, base + 3, base + 1}, AreaType::Unwalkable});
}

}
