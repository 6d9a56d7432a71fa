#pragma once

#include "element.h"

#include <vector>

/*
 * A path is a list of nodes that may hold several rings in a row. A ring ends at the node that has the id of its first
 * node, and the node where two ways were joined appears twice.
 */
namespace OSM {

/** Great-circle distance in metres between two positions in degrees. */
[[nodiscard]] NIMBOR_EXPORT double distance(double lat1, double lon1, double lat2, double lon2);
[[nodiscard]] NIMBOR_EXPORT double distance(Coordinate a, Coordinate b);
/** Metres to the nearest segment of @p path; the largest double if it is empty. */
[[nodiscard]] NIMBOR_EXPORT double distance(const std::vector<const Node *> &path, Coordinate coordinate);

/** Appends those nodes of @p way that the data set holds. */
NIMBOR_EXPORT void appendNodes(const DataSet &dataSet, const Way &way, std::vector<const Node *> &path);

/** Joins @p ways at their shared end nodes, turning them as needed, and appends the rings to @p path. */
NIMBOR_EXPORT void assemblePath(const DataSet &dataSet, std::vector<const Way *> &&ways,
                                std::vector<const Node *> &path);
/** The same for the ways among @p elements. */
NIMBOR_EXPORT void assemblePath(const DataSet &dataSet, const std::vector<Element> &elements,
                                std::vector<const Node *> &path);

/** The rings that the member ways of one role form, each as a path of its own. One that misses a way stays open. */
[[nodiscard]] NIMBOR_EXPORT std::vector<std::vector<const Node *>>
assembleRings(const DataSet &dataSet, const Relation &relation, std::string_view role);

}
