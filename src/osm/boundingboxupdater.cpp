/*
 * Fills the cached boxes of ways and relations from the bottom up: a way unites the positions of
 * its nodes, a relation the boxes of its members. The visited set is shared by all calls on one
 * updater, so a relation reached again contributes the box it has by then instead of being
 * descended into once more.
 */
#include "boundingboxupdater.h"

namespace OSM {

BoundingBoxUpdater::BoundingBoxUpdater(const DataSet &dataSet)
    : m_dataSet(dataSet)
{
}

void BoundingBoxUpdater::update(Element element)
{
    if (element.way()) {
        updateWay(*element.way());
    } else if (element.relation() && m_visited.insert(element).second) {
        updateRelation(*element.relation());
    }
}

void BoundingBoxUpdater::updateWay(const Way &way) const
{
    // Nodes that are absent or have no valid position are skipped, so a way without usable nodes
    // ends with an invalid box.
    BoundingBox box;
    for (const Id id : way.nodes) {
        if (const Node *node = m_dataSet.node(id); node && node->coordinate.isValid()) {
            box = unite(box, {node->coordinate, node->coordinate});
        }
    }
    way.bbox = box;
}

void BoundingBoxUpdater::updateRelation(const Relation &relation)
{
    // A stack of our own: files can nest relations deeper than the call stack reaches.
    struct Frame {
        const Relation *relation;
        std::size_t nextMember = 0;
    };
    relation.bbox = {};
    std::vector<Frame> stack{{&relation}};

    while (!stack.empty()) {
        Frame &frame = stack.back();
        if (frame.nextMember == frame.relation->members.size()) {
            stack.pop_back();
            continue;
        }
        const Element member = findMember(m_dataSet, frame.relation->members[frame.nextMember]);
        if (member.relation() && m_visited.insert(member).second) {
            // This frame comes back to the same member once its box is known.
            member.relation()->bbox = {};
            // The push may move the frames in memory, so the reference to the current one must not
            // be used after it; the loop fetches it again.
            stack.push_back({member.relation()});
            continue;
        }
        if (member.way() && m_visited.insert(member).second) {
            updateWay(*member.way());
        }
        frame.relation->bbox = unite(frame.relation->bbox, member.boundingBox());
        ++frame.nextMember;
    }
}

}
