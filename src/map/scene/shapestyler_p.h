#pragma once

#include "shapeitems.h"
#include "texturecache.h"

namespace NimborIndoorMap {

class MapCSSResultLayer;

/** Gives lines and areas the pens and brushes that a result layer declares, replacing all of their previous style. */
class ShapeStyler
{
public:
    static void styleLine(PolylineItem &item, OSM::Element element, const MapCSSResultLayer &layer);
    void styleArea(PolygonBaseItem &item, OSM::Element element, const MapCSSResultLayer &layer);

private:
    [[nodiscard]] QBrush createTextureBrush(const MapCSSResultLayer &layer, double opacity);

    TextureCache m_textureCache;
};

}
