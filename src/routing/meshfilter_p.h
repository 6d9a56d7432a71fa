#pragma once

#include "areatype.h"

#include <nimbor/map/style/mapcssresult.h>
#include <nimbor/map/style/mapcssstyle.h>

#include <optional>

namespace NimborIndoorRouting {

enum class LinkDirection { Forward, Backward, Bidirectional };

/** The stylesheet that says what elements mean for routing, compiled for one data set. */
class MeshFilter
{
public:
    using Layer = NimborIndoorMap::MapCSSResultLayer;

    explicit MeshFilter(OSM::DataSet &dataSet);

    /** Valid until the next call. */
    [[nodiscard]] const std::vector<Layer> &evaluate(OSM::Element element);
    /** How far a wall is open on each side of this node, in metres. */
    [[nodiscard]] double doorWidth(const OSM::Node &node);

    [[nodiscard]] AreaType areaType(const Layer &layer) const;
    /** Nothing unless the layer describes a link. */
    [[nodiscard]] std::optional<LinkDirection> linkDirection(const Layer &layer) const;
    [[nodiscard]] static bool isPositive(const Layer &layer, NimborIndoorMap::MapCSSProperty property);
    /** In metres; 0 if the layer has none. */
    [[nodiscard]] static double width(OSM::Element element, const Layer &layer);

private:
    void evaluate(OSM::Element element, NimborIndoorMap::MapCSSResult &result) const;

    NimborIndoorMap::MapCSSStyle m_style;
    NimborIndoorMap::MapCSSResult m_elementResult;
    NimborIndoorMap::MapCSSResult m_doorResult;
};

}
