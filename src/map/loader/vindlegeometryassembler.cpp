/*
 * Merges tiles one at a time into the data set given to setDataSet(), which must be called first.
 * merge() takes nodes, then ways, then relations, since each step fills the id map with which the
 * next renames its references. Way fragments that do not touch the way with their source id wait
 * in m_pendingWays and are tried again after later tiles. finalize() belongs after the last tile:
 * it releases what still waits and corrects relations that name a fragment joined late.
 */
#include "vindlegeometryassembler_p.h"

#include "wayjoining_p.h"

#include <nimbor/map/logging_p.h>

#include <algorithm>
#include <map>

namespace NimborIndoorMap {
namespace {

OSM::Id remapped(const std::unordered_map<OSM::Id, OSM::Id> &idMap, OSM::Id id)
{
    // A positive id means the same element in different tiles, so only zero and negative ids are
    // looked up.
    const auto it = id > 0 ? idMap.end() : idMap.find(id);
    return it == idMap.end() ? id : it->second;
}

/** Several fragments of a way may be members, which must not make the whole way a member several times. */
template<typename Remap>
void remapMembers(std::vector<OSM::Member> &members, Remap remap)
{
    for (auto it = members.begin(); it != members.end();) {
        // Members -5 and -6 that both map to way 70 leave one member 70. The test against *it
        // matters, because an unchanged member would find itself in the list and be erased.
        const OSM::Member renamed(it->id > 0 ? it->id : remap(*it), it->type(), it->role());
        if (renamed != *it && std::ranges::find(members, renamed) != members.end()) {
            it = members.erase(it);
        } else {
            *it++ = renamed;
        }
    }
}

/** The elements that one tile adds to a list of the data set. Inserting each at once would shift the list each time. */
template<typename T>
class Additions
{
public:
    explicit Additions(std::vector<T> &list)
        : m_list(list)
    {
    }

    [[nodiscard]] T *find(OSM::Id id)
    {
        // Looks among the uncommitted elements too, so a fragment finds another one from its own
        // tile. The pointer holds until commit(), which moves the elements.
        const auto it = m_added.find(id);
        return it != m_added.end() ? &it->second : OSM::findById(m_list, id);
    }

    /** An element that already has the id wins. */
    void add(T &&element)
    {
        if (!OSM::findById(m_list, element.id)) {
            m_added.try_emplace(element.id, std::move(element));
        }
    }

