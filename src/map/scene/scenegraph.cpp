/*
 * Keeps the drawable items in two lists, the current ones and a pool of those from before the
 * rebuild. Each list has its own order: the pool is sorted for lookup by element, the current
 * items for drawing, and the layer offsets are derived from the latter. Sorting relies on the ids
 * and box sizes that addItem() notes, so it need not ask an overlay element that may be gone.
 */
#include "scenegraph.h"

#include <algorithm>
#include <atomic>
#include <tuple>

namespace NimborIndoorMap {

namespace {

uint64_t boxSize(OSM::BoundingBox box)
{
    // Casting the first factor makes the product 64 bits wide. The result only serves to rank
    // elements by size.
    return uint64_t(box.max.latitude - box.min.latitude) * (box.max.longitude - box.min.longitude);
}

int zIndex(const SceneGraphItem &item)
{
    return item.payload ? item.payload->z : 0;
}

std::pair<int, int> levelAndLayer(const SceneGraphItem &item)
{
    return {item.level, item.layer};
}

}

uint64_t SceneGraph::Revision::next()
{
    // One counter for all graphs, atomic so that graphs on different threads never draw the same
    // number. The first value is 1.
    static std::atomic<uint64_t> last;
    return ++last;
}

SceneGraph::SceneGraph() = default;
SceneGraph::SceneGraph(SceneGraph &&other) noexcept = default;
SceneGraph &SceneGraph::operator=(SceneGraph &&other) noexcept = default;
SceneGraph::~SceneGraph() = default;

void SceneGraph::clear()
{
    *this = SceneGraph();
}

void SceneGraph::beginSwap()
{
    m_revision.bump();
    m_previousItems.clear();
    std::swap(m_items, m_previousItems);
    m_layerOffsets.clear();

    // An overlay element may have moved, or have been replaced by another with the same address and id.
    std::erase_if(m_previousItems, [](const SceneGraphItem &item) { return item.isOverlay; });
    // The lookup in pooledItems() is a binary search and needs this order.
    std::ranges::sort(m_previousItems, itemPoolCompare);
}

void SceneGraph::setElementOwners(const MapData &data, std::weak_ptr<const void> overlayLease)
{
    m_data = data;
    m_overlayLease = std::move(overlayLease);
}

// Several items can match, as one element may have payloads of different classes. The span points
// into the pool and ends with it. Taking a payload out does not disturb the order, which ignores
// payloads.
std::span<SceneGraphItem> SceneGraph::pooledItems(OSM::Element element, LayerSelectorKey layerSelector, int level)
{
    const SceneGraphItem wanted{
        .element = element, .level = level, .layerSelector = layerSelector, .elementId = element.id()};
    const auto [begin, end] = std::equal_range(m_previousItems.begin(), m_previousItems.end(), wanted, itemPoolCompare);
    return {begin, end};
}

void SceneGraph::addItem(SceneGraphItem &&item)
{
    m_revision.bump();
    item.elementId = item.element.id();
    item.elementBoxSize = boxSize(item.element.boundingBox());
    m_items.push_back(std::move(item));
}

void SceneGraph::zSort()
{
    m_revision.bump();
    // Stable, so that items which compare equal are drawn in the order in which they were added.
    std::stable_sort(m_items.begin(), m_items.end(), zOrderCompare);
    recomputeLayerIndex();
}

void SceneGraph::endSwap()
{
    m_revision.bump();
    m_previousItems.clear();
}

bool SceneGraph::hasLiveElement(const SceneGraphItem &item) const
{
    return !item.isOverlay || !m_overlayLease.expired();
}

bool SceneGraph::zOrderCompare(const SceneGraphItem &a, const SceneGraphItem &b)
{
    // The box sizes are swapped between the sides to put larger elements first: with 400 for a and
    // 25 for b, 25 < 400 holds and a is drawn below b.
    return std::tuple(a.level, a.layer, zIndex(a), b.elementBoxSize)
           < std::tuple(b.level, b.layer, zIndex(b), a.elementBoxSize);
}

bool SceneGraph::itemPoolCompare(const SceneGraphItem &a, const SceneGraphItem &b)
{
    return std::tuple(a.element.type(), a.elementId, a.layerSelector, a.level)
           < std::tuple(b.element.type(), b.elementId, b.layerSelector, b.level);
}

// Needs sorted items, since it finds the end of each run by binary search. Items with the layers
// 0, 0 and 1 on one level give the offsets (0, 2) and (2, 3).
void SceneGraph::recomputeLayerIndex()
{
    m_layerOffsets.clear();
    for (auto begin = m_items.begin(); begin != m_items.end();) {
        const auto end = std::ranges::upper_bound(begin, m_items.end(), levelAndLayer(*begin), {}, levelAndLayer);
        m_layerOffsets.emplace_back(begin - m_items.begin(), end - m_items.begin());
        begin = end;
    }
}

}
