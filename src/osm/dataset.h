#pragma once

#include "datatypes.h"

#include <string_view>
#include <vector>

namespace OSM {

/** Elements in the order they were read: unsorted, and possibly with repeated ids. */
struct NIMBOR_EXPORT DataSetMergeBuffer {
    void clear();

    std::vector<Node> nodes;
    std::vector<Way> ways;
    std::vector<Relation> relations;
};

/**
 * Owns the elements of one map, and the tag keys and roles that they use.
 *
 * The three lists are sorted by id and searched by bisection; whoever changes one directly restores that order.
 * Adding an element may move the others, so pointers and Element handles last only until the next change. Key and role
 * handles last as long as the data set. Use a data set from one thread at a time.
 */
class NIMBOR_EXPORT DataSet
{
public:
    DataSet();
    DataSet(DataSet &&other) noexcept;
    DataSet &operator=(DataSet &&other) noexcept;
    ~DataSet();

    /** Interns @p key if it is new. */
    TagKey makeTagKey(std::string_view key, StringMemory memory = StringMemory::Transient);
    /** The null handle if @p key was never interned, in which case no element has it. */
    [[nodiscard]] TagKey tagKey(std::string_view key) const;
    MemberRole makeRole(std::string_view role, StringMemory memory = StringMemory::Transient);
    [[nodiscard]] MemberRole role(std::string_view role) const;

    /** Null if absent. Looks in transientNodes too. */
    [[nodiscard]] const Node *node(Id id) const;
    [[nodiscard]] const Way *way(Id id) const;
    [[nodiscard]] Way *way(Id id);
    [[nodiscard]] const Relation *relation(Id id) const;

    /** The first element added under an id wins; a later one is left untouched. Cheap only in ascending id order. */
    void addNode(Node &&node);
    void addWay(Way &&way);
    void addRelation(Relation &&relation);
    /** Like adding each element in turn, but cheap in any order. Empties @p buffer. */
    void addElements(DataSetMergeBuffer &&buffer);

    /** A negative id that this process has not handed out before and that no element of this data set has. */
    [[nodiscard]] Id nextInternalId() const;

    std::vector<Node> nodes;
    std::vector<Way> ways;
    std::vector<Relation> relations;
    /** Further nodes, sorted by id and not owned, that an overlay lends while its ways are resolved. */
    const std::vector<Node> *transientNodes = nullptr;

private:
    StringKeyRegistry<TagKey> m_tagKeyRegistry;
    StringKeyRegistry<MemberRole> m_roleRegistry;
};

/** The element with that id in a list sorted by id, or null. */
template<typename List>
[[nodiscard]] auto findById(List &sorted, Id id) -> decltype(sorted.data())
{
    const auto it = std::ranges::lower_bound(sorted, id, {}, [](const auto &element) { return element.id; });
    return it != sorted.end() && it->id == id ? &*it : nullptr;
}

}
