#pragma once

#include "scenegraphitem.h"

#include <nimbor/map/loader/mapdata.h>

#include <QColor>

#include <memory>
#include <span>
#include <utility>
#include <vector>

namespace NimborIndoorMap {

/**
 * Everything to draw for one floor at one whole zoom level, bottom to top.
 *
 * A rebuild is beginSwap, addItem for each item, zSort and endSwap. In between, the previous items wait in a pool from
 * which their payloads, with the geometry they hold, can be taken over. The graph keeps its map data alive. Overlay
 * elements belong to others and can vanish at any time, so the graph reads an element only while adding it.
 */
class NIMBORINDOORMAP_EXPORT SceneGraph
{
public:
    /** The begin and end index of a run of items with the same level and layer. */
    using LayerOffset = std::pair<uint32_t, uint32_t>;
    using ItemIterator = std::vector<SceneGraphItem>::const_iterator;

    SceneGraph();
    SceneGraph(SceneGraph &&other) noexcept;
    SceneGraph &operator=(SceneGraph &&other) noexcept;
    ~SceneGraph();

    void clear();

    void beginSwap();
    /** Names where the elements of this rebuild live. Those of overlays count as freed once @p overlayLease expires. */
    void setElementOwners(const MapData &data, std::weak_ptr<const void> overlayLease);
    /** The pool's payload of class T for this element, layer selector and level; null if there is none. */
    template<typename T>
    [[nodiscard]] std::unique_ptr<T> takePayload(OSM::Element element, LayerSelectorKey layerSelector, int level);
    void addItem(SceneGraphItem &&item);
    void zSort();
    void endSwap();

    [[nodiscard]] const std::vector<SceneGraphItem> &items() const { return m_items; }
    [[nodiscard]] const std::vector<LayerOffset> &layerOffsets() const { return m_layerOffsets; }
    [[nodiscard]] ItemIterator itemsBegin(LayerOffset layer) const { return m_items.begin() + layer.first; }
    [[nodiscard]] ItemIterator itemsEnd(LayerOffset layer) const { return m_items.begin() + layer.second; }
    /** False for the item of an overlay that has changed since the last rebuild. */
    [[nodiscard]] bool hasLiveElement(const SceneGraphItem &item) const;

    /** Changes whenever the items may have changed. No two graphs, not even one and its moved-from self, share one. */
    [[nodiscard]] uint64_t revision() const { return m_revision.value; }

    [[nodiscard]] int zoomLevel() const { return m_zoomLevel; }
    void setZoomLevel(int zoom) { m_zoomLevel = zoom; }
    [[nodiscard]] int currentFloorLevel() const { return m_currentFloorLevel; }
    void setCurrentFloorLevel(int level) { m_currentFloorLevel = level; }
    [[nodiscard]] QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor &color) { m_backgroundColor = color; }

    /** Whether @p a is drawn before @p b: by level, layer and z-index, then the larger element first. */
    [[nodiscard]] static bool zOrderCompare(const SceneGraphItem &a, const SceneGraphItem &b);
    /** By element type, element id, layer selector and level. */
    [[nodiscard]] static bool itemPoolCompare(const SceneGraphItem &a, const SceneGraphItem &b);

private:
    [[nodiscard]] std::span<SceneGraphItem> pooledItems(OSM::Element element, LayerSelectorKey layerSelector,
                                                        int level);
    void recomputeLayerIndex();

    struct Revision {
        Revision() = default;
        Revision(Revision &&other) noexcept { other.value = next(); }
        Revision &operator=(Revision &&other) noexcept
        {
            value = next();
            other.value = next();
            return *this;
        }
        ~Revision() = default;
        Q_DISABLE_COPY(Revision)
        void bump() { value = next(); }
        static uint64_t next();
        uint64_t value = next();
    };

    std::vector<SceneGraphItem> m_items;
    std::vector<SceneGraphItem> m_previousItems;
    std::vector<LayerOffset> m_layerOffsets;
    MapData m_data;
    std::weak_ptr<const void> m_overlayLease;
    QColor m_backgroundColor;
    int m_zoomLevel = 0;
    int m_currentFloorLevel = 0;
    Revision m_revision;
};

template<typename T>
std::unique_ptr<T> SceneGraph::takePayload(OSM::Element element, LayerSelectorKey layerSelector, int level)
{
    for (SceneGraphItem &item : pooledItems(element, layerSelector, level)) {
        if (item.element == element && dynamic_cast<T *>(item.payload.get())) {
            return std::unique_ptr<T>(static_cast<T *>(item.payload.release()));
        }
    }
    return nullptr;
}

}
