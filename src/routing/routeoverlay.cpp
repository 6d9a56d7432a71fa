/*
 * Turns a route and its two end markers into OSM elements that the map can draw. The setters
 * retire the old elements, build new ones with ids and tag keys from the current data set and emit
 * update(), after which forEach() offers what shows on a floor. Map data must be set before a
 * marker or a route, because both draw on its data set.
 */
#include "routeoverlay.h"

using namespace NimborIndoorMap;

namespace NimborIndoorRouting {
namespace {

constexpr auto RoutingKey = "qv:routing";

// An element at level 5 shows on floors 0, 5 and 10.
bool showsOn(int floorLevel, int level)
{
    return floorLevel == level || floorLevel == MapLevel(level).fullLevelBelow()
           || floorLevel == MapLevel(level).fullLevelAbove();
}

}

RouteOverlay::RouteOverlay(QObject *parent)
    : AbstractOverlaySource(parent)
{
}

RouteOverlay::~RouteOverlay() = default;

void RouteOverlay::setMapData(const MapData &mapData)
{
    if (mapData == m_mapData) {
        return;
    }
    // Their tag keys belong to the old map.
    retire(m_start);
    retire(m_end);
    // An empty route asks the data set for no ids or keys, so this works on the old map, or on
    // none.
    setRoute({});

    m_mapData = mapData;
    if (!m_mapData.isEmpty()) {
        m_mapData.dataSet().makeTagKey(RoutingKey);
        Q_EMIT reset();
    }
}

void RouteOverlay::setStart(OSM::Coordinate coordinate, int floorLevel)
{
    setMarker(m_start, coordinate, floorLevel, "start");
}

void RouteOverlay::setEnd(OSM::Coordinate coordinate, int floorLevel)
{
    setMarker(m_end, coordinate, floorLevel, "end");
}

void RouteOverlay::setRoute(const Route &route)
{
    for (Item &way : std::exchange(m_routeWays, {})) {
        retire(way);
    }
    // Moving the vector keeps the nodes at their addresses, so what was found through
    // transientNodes() stays valid until endSwap().
    m_retiredNodeLists.push_back(std::exchange(m_routeNodes, {}));

    const std::span<const RouteStep> steps = route.steps();
    OSM::BoundingBox box;
    for (const RouteStep &step : steps) {
        box = OSM::unite(box, {step.coordinate, step.coordinate});
    }
    // One way for each run on a level. It reaches one step into the runs before and after, so both floors show the
    // stairs.
    for (auto begin = steps.begin(); steps.size() > 1 && begin != steps.end();) {
        // For levels 0, 0, 10, 10 the first run is steps 0 and 1 and its way takes steps 0 to 2;
        // the second is steps 2 and 3 and its way takes 1 to 3.
        const auto end =
            std::find_if(begin, steps.end(), [&](const RouteStep &step) { return step.level != begin->level; });
        addWay({begin == steps.begin() ? begin : begin - 1, end == steps.end() ? end : end + 1}, begin->level, box);
        begin = end;
    }
    // Must wait until the last addWay(), which reads the id of the node it has just appended from
    // the end of the list.
    std::ranges::sort(m_routeNodes, {}, &OSM::Node::id);
    Q_EMIT update();
}

void RouteOverlay::forEach(int floorLevel, const std::function<void(OSM::Element, int)> &func) const
{
    const auto offer = [&](const Item &item) {
        if (item.element && showsOn(floorLevel, item.level)) {
            func(item.element, floorLevel);
        }
    };
    std::ranges::for_each(m_routeWays, offer);
    offer(m_start);
    offer(m_end);
}

void RouteOverlay::endSwap()
{
    m_retiredElements.clear();
    m_retiredNodeLists.clear();
}

void RouteOverlay::setMarker(Item &marker, OSM::Coordinate coordinate, int floorLevel, const char *role)
{
    retire(marker);
    if (coordinate.isValid()) {
        marker = {OSM::UniqueElement(new OSM::Node{m_mapData.dataSet().nextInternalId(), coordinate, tagsFor(role)}),
                  floorLevel};
    }
    Q_EMIT update();
}

void RouteOverlay::addWay(std::span<const RouteStep> steps, int level, OSM::BoundingBox box)
{
    OSM::UniqueElement way(
        new OSM::Way{.id = m_mapData.dataSet().nextInternalId(), .bbox = box, .tags = tagsFor("route")});
    for (const RouteStep &step : steps) {
        // A step that two ways share gets a node in each, with its own id.
        m_routeNodes.push_back({m_mapData.dataSet().nextInternalId(), step.coordinate});
        way.way()->nodes.push_back(m_routeNodes.back().id);
    }
    m_routeWays.push_back({std::move(way), level});
}

std::vector<OSM::Tag> RouteOverlay::tagsFor(const char *role)
{
    return {{m_mapData.dataSet().makeTagKey(RoutingKey), role}};
}

void RouteOverlay::retire(Item &item)
{
    // The item is left empty, and forEach() skips it until it is filled again.
    if (item.element) {
        m_retiredElements.push_back(std::move(item.element));
    }
}

}
