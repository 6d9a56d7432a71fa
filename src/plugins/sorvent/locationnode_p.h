#pragma once

#include <nimbor/osm/element.h>
#include <nimbor/support/sorvent/location.h>

namespace NimborIndoorMap {

/** A location as the stylesheets see it. */
struct LocationNode {
    OSM::UniqueElement node;
    OSM::Element replaced; ///< The map's own node for the same rental station, if there is one.
};

/** Interns every key that a location's node can have, so that a stylesheet compiled afterwards knows them. */
void registerLocationKeys(OSM::DataSet &dataSet);

/** Locations other than rental stations and vehicles give a node without tags. */
[[nodiscard]] LocationNode makeLocationNode(const Sorvent::Location &location, OSM::DataSet &dataSet);

}