    void commit()
    {
        // Kept as an index, because push_back() may reallocate the list and invalidate iterators.
        const auto oldSize = std::ssize(m_list);
        for (auto &entry : m_added) {
            m_list.push_back(std::move(entry.second));
        }
        m_added.clear();
        // Merging needs both parts sorted. The map hands out its elements by ascending id, so 3, 9
        // followed by 5, 7 becomes 3, 5, 7, 9.
        std::ranges::inplace_merge(m_list, m_list.begin() + oldSize, {}, &T::id);
    }

private:
    std::vector<T> &m_list;
    std::map<OSM::Id, T> m_added;
};

}

// Starts at -4294967296. Being static, it is shared by the assemblers and goes on counting when
// setDataSet() resets one.
OSM::Id VindleGeometryAssembler::s_nextInternalId = -(OSM::Id(1) << 32);

void VindleGeometryAssembler::setDataSet(OSM::DataSet *dataSet)
{
    *this = {};
    // Set after the reset, which drops the pending fragments, reserved ids and late joins of an
    // earlier load.
    m_dataSet = dataSet;
    m_qvOidKey = dataSet->makeTagKey("qv:oid");
    m_typeKey = dataSet->makeTagKey("type");
}

void VindleGeometryAssembler::merge(OSM::DataSetMergeBuffer *buffer)
{
    // Synthetic ids are reused by the next tile for other elements, so a stale entry would
    // redirect a reference to the wrong one.
    m_nodeIdMap.clear();
    m_wayIdMap.clear();
    m_relationIdMap.clear();

    mergeNodes(buffer->nodes);
    if (!buffer->ways.empty()) {
        remapWayNodes(buffer->ways);
        // Comes after the renaming of way nodes, because fragments are compared by node positions,
        // looked up in the data set under the final ids.
        deduplicateWays(buffer->ways);
        mergeWays(buffer->ways);
        retryPendingWays();
    }
    mergeRelations(buffer->relations);
    buffer->clear();
}

void VindleGeometryAssembler::finalize()
{
    Additions ways(m_dataSet->ways);
    for (Fragment &fragment : m_pendingWays) {
        // mergeWays() took this tag off, so it is put back for a fragment that remains a way of
        // its own.
        OSM::setTagValue(fragment.way.tags, m_qvOidKey, QByteArray::number(qlonglong(fragment.sourceId)));
        ways.add(std::move(fragment.way));
    }
    ways.commit();
    m_pendingWays.clear();

    // A relation may have been stored while a fragment was waiting. If fragment -4 of way 70 was
    // joined later, its member -4 becomes 70 here, or goes if 70 is a member already.
    for (OSM::Relation &relation : m_dataSet->relations) {
        remapMembers(relation.members, [this](const OSM::Member &member) {
            return member.type() == OSM::Type::Way ? remapped(m_lateJoins, member.id) : member.id;
        });
    }
}

void VindleGeometryAssembler::mergeNodes(std::vector<OSM::Node> &nodes)
{
    for (OSM::Node &node : nodes) {
        // This tile's nodes are added only after the loop, so a hit here is a node from an earlier
        // tile.
        if (node.id < 0 && m_dataSet->node(node.id)) {
            m_nodeIdMap[node.id] = s_nextInternalId;
            node.id = s_nextInternalId++;
        }
    }
    if (!nodes.empty()) {
        m_dataSet->addElements({.nodes = std::move(nodes)});
    }
}

void VindleGeometryAssembler::remapWayNodes(std::vector<OSM::Way> &ways) const
{
    for (OSM::Way &way : ways) {
        for (OSM::Id &id : way.nodes) {
            id = remapped(m_nodeIdMap, id);
        }
    }
}

void VindleGeometryAssembler::deduplicateWays(std::vector<OSM::Way> &ways)
{
    std::vector<OSM::Way> kept;
    kept.reserve(ways.size());
    std::unordered_map<OSM::Id, std::vector<std::size_t>> keptBySource;
    for (OSM::Way &way : ways) {
        if (const OSM::Id source = way.id > 0 ? 0 : sourceId(way.tags)) {
            auto &earlier = keptBySource[source];
            // A copy left in place would be joined to its twin at the cut node they share and run
            // back over it: 5, -1 joined with 5, -1 gives 5, 5.
            if (std::ranges::any_of(earlier, [&](std::size_t i) { return isSameFragment(*m_dataSet, kept[i], way); })) {
                qCDebug(ReassemblyLog) << "removing duplicate way:" << way.id << way.url();
                // Relations may name the dropped copy, so its id leads to the whole way.
                m_wayIdMap[way.id] = source;
                continue;
            }
            // Recorded before the way is moved, when the size of the list is still the index that
            // the way will get.
            earlier.push_back(kept.size());
        }
        kept.push_back(std::move(way));
    }
    ways = std::move(kept);
}

void VindleGeometryAssembler::mergeWays(std::vector<OSM::Way> &ways)
{
    Additions additions(m_dataSet->ways);
    for (OSM::Way &way : ways) {
        // A way without nodes does not count as a fragment, since an empty node list is the sign
        // that a fragment has been joined.
        const OSM::Id source = way.id > 0 || way.nodes.empty() ? 0 : sourceId(way.tags);
        if (source == 0) {
            makeIdUnique(way);
            additions.add(std::move(way));
            continue;
        }

        OSM::removeTag(way.tags, m_qvOidKey);
        // Holds if the fragment is joined or becomes the whole. If it has to wait, makeIdUnique()
        // replaces the entry with the fragment's own id.
        m_wayIdMap[way.id] = source;
        OSM::Way *existing = additions.find(source);
        if (!existing) {
            way.id = source;
            additions.add(std::move(way));
            continue;
        }
        mergeWay(*m_dataSet, *existing, way);
        // The nodes left over may be those of the existing way: when a line meets an area,
        // mergeWay() swaps them and the line has to wait.
        if (!way.nodes.empty()) {
            makeIdUnique(way);
            m_pendingWays.push_back({std::move(way), source});
        }
    }
    // Has to precede retryPendingWays(), which looks up the source ways in the data set itself.
    additions.commit();
}

void VindleGeometryAssembler::retryPendingWays()
{
    // Each join may bring a way within reach of another of its fragments.
    do {
        // With 3-4 and 2-3 waiting and the way reaching 2, the first round joins 2-3 and the
        // second 3-4. A round without a join ends the loop.
        for (Fragment &fragment : m_pendingWays) {
            // The lookup finds a way, because a fragment is queued only once a way with its source
            // id exists.
            mergeWay(*m_dataSet, *m_dataSet->way(fragment.sourceId), fragment.way);
            if (fragment.way.nodes.empty()) {
                m_lateJoins[fragment.way.id] = fragment.sourceId;
            }
        }
    } while (std::erase_if(m_pendingWays, [](const Fragment &fragment) { return fragment.way.nodes.empty(); }) > 0);
}

void VindleGeometryAssembler::mergeRelations(std::vector<OSM::Relation> &relations)
{
    // All ids are settled first, since a relation may name one that comes later in the tile.
    std::vector<bool> isFragment;
    for (OSM::Relation &relation : relations) {
        const OSM::Id source = sourceId(relation.tags);
        // Remembered here, as the tag that tells a fragment is removed next.
        isFragment.push_back(source != 0);
        if (source != 0) {
            OSM::removeTag(relation.tags, m_qvOidKey);
            m_relationIdMap[relation.id] = source;
            relation.id = source;
        } else if (relation.id <= 0 && m_dataSet->relation(relation.id)) {
            // Under its old id the relation would be taken below for the one from an earlier tile
            // and left out.
            m_relationIdMap[relation.id] = s_nextInternalId;
            relation.id = s_nextInternalId++;
        }
    }

    Additions additions(m_dataSet->relations);
    for (std::size_t i = 0; i < relations.size(); ++i) {
        OSM::Relation &relation = relations[i];
        // Members get their final ids before relations are merged, so that mergeRelation()
        // recognises a member that both fragments have.
        remapMembers(relation.members, [this](const OSM::Member &member) {
            const bool isWay = member.type() == OSM::Type::Way;
            const bool isNode = member.type() == OSM::Type::Node;
            return remapped(isWay ? m_wayIdMap : isNode ? m_nodeIdMap : m_relationIdMap, member.id);
        });
        OSM::Relation *existing = additions.find(relation.id);
        if (!existing) {
            additions.add(std::move(relation));
        } else if (isFragment[i]) {
            // A relation that is no fragment but whose id is taken is left out, and the first copy
            // stays.
            mergeRelation(*existing, relation);
        }
    }
    additions.commit();
}

void VindleGeometryAssembler::mergeRelation(OSM::Relation &existing, const OSM::Relation &fragment)
{
    for (const OSM::Member &member : fragment.members) {
        if (std::ranges::find(existing.members, member) == existing.members.end()) {
            existing.members.push_back(member);
        }
    }
    const OSM::Tag *type = OSM::findTag(existing.tags, m_typeKey);
    if (type && type->value == "multipolygon") {
        mergeRings(existing);
    }
}

void VindleGeometryAssembler::mergeRings(OSM::Relation &multipolygon)
{
    const OSM::MemberRole outer = m_dataSet->role("outer");
    const OSM::MemberRole inner = m_dataSet->role("inner");
    const auto syntheticRing = [&](const OSM::Member &member) -> OSM::Way * {
        // Rings with a positive id are left alone. The way lookup can also fail, since a waiting
        // fragment is not in the data set yet.
        if (member.id > 0 || member.type() != OSM::Type::Way || (member.role() != outer && member.role() != inner)) {
            return nullptr;
        }
        OSM::Way *way = m_dataSet->way(member.id);
        return way && way->isClosed() ? way : nullptr;
    };

    auto &members = multipolygon.members;
    for (std::size_t first = 0; first < members.size(); ++first) {
        OSM::Way *ring = syntheticRing(members[first]);
        // The ring is checked again in each round because mergeArea() rewrites its nodes.
        for (std::size_t later = first + 1; ring && ring->isClosed() && later < members.size(); ++later) {
            OSM::Way *other = syntheticRing(members[later]);
            // The same way may be listed twice and must not be joined to itself, nor may an inner
            // ring be joined to an outer one.
            if (!other || other == ring || members[later].role() != members[first].role()) {
                continue;
            }
            mergeArea(*m_dataSet, *ring, *other);
            if (other->nodes.empty()) {
                // If the second of three rings touches only the third, the first takes the third
                // and, after the restart, the second. The loop's increment resumes right after the
                // first.
                members.erase(members.begin() + std::ptrdiff_t(later));
                later = first; // The grown ring may now touch one that it missed before.
            }
        }
    }
}

OSM::Id VindleGeometryAssembler::sourceId(const std::vector<OSM::Tag> &tags) const
{
    const OSM::Tag *tag = OSM::findTag(tags, m_qvOidKey);
    // Text that is no number gives 0, and negative numbers are raised to 0, so "12" gives 12 while
    // "abc" and "-7" count as no source.
    return tag ? std::max<OSM::Id>(tag->value.toLongLong(), 0) : 0;
}

void VindleGeometryAssembler::makeIdUnique(OSM::Way &way)
{
    if (way.id > 0) {
        return;
    }
    const OSM::Id idInTile = way.id;
    // Checked against a set of its own, since waiting fragments are not in the data set. An id
    // stays reserved after its fragment is joined, because relations may name it until finalize().
    while (!m_syntheticWayIds.insert(way.id).second) {
        way.id = s_nextInternalId++;
    }
    // Written even if the id did not change, to replace the source id that mergeWays() entered for
    // a fragment that now waits.
    m_wayIdMap[idInTile] = way.id;
}

}
