#pragma once

#include "mapcsstypes.h"

#include <nimbor/map/export.h>
#include <nimbor/osm/element.h>

namespace NimborIndoorMap {

class MapCSSDeclaration;

/** Widths and sizes, which a stylesheet gives either as a number or as the key of a tag that holds one. */
class NIMBORINDOORMAP_EXPORT PenWidthUtil
{
public:
    /**
     * The width that @p declaration gives @p element, in @p unit.
     *
     * Pass your default in @p unit: it changes only if the declaration names a unit or the width comes from a tag,
     * which makes it metres. Of a list in a tag the largest entry counts; a missing or unreadable tag gives 0. A width
     * from a tag is bounded to what such a thing can be: 3 m for a "gauge", 100 m for any other key.
     * A declaration that holds neither a number nor a key gives NaN.
     */
    [[nodiscard]] static double penWidth(OSM::Element element, const MapCSSDeclaration *declaration, Unit &unit);
};

}
