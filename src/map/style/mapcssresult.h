#pragma once

#include "mapcssresultlayer.h"

#include <memory>
#include <vector>

namespace NimborIndoorMap {

class CandidateQueue;

/**
 * The output of one evaluation: a result layer for each layer that the stylesheet addressed.
 *
 * Reuse one result for many evaluations. It keeps its layers and the evaluation's working memory, so that after the
 * first few elements nothing is allocated.
 */
class NIMBORINDOORMAP_EXPORT MapCSSResult
{
public:
    MapCSSResult();
    MapCSSResult(MapCSSResult &&other) noexcept;
    MapCSSResult &operator=(MapCSSResult &&other) noexcept;
    ~MapCSSResult();

    void clear();

    /** In the order in which the stylesheet first addresses them. A layer whose rules all failed is there, but empty.
     */
    [[nodiscard]] const std::vector<MapCSSResultLayer> &results() const { return m_layers; }

    /** Adds the layer if it is missing. The reference is valid until the next layer is added. */
    MapCSSResultLayer &operator[](LayerSelectorKey key);
    /** An empty layer if it is missing. */
    [[nodiscard]] const MapCSSResultLayer &operator[](LayerSelectorKey key) const;

private:
    friend class MapCSSRuleIndex;
    [[nodiscard]] CandidateQueue &candidateQueue();

    std::vector<MapCSSResultLayer> m_layers;
    std::vector<MapCSSResultLayer> m_spareLayers;
    std::unique_ptr<CandidateQueue> m_candidateQueue;
};

}
