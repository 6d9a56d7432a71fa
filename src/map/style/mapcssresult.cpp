/*
 * Holds the result layers of one evaluation and recycles them for the next. Subscripting with a
 * layer key finds that layer or appends one, taking a cleared spare before making a new one, so
 * the layers stand in the order of first use. clear() moves them back to the spares.
 */
#include "mapcssresult.h"

#include "candidatequeue_p.h"

#include <algorithm>

namespace NimborIndoorMap {

MapCSSResult::MapCSSResult() = default;
MapCSSResult::MapCSSResult(MapCSSResult &&) noexcept = default;
MapCSSResult &MapCSSResult::operator=(MapCSSResult &&) noexcept = default;
MapCSSResult::~MapCSSResult() = default;

void MapCSSResult::clear()
{
    // Last first, so that each position gets back the layer whose memory has grown to suit it.
    while (!m_layers.empty()) {
        m_layers.back().clear();
        m_spareLayers.push_back(std::move(m_layers.back()));
        m_layers.pop_back();
    }
}

MapCSSResultLayer &MapCSSResult::operator[](LayerSelectorKey key)
{
    if (const auto it = std::ranges::find(m_layers, key, &MapCSSResultLayer::layerSelector); it != m_layers.end()) {
        return *it;
    }
    if (m_spareLayers.empty()) {
        m_layers.emplace_back();
    } else {
        m_layers.push_back(std::move(m_spareLayers.back()));
        m_spareLayers.pop_back();
    }
    // A spare was cleared and carries the null key, so without this the next lookup of a non-null
    // key would miss the layer and add it twice.
    m_layers.back().m_layerSelector = key;
    return m_layers.back();
}

const MapCSSResultLayer &MapCSSResult::operator[](LayerSelectorKey key) const
{
    static const MapCSSResultLayer emptyLayer;
    const auto it = std::ranges::find(m_layers, key, &MapCSSResultLayer::layerSelector);
    return it != m_layers.end() ? *it : emptyLayer;
}

CandidateQueue &MapCSSResult::candidateQueue()
{
    if (!m_candidateQueue) {
        m_candidateQueue = std::make_unique<CandidateQueue>();
    }
    return *m_candidateQueue;
}

}
