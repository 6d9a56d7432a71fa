#pragma once

#include "mapcssruleindex_p.h"
#include "mapcssstyle.h"

#include <optional>

namespace NimborIndoorMap {

/** What the parser fills, and what compiling adds to it. */
class MapCSSStylePrivate
{
public:
    [[nodiscard]] static MapCSSStylePrivate &get(MapCSSStyle &style) { return *style.d; }

    std::vector<MapCSSRule> rules; ///< In file order, with imports expanded in place.
    OSM::StringKeyRegistry<ClassSelectorKey> classKeys;
    OSM::StringKeyRegistry<LayerSelectorKey> layerKeys;

    OSM::TagKey areaKey;
    OSM::TagKey typeKey;
    std::optional<MapCSSRuleIndex> index; ///< Without it, evaluation walks through all rules.
};

}
