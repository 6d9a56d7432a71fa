/*
 * Measures great-circle distances and joins ways into rings by their shared end nodes. Both kinds
 * of assembly give their ways to UnusedWays, which hands each one out once, while appendRing picks
 * the next way by the id where the ring currently ends. appendNodes turns the ids into nodes along
 * the way. The distance to a path relies on the resulting order, in which a repeated first id
 * marks the end of a ring.
 */
#include "geometry.h"

#include <QtMath>

#include <cmath>
#include <limits>
#include <set>

namespace OSM {

namespace {

constexpr double EarthDiameter = 12'742'000.0;

double square(double value)
{
    return value * value;
}

/** Finds the nearest point in the flat plane of degrees, which is cheap and close enough within a building. */
double distanceToSegment(Coordinate a, Coordinate b, Coordinate point)
{
    const double deltaLat = b.latF() - a.latF();
    const double deltaLon = b.lonF() - a.lonF();
    const double lengthSquared = square(deltaLat) + square(deltaLon);
    // Equal end points, as at the joint of two ways, would lead to a division by zero below.
    if (lengthSquared == 0.0) {
        return distance(a, point);
    }
    const double along = ((point.latF() - a.latF()) * deltaLat + (point.lonF() - a.lonF()) * deltaLon) / lengthSquared;
    // Keeps the nearest point on the segment. From longitude 0 to 2 at latitude 0, a point at
    // longitude 3 gives 3 * 2 / 4 = 1.5, which becomes 1, the far end.
    const double t = std::clamp(along, 0.0, 1.0);
    return distance(Coordinate(a.latF() + t * deltaLat, a.lonF() + t * deltaLon), point);
}

/** The ways that no ring has used yet, found by their end nodes. */
class UnusedWays
{
public:
    explicit UnusedWays(std::vector<const Way *> &&ways)
        : m_ways(std::move(ways))
    {
        // An empty way has no end nodes to read. It has to go before the loop, because m_ends
        // stores indexes that must not shift later.
        std::erase_if(m_ways, [](const Way *way) { return way->nodes.empty(); });
        for (std::size_t index = 0; index < m_ways.size(); ++index) {
            m_ends.emplace(m_ways[index]->nodes.front(), index);
            m_ends.emplace(m_ways[index]->nodes.back(), index);
        }
    }

    const Way *takeFirst()
    {
        // Taken ways leave a null behind and never return, so the search can go on from where it
        // last stopped.
        while (m_first < m_ways.size() && !m_ways[m_first]) {
            ++m_first;
        }
        return m_first < m_ways.size() ? take(m_first) : nullptr;
    }

    const Way *takeFirstEndingAt(Id nodeId)
    {
        // Index 0 sorts before any other, so this finds the lowest index at the node. With (7, 2)
        // and (7, 5) stored, node 7 yields way 2.
        const auto it = m_ends.lower_bound({nodeId, 0});
        return it != m_ends.end() && it->first == nodeId ? take(it->second) : nullptr;
    }

private:
    const Way *take(std::size_t index)
    {
        // The slot stays, to keep the other indexes valid. Both ends must leave m_ends, or the way
        // would be found again through its other end and be null. For a closed way they are one
        // entry, and the second erase does nothing.
        const Way *way = std::exchange(m_ways[index], nullptr);
        m_ends.erase({way->nodes.front(), index});
        m_ends.erase({way->nodes.back(), index});
        return way;
    }

