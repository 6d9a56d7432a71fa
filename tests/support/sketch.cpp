/*
 * Turns positions in metres into OSM nodes, ways and relations, and gathers them in one data set.
 * Corners of ways go through wayNodeAt(), which gives equal positions the same node. At the end
 * mapData() moves the data set out, and painter() does so through mapData(), so a sketch yields
 * only one of them.
 */
#include "sketch.h"

#include <algorithm>

using namespace NimborIndoorMap;

namespace TestSupport {

namespace {

constexpr int Side = 200;
// One degree of arc on a sphere of 6371 km radius. It holds for longitude too only because the
// sketch lies on the equator.
constexpr double MetersPerDegree = 111'194.93;
// Way nodes count from here, so that corners do not shift the numbers of other elements. The two
// ranges stay apart while there are fewer than 1000 numbered elements.
constexpr OSM::Id FirstWayNodeId = 1000;

}

OSM::Coordinate Sketch::coordinate(QPointF position)
{
    // Positions grow southwards but latitude northwards, hence the sign: (0, 200) lies at about
    // -0.0018 degrees.
    return {-position.y() / MetersPerDegree, position.x() / MetersPerDegree};
}

QPointF Sketch::position(OSM::Coordinate coordinate)
{
    return QPointF(coordinate.lonF(), -coordinate.latF()) * MetersPerDegree;
}

template<typename Element>
void Sketch::addTags(Element &element, const QByteArray &tags)
{
    for (const QByteArray &tag : tags.split(',')) {
        // Pieces without a key are skipped, which also covers an empty tag list. Only the first
        // equals sign splits, so a value may contain more of them, but no comma.
        if (const qsizetype equals = tag.indexOf('='); equals > 0) {
            OSM::setTagValue(element.tags, m_dataSet.makeTagKey(tag.first(equals).toStdString()),
                             tag.sliced(equals + 1));
        }
    }
}

Sketch &Sketch::node(QPointF position, const QByteArray &tags)
{
    OSM::Node node{.id = ++m_lastId, .coordinate = coordinate(position)};
    addTags(node, tags);
    m_dataSet.addNode(std::move(node));
    return *this;
}

Sketch &Sketch::wayNode(QPointF position, const QByteArray &tags)
{
    std::ignore = wayNodeAt(position, tags);
    return *this;
}

OSM::Id Sketch::wayNodeAt(QPointF position, const QByteArray &tags)
{
    // The index is also the offset of the id: the third distinct position gets 1002. Tags given
    // for a known position are ignored, so wayNode() has to come before the ways that use it.
    const auto index = std::ranges::find(m_wayNodes, position) - m_wayNodes.begin();
    if (index == std::ssize(m_wayNodes)) {
        m_wayNodes.push_back(position);
        OSM::Node node{.id = FirstWayNodeId + index, .coordinate = coordinate(position)};
        addTags(node, tags);
        m_dataSet.addNode(std::move(node));
    }
    return FirstWayNodeId + index;
}

Sketch &Sketch::way(const Points &points, const QByteArray &tags)
{
    OSM::Way way{.id = ++m_lastId};
    for (const QPointF &point : points) {
        way.nodes.push_back(wayNodeAt(point));
    }
    addTags(way, tags);
    m_dataSet.addWay(std::move(way));
    return *this;
}

Sketch &Sketch::box(const QRectF &rect, const QByteArray &tags)
{
    // Repeating the first corner yields the same node id again, which closes the ring.
    return way({rect.topLeft(), rect.topRight(), rect.bottomRight(), rect.bottomLeft(), rect.topLeft()}, tags);
}

Sketch &Sketch::multipolygon(const std::vector<std::pair<OSM::Id, const char *>> &waysAndRoles, const QByteArray &tags)
{
    OSM::Relation relation{.id = ++m_lastId};
    for (const auto &[id, role] : waysAndRoles) {
        relation.members.emplace_back(id, OSM::Type::Way, m_dataSet.makeRole(role));
    }
    addTags(relation, "type=multipolygon," + tags);
    m_dataSet.addRelation(std::move(relation));
    return *this;
}

MapData Sketch::mapData()
{
    MapData data;
    data.setDataSet(std::move(m_dataSet));
    data.setBoundingBox({coordinate({0, Side}), coordinate({Side, 0})});
    return data;
}

std::unique_ptr<MapPainter> Sketch::painter(const QByteArray &mapCss)
{
    auto painter = std::make_unique<MapPainter>(mapData(), QSize(Side, Side));
    painter->setStyleSheetText("canvas { fill-color: #ffffff; text-color: #000000; }\n" + mapCss);
    return painter;
}

}
