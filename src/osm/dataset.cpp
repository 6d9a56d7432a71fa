/*
 * Keeps elements in vectors sorted by id, so that lookups are bisections and additions preserve
 * both the order and the uniqueness of ids. Single elements go straight to their place, while a
 * whole buffer is sorted, appended and merged in one go. Tag keys and roles are interned in two
 * registries, which move along with the elements that use them.
 */
#include "dataset.h"

#include <atomic>
#include <iterator>
#include <utility>

namespace OSM {

namespace {

template<typename T>
void insertById(std::vector<T> &sorted, T &&element)
{
    // The lower bound is both the place to insert and the only place where an equal id can be; if
    // one is there, nothing is inserted.
    const auto it = std::ranges::lower_bound(sorted, element.id, {}, &T::id);
    if (it == sorted.end() || it->id != element.id) {
        sorted.insert(it, std::move(element));
    }
}

/** Every step is stable, so that of several elements with one id the earliest survives. */
template<typename T>
void mergeById(std::vector<T> &sorted, std::vector<T> added)
{
    if (added.empty()) {
        return;
    }
    if (!std::ranges::is_sorted(added, {}, &T::id)) {
        std::ranges::stable_sort(added, {}, &T::id);
    }
    if (sorted.empty()) {
        sorted = std::move(added);
    } else {
        // The existing elements stand before the added ones, and the stable merge keeps it so for
        // equal ids: 1, 3 with 2, 3 added becomes 1, 2, 3, 3, of which the erasure below drops the
        // added 3.
        const auto middle =
            sorted.insert(sorted.end(), std::move_iterator(added.begin()), std::move_iterator(added.end()));
        std::ranges::inplace_merge(sorted, middle, {}, &T::id);
    }
    sorted.erase(std::unique(sorted.begin(), sorted.end(), [](const T &a, const T &b) { return a.id == b.id; }),
                 sorted.end());
}

}

void DataSetMergeBuffer::clear()
{
    nodes.clear();
    ways.clear();
    relations.clear();
}

DataSet::DataSet() = default;

DataSet::DataSet(DataSet &&other) noexcept
{
    *this = std::move(other);
}

DataSet &DataSet::operator=(DataSet &&other) noexcept
{
    // Exchanging instead of plain moving leaves the other data set empty for certain, with its
    // borrowed node list unset.
    nodes = std::exchange(other.nodes, {});
    ways = std::exchange(other.ways, {});
    relations = std::exchange(other.relations, {});
    transientNodes = std::exchange(other.transientNodes, nullptr);
    m_tagKeyRegistry = std::exchange(other.m_tagKeyRegistry, {});
    m_roleRegistry = std::exchange(other.m_roleRegistry, {});
    return *this;
}

DataSet::~DataSet() = default;

TagKey DataSet::makeTagKey(std::string_view key, StringMemory memory)
{
    return m_tagKeyRegistry.makeKey(key, memory);
}

TagKey DataSet::tagKey(std::string_view key) const
{
    return m_tagKeyRegistry.key(key);
}

MemberRole DataSet::makeRole(std::string_view role, StringMemory memory)
{
    // Member keeps its type in the low bits of the role's address; only a heap copy is sure to leave them free.
    const bool isAligned = (reinterpret_cast<uintptr_t>(role.data()) & TypedPointer::TypeMask) == 0;
    return m_roleRegistry.makeKey(role, isAligned ? memory : StringMemory::Transient);
}

MemberRole DataSet::role(std::string_view role) const
{
    return m_roleRegistry.key(role);
}

const Node *DataSet::node(Id id) const
{
    const Node *own = findById(nodes, id);
    // A node of the data set's own takes precedence over a lent one with the same id.
    return own || !transientNodes ? own : findById(*transientNodes, id);
}

const Way *DataSet::way(Id id) const
{
    return findById(ways, id);
}

Way *DataSet::way(Id id)
{
    return findById(ways, id);
}

const Relation *DataSet::relation(Id id) const
{
    return findById(relations, id);
}

void DataSet::addNode(Node &&node)
{
    insertById(nodes, std::move(node));
}

void DataSet::addWay(Way &&way)
{
    insertById(ways, std::move(way));
}

void DataSet::addRelation(Relation &&relation)
{
    insertById(relations, std::move(relation));
}

void DataSet::addElements(DataSetMergeBuffer &&buffer)
{
    mergeById(nodes, std::exchange(buffer.nodes, {}));
    mergeById(ways, std::exchange(buffer.ways, {}));
    mergeById(relations, std::exchange(buffer.relations, {}));
}

Id DataSet::nextInternalId() const
{
    static std::atomic<Id> lastId = 0;
    // Counts down from -1. The counter is atomic because all data sets of the process share it,
    // even those used from different threads.
    Id id = --lastId;
    while (node(id) || way(id) || relation(id)) {
        id = --lastId;
    }
    return id;
}

}