    std::vector<const Way *> m_ways;
    std::set<std::pair<Id, std::size_t>> m_ends; ///< End node and index into m_ways.
    std::size_t m_first = 0;
};

/** Follows @p way and the ways that continue it, until the ring closes or none fits. */
void appendRing(const DataSet &dataSet, const Way *way, UnusedWays &unused, std::vector<const Node *> &path)
{
    const Id start = way->nodes.front();
    // The end is tracked by way ids and not by the path, which may lack nodes. As it begins at the
    // first node, the first way is always taken forwards, and a closed one ends the loop at once.
    for (Id end = start; way; way = end == start ? nullptr : unused.takeFirstEndingAt(end)) {
        const auto joint = std::ssize(path);
        appendNodes(dataSet, *way, path);
        if (way->nodes.front() == end) {
            end = way->nodes.back();
        } else {
            // Turns only the nodes just added. After 1-2-3, a way 5-4-3 is appended as 5, 4, 3 and
            // becomes 3, 4, 5, so the ring now ends at 5.
            std::reverse(path.begin() + joint, path.end());
            end = way->nodes.front();
        }
    }
}

}

double distance(double lat1, double lon1, double lat2, double lon2)
{
    const double haversine = square(std::sin(qDegreesToRadians(lat1 - lat2) / 2))
                             + std::cos(qDegreesToRadians(lat1)) * std::cos(qDegreesToRadians(lat2))
                                   * square(std::sin(qDegreesToRadians(lon1 - lon2) / 2));
    // Rounding can leave the range at the antipode.
    const double a = std::clamp(haversine, 0.0, 1.0);
    // The arc tangent gives half the central angle, hence the diameter and not the radius. At the
    // antipode a is 1, and pi / 2 times the diameter is about 20,015 km.
    return std::atan2(std::sqrt(a), std::sqrt(1.0 - a)) * EarthDiameter;
}

double distance(Coordinate a, Coordinate b)
{
    return distance(a.latF(), a.lonF(), b.latF(), b.lonF());
}

double distance(const std::vector<const Node *> &path, Coordinate coordinate)
{
    // A single node has no segment, so the loop below would not run.
    if (path.size() == 1) {
        return distance(path.front()->coordinate, coordinate);
    }
    double nearest = std::numeric_limits<double>::max();
    std::size_t ringStart = 0;
    for (std::size_t i = 1; i < path.size(); ++i) {
        nearest = std::min(nearest, distanceToSegment(path[i - 1]->coordinate, path[i]->coordinate, coordinate));
        // Skips the gap between two rings, which is no real segment. If a ring closes at index 3,
        // the next starts at 4, and the loop's own increment makes 4 to 5 the next segment
        // measured.
        if (path[i]->id == path[ringStart]->id) {
            ringStart = ++i;
        }
    }
    return nearest;
}

void appendNodes(const DataSet &dataSet, const Way &way, std::vector<const Node *> &path)
{
    for (const Id id : way.nodes) {
        if (const Node *node = dataSet.node(id)) {
            path.push_back(node);
        }
    }
}

void assemblePath(const DataSet &dataSet, std::vector<const Way *> &&ways, std::vector<const Node *> &path)
{
    for (UnusedWays unused(std::move(ways)); const Way *way = unused.takeFirst();) {
        appendRing(dataSet, way, unused, path);
    }
}

void assemblePath(const DataSet &dataSet, const std::vector<Element> &elements, std::vector<const Node *> &path)
{
    std::vector<const Way *> ways;
    for (const Element element : elements) {
        if (element.way()) {
            ways.push_back(element.way());
        }
    }
    assemblePath(dataSet, std::move(ways), path);
}

std::vector<std::vector<const Node *>> assembleRings(const DataSet &dataSet, const Relation &relation,
                                                     std::string_view role)
{
    const MemberRole wanted = dataSet.role(role);
    std::vector<std::vector<const Node *>> rings;
    std::vector<const Way *> openWays;
    std::set<const Way *> seen;
    for (const Member &member : relation.members) {
        const Way *way = !wanted.isNull() && member.role() == wanted ? findMember(dataSet, member).way() : nullptr;
        // A way listed twice would count as its own continuation: 1-2 followed by its copy leads
        // back to 1 and looks like a closed ring.
        if (!way || !seen.insert(way).second) {
            continue;
        }
        // Closed ways are rings already and come first in the result, before those joined from
        // open ways.
        if (way->isClosed()) {
            appendNodes(dataSet, *way, rings.emplace_back());
        } else {
            openWays.push_back(way);
        }
    }
    for (UnusedWays unused(std::move(openWays)); const Way *way = unused.takeFirst();) {
        appendRing(dataSet, way, unused, rings.emplace_back());
    }
    return rings;
}

}
