/*
 * Decides whether two partial descriptions mean the same real platform. isSame() goes through
 * identifiers, distance, and contradictions in attributes and elements, and then weighs the
 * evidence in favour, where the first test that can tell gives the answer. Helpers that return an
 * optional leave it empty when the data is not enough, which passes the question on. A
 * PlatformComparison keeps the outlines it has computed, so the elements must not change while it
 * is in use.
 */
#include "platformcomparison_p.h"

#include <nimbor/osm/geometry.h>

#include <algorithm>
#include <array>

namespace NimborIndoorMap {
namespace {

constexpr double MaxStopMetres = 4.5;
constexpr double MaxSectionMetres = 5.0;

struct ModeReach {
    Platform::Mode mode;
    double metres;
};

/**
 * How far apart the stop points, edges and areas of one platform can lie: a little more than the longest platforms,
 * which are some 450 m for trains (an area of three such platforms spans 510 m), 110 m for underground trains and
 * 90 m for trams. Neighbouring stations lie further apart than that.
 */
constexpr auto ReachByMode = std::to_array<ModeReach>({
    {Platform::Subway, 200},
    {Platform::Tram, 150},
    {Platform::Monorail, 150},
    {Platform::Bus, 150},
});
constexpr double RailReachMetres = 600;

// Modes without a row in the table, LightRail and Unknown among them, get the reach for trains.
double reach(Platform::Mode mode)
{
    const auto row = std::ranges::find(ReachByMode, mode, &ModeReach::mode);
    return row == ReachByMode.end() ? RailReachMetres : row->metres;
}

/** Around the stop point, the edge and the area, but not the track, which may run on for kilometres. */
OSM::BoundingBox extent(const Platform &platform)
{
    OSM::BoundingBox box;
    for (const OSM::Element element : {platform.stopPoint(), platform.edge(), platform.area()}) {
        if (!element.isNull()) {
            box = OSM::unite(box, element.boundingBox());
        }
    }
    return box;
}

/** Metres between the nearest points of two boxes; 0 where they overlap. */
double gap(OSM::BoundingBox a, OSM::BoundingBox b)
{
    const auto nearest = [](uint32_t aMin, uint32_t aMax, uint32_t bMin, uint32_t bMax) {
        // Works on one axis. For the ranges 10 to 20 and 25 to 30 it gives 20 and 25; for
        // overlapping ranges it gives the same value twice, so that axis adds nothing to the
        // distance.
        return aMax < bMin ? std::pair(aMax, bMin) : bMax < aMin ? std::pair(aMin, bMax) : std::pair(aMin, aMin);
    };
    const auto [aLat, bLat] = nearest(a.min.latitude, a.max.latitude, b.min.latitude, b.max.latitude);
    const auto [aLon, bLon] = nearest(a.min.longitude, a.max.longitude, b.min.longitude, b.max.longitude);
    return OSM::distance(OSM::Coordinate::fromFixedPoint(aLat, aLon), OSM::Coordinate::fromFixedPoint(bLat, bLon));
}

bool areApart(const Platform &lhs, const Platform &rhs)
{
    const OSM::BoundingBox a = extent(lhs);
    const OSM::BoundingBox b = extent(rhs);
    // Both boxes must be valid, as missing geometry cannot prove a distance. The higher enum value
    // picks the reach: Unknown with Subway uses 200 m, Unknown with Rail 600 m.
    return a.isValid() && b.isValid() && gap(a, b) > reach(std::max(lhs.mode(), rhs.mode()));
}

/** Two identifiers decide by themselves only if both name a platform; different stop areas never meet. */
std::optional<bool> compareIfopts(const QString &lhs, const QString &rhs)
{
    if (lhs.isEmpty() || rhs.isEmpty()) {
        return {};
    }
    if (namesPlatform(lhs) && namesPlatform(rhs)) {
        return lhs == rhs;
    }
    // Compares the first StopAreaParts parts. Equal stop areas prove nothing, since a station can
    // have several platforms, so the result stays open.
    const auto stopArea = [](const QString &ifopt) { return ifopt.section(u':', 0, StopAreaParts - 1); };
    if (stopArea(lhs) != stopArea(rhs)) {
        return false;
    }
    return {};
}

bool areSetAndDifferent(OSM::Element a, OSM::Element b)
{
    return !a.isNull() && !b.isNull() && a != b;
}

bool areSetAndEqual(OSM::Element a, OSM::Element b)
{
    return !a.isNull() && a == b;
}

const OSM::Way *outerWay(OSM::Element element, const OSM::DataSet &dataSet)
{
    if (const OSM::Relation *relation = element.relation()) {
        // A multipolygon is represented by its first outer way. Without one the result is null,
        // and isConnectedWay() then says no.
        const auto outer = std::ranges::find_if(relation->members, [](const OSM::Member &member) {
            return member.type() == OSM::Type::Way && qstrcmp(member.role().name(), "outer") == 0;
        });
        return outer == relation->members.end() ? nullptr : dataSet.way(outer->id);
    }
    return element.way();
}

bool shareSegment(const std::vector<OSM::Id> &a, const std::vector<OSM::Id> &b)
{
    for (std::size_t i = 1; i < a.size(); ++i) {
        // Two rings drawn in the same sense run along a shared side in opposite directions, so
        // both orders count: 4, 5 in one list matches 5, 4 in the other.
        const auto isSameSegment = [&](OSM::Id from, OSM::Id to) {
            return (from == a[i - 1] && to == a[i]) || (from == a[i] && to == a[i - 1]);
        };
        if (std::ranges::adjacent_find(b, isSameSegment) != b.end()) {
            return true;
        }
    }
    return false;
}

/** Lines that meet at an end, or rings that share a side. */
bool isConnectedWay(OSM::Element first, OSM::Element second, const OSM::DataSet &dataSet)
{
    // An element is not connected to itself, so callers must test for equality separately, as
    // sharesTrack does for tracks.
    if (!areSetAndDifferent(first, second)) {
        return false;
    }
    const OSM::Way *a = outerWay(first, dataSet);
    const OSM::Way *b = outerWay(second, dataSet);
    if (!a || !b || a->nodes.empty() || b->nodes.empty() || a->isClosed() != b->isClosed()) {
        return false;
    }
    if (a->isClosed()) {
        // The boxes give a quick way out before shareSegment(), which compares each side of one
        // ring with those of the other.
        const bool areApart = a->bbox.isValid() && b->bbox.isValid() && !OSM::intersects(a->bbox, b->bbox);
        return !areApart && a->nodes.size() >= 3 && b->nodes.size() >= 3 && shareSegment(a->nodes, b->nodes);
    }
    const auto isEndOfB = [b](OSM::Id id) { return id == b->nodes.front() || id == b->nodes.back(); };
    return isEndOfB(a->nodes.front()) || isEndOfB(a->nodes.back());
}

}

bool namesPlatform(const QString &ifopt)
{
    return ifopt.count(u':') >= StopAreaParts;
}

PlatformComparison::PlatformComparison(const OSM::DataSet &dataSet)
    : m_dataSet(dataSet)
{
}

bool PlatformComparison::isSame(const Platform &lhs, const Platform &rhs)
{
    // This overrides everything below: two equal platform identifiers give true even if level or
    // mode differ.
    if (const auto decided = compareIfopts(lhs.m_ifopt, rhs.m_ifopt)) {
        return *decided;
    }
    if (areApart(lhs, rhs)) {
        return false;
    }

    // What rules it out.
    if (differInAttributes(lhs, rhs)) {
        return false;
    }
    const Connections connected = connections(lhs, rhs);
    if (differInElements(lhs, rhs, connected)) {
        return false;
    }
    // An edge that is not drawn along the other side's area speaks against a match, unless edges
    // or areas are joined: the area may then be just one piece of the platform.
    if (!connected.edges && !connected.areas
        && (isEdgeOutsideArea(rhs.m_edge, lhs.m_area) || isEdgeOutsideArea(lhs.m_edge, rhs.m_area))) {
        return false;
    }

    // What speaks for it, the strongest evidence first.
    if (areSetAndEqual(lhs.m_stopPoint, rhs.m_stopPoint) || areSetAndEqual(lhs.m_edge, rhs.m_edge) || connected.edges
        || connected.sharesTrack) {
        return true;
    }
    // At most one side has an edge by now: of two edges, equal or connected ones returned true
    // above, and others were ruled out by differInElements().
    if (const auto isBeside = isStopBeside(&Platform::m_edge, lhs, rhs)) {
        return *isBeside;
    }
    if (connected.areas) {
        return true;
    }
    // Both sides can have the same area here. That alone is not enough, as two tracks can share an
    // island platform, so the distance of a stop point decides if there is one.
    if (const auto isBeside = isStopBeside(&Platform::m_area, lhs, rhs)) {
        return *isBeside;
    }
    // Sections count only if the names are equal or one is missing. Each side's shape is tried
    // with the other's sections; if neither can be measured, connected tracks decide.
    if (lhs.m_name.isEmpty() || rhs.m_name.isEmpty() || lhs.m_name == rhs.m_name) {
        if (const auto areBeside = areSectionsBeside(lhs, rhs.m_sections)) {
            return *areBeside;
        }
        return areSectionsBeside(rhs, lhs.m_sections).value_or(connected.tracks);
    }
    return connected.tracks;
}

const PlatformComparison::Path &PlatformComparison::outline(OSM::Element element)
{
    // try_emplace() inserts an empty path for a new element, which is filled in just below. Later
    // calls with that element return the stored path.
    const auto [it, isNew] = m_outlines.try_emplace(element);
    if (isNew) {
        it->second = element.outerPath(m_dataSet);
    }
    return it->second;
}

bool PlatformComparison::differInAttributes(const Platform &lhs, const Platform &rhs)
{
    // A missing level or mode contradicts nothing. Names do so only if both look like platform
    // numbers: "7" and "8" differ, "7" and "Main hall" do not.
    return (lhs.hasLevel() && rhs.hasLevel() && lhs.m_level != rhs.m_level)
           || (lhs.m_mode != Platform::Unknown && rhs.m_mode != Platform::Unknown && lhs.m_mode != rhs.m_mode)
           || (lhs.m_name != rhs.m_name && Platform::isPlausibleName(lhs.m_name)
               && Platform::isPlausibleName(rhs.m_name));
}

PlatformComparison::Connections PlatformComparison::connections(const Platform &lhs, const Platform &rhs) const
{
    const auto isConnected = [this](OSM::Element a, OSM::Element b) { return isConnectedWay(a, b, m_dataSet); };
    return {
        .edges = isConnected(lhs.m_edge, rhs.m_edge),
        .areas = isConnected(lhs.m_area, rhs.m_area),
        .tracks = std::ranges::find_first_of(lhs.m_track, rhs.m_track, isConnected) != lhs.m_track.end(),
        .sharesTrack = std::ranges::find_first_of(lhs.m_track, rhs.m_track) != lhs.m_track.end(),
    };
}

bool PlatformComparison::differInElements(const Platform &lhs, const Platform &rhs, Connections connected)
{
    // Stop points may differ as long as the tracks are equal or connected. Two different edges or
    // areas must be connected, and two known tracks must share a way or join.
    return (areSetAndDifferent(lhs.m_stopPoint, rhs.m_stopPoint) && lhs.m_track != rhs.m_track && !connected.tracks)
           || (areSetAndDifferent(lhs.m_edge, rhs.m_edge) && !connected.edges)
           || (areSetAndDifferent(lhs.m_area, rhs.m_area) && !connected.areas)
           || (!lhs.m_track.empty() && !rhs.m_track.empty() && !connected.sharesTrack && !connected.tracks);
}

/** An edge belongs to an area if it is drawn along that area's own nodes. */
bool PlatformComparison::isEdgeOutsideArea(OSM::Element edge, OSM::Element area)
{
    if (!edge.way() || area.isNull()) {
        return false;
    }
    const Path &path = outline(area);
    const auto isMissing = [&path](OSM::Id id) { return std::ranges::find(path, id, &OSM::Node::id) == path.end(); };
    return path.empty() || std::ranges::any_of(edge.way()->nodes, isMissing);
}

/** Nothing unless one platform has that part and the other a stop point. */
std::optional<bool> PlatformComparison::isStopBeside(OSM::Element Platform::*part, const Platform &lhs,
                                                     const Platform &rhs)
{
    // The first pairing that has both the part and a stop point gives the answer; the other is not
    // tried after that.
    for (const auto &[shaped, stopping] : {std::pair(&lhs, &rhs), std::pair(&rhs, &lhs)}) {
        if (!(shaped->*part).isNull() && !stopping->m_stopPoint.isNull()) {
            // position() is the stop point here, since that takes precedence over the area.
            return OSM::distance(outline(shaped->*part), stopping->position()) < MaxStopMetres;
        }
    }
    return {};
}

/** Nothing without sections, or if the platform has no shape. */
std::optional<bool> PlatformComparison::areSectionsBeside(const Platform &platform,
                                                          const std::vector<PlatformSection> &sections)
{
    const OSM::Element shape = platform.m_edge.isNull() ? platform.m_area : platform.m_edge;
    if (sections.empty() || (shape.isNull() && platform.m_track.empty())) {
        return {};
    }
    Path track;
    if (shape.isNull()) {
        OSM::assemblePath(m_dataSet, platform.m_track, track);
    }
    const Path &path = shape.isNull() ? track : outline(shape);
    // One section too far away is enough for false: with distances of 1 m and 6 m, the second
    // breaks the 5 m limit.
    return std::ranges::all_of(sections, [&path](const PlatformSection &section) {
        return OSM::distance(path, section.position().center()) < MaxSectionMetres;
    });
}

}
