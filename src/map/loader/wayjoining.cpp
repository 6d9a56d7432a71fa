#include "wayjoining_p.h"

#include <nimbor/map/logging_p.h>

#include <algorithm>
#include <functional>

namespace NimborIndoorMap {
namespace {

/** Invalid for anything but a cut node. */
OSM::Coordinate cutPosition(const OSM::DataSet &dataSet, OSM::Id id)
{
    if (id >= 0) {
        return {};
    }
    const OSM::Node *node = dataSet.node(id);
    if (!node) {
        qCDebug(ReassemblyLog) << "could not find node" << id;
        return {};
    }
    return node->coordinate;
}

bool isNear(OSM::Coordinate a, OSM::Coordinate b)
{
    constexpr int64_t Tolerance = 2; // Each tile rounds the position of the cut for itself.
    return a.isValid() && b.isValid() && std::abs(int64_t(a.latitude) - b.latitude) <= Tolerance
           && std::abs(int64_t(a.longitude) - b.longitude) <= Tolerance;
}

void mergeLine(const OSM::DataSet &dataSet, std::vector<OSM::Id> &line, std::vector<OSM::Id> &fragment)
{
    if (line.empty() || fragment.empty()) {
        return;
    }
    const OSM::Node *ends[] = {dataSet.node(line.front()), dataSet.node(line.back()), dataSet.node(fragment.front()),
                               dataSet.node(fragment.back())};
    if (std::ranges::count(ends, nullptr) > 0) {
        qDebug() << "failed to find way nodes!?" << ends[0] << ends[1] << ends[2] << ends[3];
        return;
    }

    const auto meet = [](const OSM::Node *a, const OSM::Node *b) {
        return a->id < 0 && b->id < 0 && isNear(a->coordinate, b->coordinate);
    };
    const auto append = [&](auto first, auto last) {
        line.pop_back();
        line.insert(line.end(), first + 1, last);
    };
    const auto prepend = [&](auto first, auto last) { line.insert(line.erase(line.begin()), first, last - 1); };

    const auto [lineFirst, lineLast, fragmentFirst, fragmentLast] = ends;
    if (meet(lineLast, fragmentFirst)) {
        append(fragment.begin(), fragment.end());
    } else if (meet(lineLast, fragmentLast)) {
        append(fragment.rbegin(), fragment.rend());
    } else if (meet(lineFirst, fragmentLast)) {
        prepend(fragment.begin(), fragment.end());
    } else if (meet(lineFirst, fragmentFirst)) {
        prepend(fragment.rbegin(), fragment.rend());
    } else {
        return;
    }
    fragment.clear();
}

/** The nodes of a ring that a walk along it has not taken yet, and where that walk stands. */
class RingWalk
{
public:
    RingWalk(const OSM::DataSet &dataSet, const OSM::Way &ring)
    {
        m_vertices.reserve(ring.nodes.size());
        std::for_each(ring.nodes.begin(), ring.nodes.end() - 1, [&](OSM::Id id) {
            m_vertices.push_back({id, cutPosition(dataSet, id)});
        });
    }

    /**
     * Takes nodes up to the next cut node that @p other has too. Both rings lose that node, and stand behind it
     * afterwards. False if there is none, and then nothing changes.
     */
    bool crossOver(RingWalk &other, std::vector<OSM::Id> &outline)
    {
        const auto crossing = std::ranges::find_if(
            m_vertices, [&other](const Vertex &vertex) { return other.find(vertex.cut) != other.m_vertices.end(); });
        if (crossing == m_vertices.end()) {
            return false;
        }
        std::rotate(other.m_vertices.begin(), other.find(crossing->cut), other.m_vertices.end());
        other.m_vertices.erase(other.m_vertices.begin());
        std::transform(m_vertices.begin(), crossing, std::back_inserter(outline), std::mem_fn(&Vertex::id));
        m_vertices.erase(m_vertices.begin(), crossing + 1);
        return true;
    }

    void takeRest(std::vector<OSM::Id> &outline)
    {
        std::ranges::transform(m_vertices, std::back_inserter(outline), &Vertex::id);
        m_vertices.clear();
    }

private:
    struct Vertex {
        OSM::Id id;
        OSM::Coordinate cut;
    };

    [[nodiscard]] std::vector<Vertex>::iterator find(OSM::Coordinate cut)
    {
        if (!cut.isValid()) {
            return m_vertices.end();
        }
        return std::ranges::find_if(m_vertices, [cut](const Vertex &vertex) { return isNear(vertex.cut, cut); });
    }

    std::vector<Vertex> m_vertices; ///< Beginning where the walk stands.
};

bool isPolygon(const OSM::Way &way)
{
    return way.nodes.size() >= 3 && way.isClosed();
}

}

bool isSameFragment(const OSM::DataSet &dataSet, const OSM::Way &a, const OSM::Way &b)
{
    // Positions count too: a way that cuts across a tile twice leaves two fragments of nothing but cut nodes.
    return std::ranges::equal(a.nodes, b.nodes, [&dataSet](OSM::Id first, OSM::Id second) {
        return first == second || isNear(cutPosition(dataSet, first), cutPosition(dataSet, second));
    });
}

void mergeWay(const OSM::DataSet &dataSet, OSM::Way &existing, OSM::Way &fragment)
{
    if (existing.isClosed() && fragment.isClosed()) {
        mergeArea(dataSet, existing, fragment);
    } else if (fragment.isClosed()) {
        // Of a way that came both as a line and as an area, the area gets the id.
        std::swap(existing.nodes, fragment.nodes);
        std::swap(existing.tags, fragment.tags);
        std::swap(existing.bbox, fragment.bbox);
    } else if (!existing.isClosed()) {
        mergeLine(dataSet, existing.nodes, fragment.nodes);
    }
}

void mergeArea(const OSM::DataSet &dataSet, OSM::Way &existing, OSM::Way &fragment)
{
    if (!isPolygon(existing) || !isPolygon(fragment)) {
        qCWarning(ReassemblyLog) << "got invalid polygons!" << existing.url() << existing.nodes.size()
                                 << existing.isClosed() << fragment.url() << fragment.nodes.size()
                                 << fragment.isClosed();
        if (!isPolygon(existing)) {
            existing.nodes = std::move(fragment.nodes);
        }
        fragment.nodes.clear();
        return;
    }

    // The outline follows one ring up to the cut, then the other one up to the next cut, and so on.
    RingWalk current(dataSet, existing);
    RingWalk other(dataSet, fragment);
    std::vector<OSM::Id> outline;
    if (!current.crossOver(other, outline)) {
        return;
    }
    do {
        std::swap(current, other);
    } while (current.crossOver(other, outline));
    current.takeRest(outline);
    other.takeRest(outline);

    if (!outline.empty()) {
        outline.push_back(outline.front());
    }
    existing.nodes = std::move(outline);
    fragment.nodes.clear();
}

}
