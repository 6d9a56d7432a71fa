#include "elementgeometry_p.h"

#include "view.h"

#include <nimbor/osm/geometry.h>

#include <algorithm>
#include <span>
#include <unordered_set>

namespace NimborIndoorMap::ElementGeometry {

namespace {

using Path = std::span<const OSM::Node *const>;

QPolygonF mapToScene(Path path)
{
    QPolygonF polygon;
    polygon.reserve(qsizetype(path.size()));
    OSM::Coordinate previous;
    for (const OSM::Node *node : path) {
        if (node->coordinate.isValid() && node->coordinate != previous) {
            polygon.push_back(View::mapGeoToScene(node->coordinate));
            previous = node->coordinate;
        }
    }
    return polygon;
}

void appendRings(Path path, std::vector<QPolygonF> &rings)
{
    while (!path.empty()) {
        const auto closing = std::find(path.begin() + 1, path.end(), path.front());
        const size_t length = closing == path.end() ? path.size() : size_t(closing - path.begin()) + 1;
        rings.push_back(mapToScene(path.first(length)));
        path = path.subspan(length);
    }
}

/** A ring may be made of several ways, which enclose the right area only when they are joined. */
std::vector<QPolygonF> createRings(const OSM::Relation &relation, std::string_view roleName,
                                   const OSM::DataSet &dataSet)
{
    const OSM::MemberRole role = dataSet.role(roleName);
    std::vector<QPolygonF> rings;
    std::vector<const OSM::Way *> openWays;
    std::unordered_set<const OSM::Way *> seen;
    for (const OSM::Member &member : relation.members) {
        const bool wanted = member.type() == OSM::Type::Way && !role.isNull() && member.role() == role;
        const OSM::Way *way = wanted ? dataSet.way(member.id) : nullptr;
        if (!way || !seen.insert(way).second) {
            continue;
        }
        if (way->isClosed()) {
            rings.push_back(createPolygon(way, dataSet));
        } else {
            openWays.push_back(way);
        }
    }

    std::vector<const OSM::Node *> joined;
    OSM::assemblePath(dataSet, std::move(openWays), joined);
    appendRings(joined, rings);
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
        std::swap(rings.front(), rings[std::ranges::max_element(areas) - areas.begin()]);
    }
    return rings;
}

QPainterPath createPath(const OSM::Relation &relation, const OSM::DataSet &dataSet)
{
    QPainterPath path;
    addRings(createOuterRings(relation, dataSet), path);
    addRings(createRings(relation, "inner", dataSet), path);
    return path;
}

}
