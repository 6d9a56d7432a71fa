#pragma once

#include "mapcsscondition_p.h"
#include "mapcssscope_p.h"

#include <vector>

namespace NimborIndoorMap {

/** `type.class|zoom[condition]:pseudo::layer`, of which only the type is required. */
struct MapCSSBasicSelector {
    /** Whether the class and the conditions hold. @p result is the result layer that this selector addresses. */
    [[nodiscard]] bool matchesTags(const MapCSSState &state, const MapCSSResultLayer &result) const;
    [[nodiscard]] bool matchesCanvas(const MapCSSState &state) const;
    void write(QIODevice *out) const;

    MapCSSScope scope;
    ClassSelectorKey classKey;
    std::vector<MapCSSCondition> conditions;
    LayerSelectorKey layer;
};

/** One or more basic selectors separated by blanks. A chain of several is accepted, but never matches. */
struct MapCSSChainedSelector {
    [[nodiscard]] LayerSelectorKey layerSelector() const { return members.back().layer; }
    /** The only member, or null for a real chain. */
    [[nodiscard]] const MapCSSBasicSelector *single() const { return members.size() == 1 ? &members.front() : nullptr; }

    std::vector<MapCSSBasicSelector> members;
};

/**
 * All that stands before the body of a rule: one or more alternatives separated by commas.
 *
 * They are grouped by layer. A rule applies to each layer at most once, through the first alternative of the layer's
 * group that matches.
 */
class MapCSSSelector
{
public:
    struct Group {
        LayerSelectorKey layer;
        std::vector<MapCSSChainedSelector> alternatives;
    };

    void addSelector(MapCSSChainedSelector alternative);
    void compile(const OSM::DataSet &dataSet);

    /** In order of first appearance. */
    [[nodiscard]] const std::vector<Group> &groups() const { return m_groups; }
    [[nodiscard]] bool matchesCanvas(const MapCSSState &state) const;

    void write(QIODevice *out) const;

private:
    std::vector<Group> m_groups;
};

}
