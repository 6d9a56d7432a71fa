/*
 * Works out in rounds which box of map data a site around a point needs. After start(), each
 * neededBoundingBox() call gets the data loaded so far. seed() runs until some elements qualify
 * and so fixes their ids; grow() then measures those elements again in the fuller data and adds
 * touching stations and platforms. The extent and the ids carry over between calls, so a new point
 * needs a new start().
 */
#include "siteextentsearch_p.h"

#include <nimbor/osm/boundingboxupdater.h>
#include <nimbor/osm/element.h>
#include <nimbor/osm/geometry.h>

#include <algorithm>

namespace NimborIndoorMap {
namespace {

constexpr double MarginMetres = 100;
// Includes the margin: a site over 1800 m loses margin, and one over 2000 m is itself cut.
constexpr double MaxSideMetres = 2000;

/** Tells what part an element can play in a site. */
class SiteTags
{
public:
    explicit SiteTags(const OSM::DataSet &dataSet)
        : m_dataSet(dataSet)
    {
    }

    [[nodiscard]] bool isStructure(OSM::Element element) const
    {
        return !element.tagValue(m_building, m_railway, m_aeroway).isEmpty();
    }

    [[nodiscard]] bool isStationOrAirport(OSM::Element element) const
    {
        const QByteArray railway = element.tagValue(m_railway);
        return railway == "platform" || railway == "station" || element.tagValue(m_building) == "train_station"
               || element.tagValue(m_publicTransport) == "platform" || element.tagValue(m_aeroway) == "aerodrome";
    }

    /** A venue such as a mall or a campus, whose box holds @p coordinate. */
    [[nodiscard]] bool isAreaAt(OSM::Element element, OSM::Coordinate coordinate) const
    {
        // Tests the box and not the outline, so a point in the notch of an L-shaped mall counts as
        // inside.
        return OSM::contains(element.boundingBox(), coordinate)
               && (element.way() ? element.way()->isClosed() : element.tagValue(m_type) == "multipolygon")
               && !element.tagValue(m_amenity, m_tourism, m_leisure, m_shop).isEmpty();
    }

private:
    // Must stay ahead of the keys, which are initialised from it in declaration order.
    const OSM::DataSet &m_dataSet;
    const OSM::TagKey m_building = m_dataSet.tagKey("building");
    const OSM::TagKey m_railway = m_dataSet.tagKey("railway");
    const OSM::TagKey m_aeroway = m_dataSet.tagKey("aeroway");
    const OSM::TagKey m_publicTransport = m_dataSet.tagKey("public_transport");
    const OSM::TagKey m_amenity = m_dataSet.tagKey("amenity");
    const OSM::TagKey m_tourism = m_dataSet.tagKey("tourism");
    const OSM::TagKey m_leisure = m_dataSet.tagKey("leisure");
    const OSM::TagKey m_shop = m_dataSet.tagKey("shop");
    const OSM::TagKey m_type = m_dataSet.tagKey("type");
};

template<typename Function>
void forEachRelationAndWay(const OSM::DataSet &dataSet, Function function)
{
    // Nodes are not visited, so a station mapped as a single node plays no part.
    for (const OSM::Relation &relation : dataSet.relations) {
        function(OSM::Element(&relation));
    }
    for (const OSM::Way &way : dataSet.ways) {
        function(OSM::Element(&way));
    }
}

/** Adds the margin to one side of a box, given in degrees, and then limits its length. */
std::pair<double, double> withMargin(double min, double max, double metresPerDegree, double edgeOfMap)
{
    const double margin = MarginMetres / metresPerDegree;
    // At 100,000 metres per degree, a side from 0 to 0.03 has margin 0.001 and limit 0.02, so the
    // excess is 0.012. Half of it comes off each end, which leaves 0.005 to 0.025 around the same
    // middle.
    const double excess = std::max(0.0, max - min + 2 * margin - MaxSideMetres / metresPerDegree);
    return {std::max(min - margin + excess / 2, -edgeOfMap), std::min(max + margin - excess / 2, edgeOfMap)};
}

}

void SiteExtentSearch::start(OSM::Coordinate coordinate)
{
    m_startCoordinate = coordinate;
    // A box without size: if nothing qualifies, the margin alone makes it 200 m on a side.
    m_extent = {coordinate, coordinate};
    m_siteElementIds.clear();
}

OSM::BoundingBox SiteExtentSearch::neededBoundingBox(const OSM::DataSet &dataSet)
{
    if (m_siteElementIds.empty()) {
        seed(dataSet);
    }
    const OSM::BoundingBox site = grow(dataSet);

    const double lat = m_startCoordinate.latF();
    const double lon = m_startCoordinate.lonF();
    const auto [south, north] = withMargin(site.min.latF(), site.max.latF(), OSM::distance(0, lon, 1, lon), 90);
    // A degree of longitude shrinks towards the poles, so it is measured at the start's latitude.
    const auto [west, east] = withMargin(site.min.lonF(), site.max.lonF(), OSM::distance(lat, 0, lat, 1), 180);
    return {{south, west}, {north, east}};
}

void SiteExtentSearch::seed(const OSM::DataSet &dataSet)
{
    const SiteTags tags(dataSet);
    OSM::BoundingBoxUpdater boxes(dataSet);
    forEachRelationAndWay(dataSet, [&](OSM::Element element) {
        if (!element.boundingBox().isValid()) {
            boxes.update(element);
        }
        if (tags.isStructure(element) || tags.isAreaAt(element, m_startCoordinate)) {
            m_siteElementIds.insert(element.sourceId());
            m_extent = OSM::unite(m_extent, element.boundingBox());
        }
    });
}

OSM::BoundingBox SiteExtentSearch::grow(const OSM::DataSet &dataSet)
{
    const SiteTags tags(dataSet);
    OSM::BoundingBoxUpdater boxes(dataSet);
    OSM::BoundingBox neighbours;
    forEachRelationAndWay(dataSet, [&](OSM::Element element) {
        if (!tags.isStationOrAirport(element) && !tags.isAreaAt(element, m_startCoordinate)) {
            return;
        }
        // Done even where a box exists, unlike in seed(), since later tiles may have added to the
        // element.
        boxes.update(element);
        if (m_siteElementIds.contains(element.sourceId())) {
            m_extent = OSM::unite(m_extent, element.boundingBox());
        } else if (!tags.isAreaAt(element, m_startCoordinate) && intersects(element.boundingBox(), m_extent)) {
            // Kept apart from m_extent, so that an added platform cannot pull in the next one, in
            // this call or a later one.
            neighbours = OSM::unite(neighbours, element.boundingBox());
        }
    });
    return OSM::unite(m_extent, neighbours);
}

}
