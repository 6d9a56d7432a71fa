#pragma once

#include <nimbor/map/export.h>
#include <nimbor/osm/dataset.h>

#include <unordered_set>

namespace NimborIndoorMap {

/**
 * Finds out how far the site around a coordinate reaches, while its tiles are being loaded.
 *
 * The first data that holds buildings, railway or airport features decides which elements make up the site. Later
 * data only completes those, and adds the platforms and stations that touch them. Exported for the tests only.
 */
class NIMBORINDOORMAP_EXPORT SiteExtentSearch
{
public:
    void start(OSM::Coordinate coordinate);
    /** The box to load, given the data so far: the site and 100 m around it, but at most 2000 m on a side. */
    [[nodiscard]] OSM::BoundingBox neededBoundingBox(const OSM::DataSet &dataSet);
    /** The site as found so far, without the surroundings that neededBoundingBox adds. */
    [[nodiscard]] OSM::BoundingBox siteExtent() const { return m_extent; }

private:
    void seed(const OSM::DataSet &dataSet);
    [[nodiscard]] OSM::BoundingBox grow(const OSM::DataSet &dataSet);

    OSM::Coordinate m_startCoordinate;
    OSM::BoundingBox m_extent;
    std::unordered_set<OSM::Id> m_siteElementIds; ///< Source ids, which fragments share with the whole element.
};

}
