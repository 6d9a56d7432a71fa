/*
 * Turns nodes, ways and multipolygon relations into polygons and painter paths in scene
 * coordinates. Every outline goes through mapToScene(), either straight from createPolygon() or by
 * way of createRings(), which has the rings of one role assembled from the relation's members
 * first. createPath() builds on createOuterRings() and so keeps its order.
 */
#include "elementgeometry_p.h"

#include "view.h"

#include <nimbor/osm/geometry.h>

#include <algorithm>
#include <span>

namespace NimborIndoorMap::ElementGeometry {

namespace {

using Path = std::span<const OSM::Node *const>;

QPolygonF mapToScene(Path path)
{
    QPolygonF polygon;
    polygon.reserve(qsizetype(path.size()));
    OSM::Coordinate previous;
    for (const OSM::Node *node : path) {
        // Only repeats in a row are dropped: A, A, B, A becomes A, B, A, so the closing point of a
        // ring stays.
        if (node->coordinate.isValid() && node->coordinate != previous) {
            polygon.push_back(View::mapGeoToScene(node->coordinate));
            previous = node->coordinate;
        }
    }
    return polygon;
}

std::vector<QPolygonF> createRings(const OSM::Relation &relation, std::string_view role, const OSM::DataSet &dataSet)
{
    std::vector<QPolygonF> rings;
    std::ranges::transform(OSM::assembleRings(dataSet, relation, role), std::back_inserter(rings), mapToScene);
    // Skipped nodes can leave a ring with a single point or none.
    std::erase_if(rings, [](const QPolygonF &ring) { return ring.size() < 2; });
    return rings;
}

void addRings(const std::vector<QPolygonF> &rings, QPainterPath &path)
{
    for (const QPolygonF &ring : rings) {
        path.addPolygon(ring);
        path.closeSubpath();
    }
}

double boxArea(const QPolygonF &polygon)
{
    const QRectF box = polygon.boundingRect();
    return box.width() * box.height();
}

}

QPolygonF createPolygon(OSM::Element element, const OSM::DataSet &dataSet)
{
    return element.relation() ? QPolygonF() : mapToScene(element.outerPath(dataSet));
}

std::vector<QPolygonF> createOuterRings(const OSM::Relation &relation, const OSM::DataSet &dataSet)
{
    std::vector<QPolygonF> rings = createRings(relation, "outer", dataSet);
    if (rings.size() > 1) {
        std::vector<double> areas(rings.size());
        std::ranges::transform(rings, areas.begin(), boxArea);
        // A swap, not a sort: box areas 2, 5, 9 come out as 9, 5, 2, and only the first place is
        // assured.
        std::swap(rings.front(), rings[std::ranges::max_element(areas) - areas.begin()]);
    }
    return rings;
}

QPainterPath createPath(const OSM::Relation &relation, const OSM::DataSet &dataSet)
{
    QPainterPath path;
    addRings(createOuterRings(relation, dataSet), path);
    // Under the path's default odd-even fill these become holes, whichever way they run.
    addRings(createRings(relation, "inner", dataSet), path);
    return path;
}

}
