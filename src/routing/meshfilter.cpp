/*
 * Tells what map elements mean for routing by running a MapCSS style over them. The constructor
 * parses the style and compiles it for the data set, which has to come before any evaluation. The
 * layers that evaluate() returns are then handed back to the other methods, which read the area
 * type, link direction or width from them. doorWidth() evaluates a node by itself.
 */
#include "meshfilter_p.h"

#include "logging_p.h"

#include <nimbor/map/style/mapcssdeclaration.h>
#include <nimbor/map/style/mapcssparser.h>
#include <nimbor/map/style/penwidthutil.h>

#include <array>

using namespace NimborIndoorMap;
using namespace Qt::StringLiterals;

namespace NimborIndoorRouting {
namespace {

/** The first class that a layer has decides. */
constexpr auto areaClassTable = std::to_array<std::pair<const char *, AreaType>>({
    {"escalator", AreaType::Escalator},
    {"movingWalkway", AreaType::MovingWalkway},
    {"stairs", AreaType::Stairs},
    {"elevator", AreaType::Elevator},
    {"tactilePaving", AreaType::TactilePaving},
    {"streetCrossing", AreaType::StreetCrossing},
    {"ramp", AreaType::Ramp},
    {"room", AreaType::Room},
});

// Layer names are compared whole, so unlike in the table above, the order of rows does not matter.
constexpr auto linkLayerTable = std::to_array<std::pair<const char *, LinkDirection>>({
    {"link_forward", LinkDirection::Forward},
    {"link_backward", LinkDirection::Backward},
    {"link", LinkDirection::Bidirectional},
});

constexpr double DefaultDoorWidth = 1.0;

}

MeshFilter::MeshFilter(OSM::DataSet &dataSet)
{
    MapCSSParser parser;
    m_style = parser.parse(u":/org.zarvo.nimborindoorrouting/navmesh-filter.mapcss"_s);
    // An error is logged, not passed on: the filter goes on with whatever style the parser
    // returned.
    if (parser.hasError()) {
        qCWarning(Log) << parser.errorMessage();
    }
    for (const auto &[name, type] : areaClassTable) {
        if (m_style.classKey(name).isNull()) {
            qCDebug(Log) << "area class key not found:" << name;
        }
    }
    m_style.compile(dataSet);
}

const std::vector<MeshFilter::Layer> &MeshFilter::evaluate(OSM::Element element)
{
    evaluate(element, m_elementResult);
    return m_elementResult.results();
}

double MeshFilter::doorWidth(const OSM::Node &node)
{
    if (node.tags.empty()) {
        return 0;
    }
    // Goes into a result of its own, because walls ask for door widths while the caller still
    // loops over the layers from evaluate(). Sharing m_elementResult would change them under that
    // loop.
    evaluate(&node, m_doorResult);
    const Layer &layer = m_doorResult[{}];
    if (!isPositive(layer, MapCSSProperty::Opacity)) {
        return 0;
    }
    // A door whose width makes no sense is still a door.
    const double declared = width(&node, layer);
    return declared > 0 ? declared : DefaultDoorWidth;
}

AreaType MeshFilter::areaType(const Layer &layer) const
{
    // Takes the first row that matches: a layer with both the classes "stairs" and "room" is
    // Stairs. One with none of the classes is Walkable.
    const auto row = std::ranges::find_if(
        areaClassTable, [&](const auto &entry) { return layer.hasClass(m_style.classKey(entry.first)); });
    return row == areaClassTable.end() ? AreaType::Walkable : row->second;
}

std::optional<LinkDirection> MeshFilter::linkDirection(const Layer &layer) const
{
    const auto row = std::ranges::find_if(
        linkLayerTable, [&](const auto &entry) { return qstrcmp(layer.layerSelector().name(), entry.first) == 0; });
    return row == linkLayerTable.end() ? std::nullopt : std::optional(row->second);
}

bool MeshFilter::isPositive(const Layer &layer, MapCSSProperty property)
{
    // A property that is not declared counts like one that is 0.
    const MapCSSDeclaration *declaration = layer.declaration(property);
    return declaration && declaration->doubleValue() > 0;
}

double MeshFilter::width(OSM::Element element, const Layer &layer)
{
    const MapCSSDeclaration *declaration = layer.declaration(MapCSSProperty::Width);
    Unit unit = Unit::Meter;
    return declaration ? PenWidthUtil::penWidth(element, declaration, unit) : 0;
}

void MeshFilter::evaluate(OSM::Element element, MapCSSResult &result) const
{
    MapCSSState state{.element = element};
    m_style.initializeState(state);
    m_style.evaluate(state, result);
}

}
