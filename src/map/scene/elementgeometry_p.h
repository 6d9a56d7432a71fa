#pragma once

#include <nimbor/osm/element.h>

#include <QPainterPath>
#include <QPolygonF>

#include <vector>

/** The outlines of OSM elements in scene coordinates. Nodes that are missing or have no position are left out. */
namespace NimborIndoorMap::ElementGeometry {

/** The points of a node or way; empty for a relation. */
[[nodiscard]] QPolygonF createPolygon(OSM::Element element, const OSM::DataSet &dataSet);
/** The outer rings of a multipolygon, the largest first. */
[[nodiscard]] std::vector<QPolygonF> createOuterRings(const OSM::Relation &relation, const OSM::DataSet &dataSet);
/** The outer rings of a multipolygon, the largest first, and then its inner rings. */
[[nodiscard]] QPainterPath createPath(const OSM::Relation &relation, const OSM::DataSet &dataSet);

}
