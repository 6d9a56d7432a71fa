#pragma once

#include <nimbor/osm/dataset.h>

/*
 * The geometry of stitching. A cut node is a node with a negative id, made where a tile border cut a way. The two
 * tiles each have their own, at nearly the same position; a join drops both.
 */
namespace NimborIndoorMap {

/** Whether two fragments have the same nodes, apart from the ids of their cut nodes. */
[[nodiscard]] bool isSameFragment(const OSM::DataSet &dataSet, const OSM::Way &a, const OSM::Way &b);

/** Joins two fragments of one way into @p existing. On success @p fragment is left without nodes. */
void mergeWay(const OSM::DataSet &dataSet, OSM::Way &existing, OSM::Way &fragment);

/** The same for two closed ways. */
void mergeArea(const OSM::DataSet &dataSet, OSM::Way &existing, OSM::Way &fragment);

}
