#pragma once

#include <nimbor/osm/stringkey.h>

#include <cstdint>

namespace NimborIndoorMap {

/** A class name interned in one stylesheet, valid while that stylesheet lives. */
using ClassSelectorKey = OSM::StringKey<struct ClassSelectorKind>;

/** A layer name interned in one stylesheet. The null key is the default layer. */
using LayerSelectorKey = OSM::StringKey<struct LayerSelectorKind>;

enum class MapCSSObjectType {
    Node,
    Way,
    Relation,
    Area,
    Line,
    LineOrArea, ///< A closed way that is not explicitly an area. No selector names this type.
    Canvas,
    Any,
};

/** The unit of a width or size on the map. Metres scale with the zoom, pixels do not. */
enum class Unit : std::uint8_t {
    Pixel,
    Meter,
};

}
