#pragma once

#include "route.h"

#include <nimbor/map/content/overlaysource.h>
#include <nimbor/map/loader/mapdata.h>
#include <nimbor/routing/export.h>

#include <span>

namespace NimborIndoorRouting {

/**
 * Shows a route and its two ends on the map, as elements whose "qv:routing" tag is "route", "start" or "end".
 * Levels are in tenths of a floor. Replaced elements live until the next endSwap().
 */
class NIMBORINDOORROUTING_EXPORT RouteOverlay : public NimborIndoorMap::AbstractOverlaySource
{
    Q_OBJECT
public:
    explicit RouteOverlay(QObject *parent = nullptr);
    ~RouteOverlay() override;

    /** Another map clears the markers and the route. */
    void setMapData(const NimborIndoorMap::MapData &mapData);
    /** An invalid coordinate removes the marker. */
    void setStart(OSM::Coordinate coordinate, int floorLevel);
    void setEnd(OSM::Coordinate coordinate, int floorLevel);
    void setRoute(const Route &route);

    /** What is on a half level shows on the floors above and below it, as the map's own elements do. */
    void forEach(int floorLevel, const std::function<void(OSM::Element, int)> &func) const override;
    void endSwap() override;
    [[nodiscard]] const std::vector<OSM::Node> *transientNodes() const override { return &m_routeNodes; }

private:
    struct Item {
        OSM::UniqueElement element;
        int level = 0;
    };

    void setMarker(Item &marker, OSM::Coordinate coordinate, int floorLevel, const char *role);
    void addWay(std::span<const RouteStep> steps, int level, OSM::BoundingBox box);
    [[nodiscard]] std::vector<OSM::Tag> tagsFor(const char *role);
    void retire(Item &item);

    NimborIndoorMap::MapData m_mapData;
    Item m_start;
    Item m_end;
    std::vector<Item> m_routeWays;
    std::vector<OSM::Node> m_routeNodes;
    std::vector<OSM::UniqueElement> m_retiredElements;
    std::vector<std::vector<OSM::Node>> m_retiredNodeLists;
};

}
