#pragma once

#include "mappainter.h"

#include <memory>

namespace TestSupport {

/**
 * A small map for scene and painting tests, 200 metres square on the equator. Link MapTestSupport for it.
 *
 * Positions are metres east and south of its corner, which are also the pixels of its picture. Tags are written as
 * "key=value,key=value". Elements are numbered 1, 2, ... in the order they are added, whatever their type.
 */
class Sketch
{
public:
    using Points = std::vector<QPointF>;

    [[nodiscard]] static OSM::Coordinate coordinate(QPointF position);
    [[nodiscard]] static QPointF position(OSM::Coordinate coordinate);

    Sketch &node(QPointF position, const QByteArray &tags);
    /** A node with tags for the ways that are added later to use, such as a door. It is not numbered. */
    Sketch &wayNode(QPointF position, const QByteArray &tags);
    /** Ways share the nodes that are at the same position. */
    Sketch &way(const Points &points, const QByteArray &tags = {});
    Sketch &box(const QRectF &rect, const QByteArray &tags = {});
    Sketch &multipolygon(const std::vector<std::pair<OSM::Id, const char *>> &waysAndRoles, const QByteArray &tags);

    /** These use the sketch up. */
    [[nodiscard]] NimborIndoorMap::MapData mapData();
    /** The canvas is white unless @p mapCss says otherwise. */
    [[nodiscard]] std::unique_ptr<MapPainter> painter(const QByteArray &mapCss);

private:
    [[nodiscard]] OSM::Id wayNodeAt(QPointF position, const QByteArray &tags = {});
    template<typename Element>
    void addTags(Element &element, const QByteArray &tags);

    OSM::DataSet m_dataSet;
    OSM::Id m_lastId = 0;
    Points m_wayNodes;
};

}
