#pragma once

#include "mapcssrule_p.h"

#include <QHash>

#include <vector>

namespace NimborIndoorMap {

/**
 * Evaluates compiled rules with the result of a walk through all of them, but tries only those that can match.
 *
 * The selectors are numbered in the order of that walk, and each is filed under one trigger that it cannot match
 * without: a tag key, a key with a value, or a class. An element's tags queue the selectors filed under them, and so
 * does each tag or class that a rule sets on the way. Selectors without a trigger are always tried.
 *
 * The index points into the rules, and holds for the data set they were compiled against.
 */
class MapCSSRuleIndex
{
public:
    explicit MapCSSRuleIndex(const std::vector<MapCSSRule> &rules);

    /** @p result must be empty. */
    void evaluate(const MapCSSState &state, MapCSSResult &result) const;

private:
    /** Ascending positions in m_entries. */
    using Positions = std::vector<std::uint32_t>;

    struct Entry {
        MapCSSScope scope; ///< A copy, so that most candidates are turned down without touching their selector.
        const MapCSSBasicSelector *selector;
        const MapCSSRule *rule;
        std::size_t groupEnd; ///< The position after the last alternative for the same rule and layer.
    };

    struct KeyTriggers {
        Positions anyValue;
        QHash<QByteArray, Positions> byValue;
        Positions all; ///< Both kinds, for a tag whose value is computed only when it is read.
    };

    struct LayerOpener {
        MapCSSScope scope;
        LayerSelectorKey layer;
    };

    void collectEntries(const std::vector<MapCSSRule> &rules);
    void collectLayerOpeners();
    void fileEntries();

    void openLayers(const MapCSSState &state, unsigned types, MapCSSResult &result) const;
    void queueForTag(OSM::TagKey key, const QByteArray *value, CandidateQueue &queue) const;
    void queueForDeclaration(const MapCSSDeclaration &declaration, CandidateQueue &queue) const;

    std::vector<Entry> m_entries;
    /**
     * A layer enters the result with the first selector whose scope admits the element, whether or not its conditions
     * hold. These are the selectors that can be that first one.
     */
    std::vector<LayerOpener> m_layerOpeners;
    Positions m_untriggered;
    QHash<const char *, KeyTriggers> m_byKey;
    QHash<const char *, Positions> m_byClass;
};

}
