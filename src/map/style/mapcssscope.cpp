/*
 * Describes which elements a selector is meant for, by object type, zoom range and interaction
 * state, before any tags are looked at. The setters fill a scope from the names and numbers of a
 * selector, and the text methods turn it back into stylesheet syntax through the same keyword
 * tables. typesOf() reduces an element to a set of type bits, so that one set can be tested
 * against many scopes.
 */
#include "mapcssscope_p.h"

#include "mapcsssyntax_p.h"

#include <QDebug>

#include <array>

namespace NimborIndoorMap {

namespace {

using namespace MapCSSSyntax;

constexpr auto objectTypes = std::to_array<Keyword<MapCSSObjectType>>({
    {"node", MapCSSObjectType::Node},
    {"way", MapCSSObjectType::Way},
    {"relation", MapCSSObjectType::Relation},
    {"area", MapCSSObjectType::Area},
    {"line", MapCSSObjectType::Line},
    {"canvas", MapCSSObjectType::Canvas},
    {"*", MapCSSObjectType::Any},
});

constexpr auto pseudoClasses = std::to_array<Keyword<int>>({
    {"active", MapCSSState::Active},
    {"hovered", MapCSSState::Hovered},
});

}

unsigned MapCSSScope::typesOf(const MapCSSState &state)
{
    using Type = MapCSSObjectType;
    const bool isEither = state.objectType == Type::LineOrArea;
    const auto bitIf = [](bool applies, Type type) { return applies ? bit(type) : 0U; };
    // An element can have several types at once. A way whose state is LineOrArea gets the bits for
    // Any, Way, Area and Line. The canvas gets none here, as admitsCanvas() tests for it.
    return bit(Type::Any) | bitIf(state.element.node(), Type::Node) | bitIf(state.element.way(), Type::Way)
           | bitIf(state.element.relation(), Type::Relation)
           | bitIf(isEither || state.objectType == Type::Area, Type::Area)
           | bitIf(isEither || state.objectType == Type::Line, Type::Line);
}

void MapCSSScope::setObjectType(std::string_view name)
{
    const auto *type = findKeyword(objectTypes, name);
    // A name that is not in the table widens the scope to any type.
    m_objectType = type ? *type : MapCSSObjectType::Any;
}

void MapCSSScope::setZoomRange(int low, int high)
{
    m_zoomLow = low;
    m_zoomHigh = high;
}

void MapCSSScope::setPseudoClass(std::string_view name)
{
    const auto it = std::ranges::find_if(pseudoClasses, [name](const auto &row) { return row.name.starts_with(name); });
    if (it != pseudoClasses.end()) {
        m_interaction = it->value;
    } else {
        qWarning() << "Unhandled pseudo class:" << toByteArray(name);
    }
}

bool MapCSSScope::admitsCanvas(const MapCSSState &state) const
{
    return m_objectType == MapCSSObjectType::Canvas && admitsZoom(state.zoomLevel);
}

bool MapCSSScope::covers(const MapCSSScope &other) const
{
    const bool coversType = m_objectType == MapCSSObjectType::Any || m_objectType == other.m_objectType;
    // A high bound of 0 leaves the range open. From 10 up covers 12 to 15, but 10 to 15 does not
    // cover 12 up. A wrong yes would lose a layer in MapCSSRuleIndex, while a needless no costs
    // just one more opener.
    const bool coversZoom =
        m_zoomLow <= other.m_zoomLow && (m_zoomHigh == 0 || (other.m_zoomHigh > 0 && zoomEnd() >= other.zoomEnd()));
    return coversType && coversZoom && (!m_interaction || m_interaction == other.m_interaction);
}

QByteArray MapCSSScope::objectTypeText() const
{
    return keywordName(objectTypes, m_objectType);
}

QByteArray MapCSSScope::zoomRangeText() const
{
    const auto bound = [](int zoom) { return zoom > 0 ? QByteArray::number(zoom) : QByteArray(); };
    // A bound of 0 is left blank: 12 and 15 give "|z12-15", 10 and 0 give "|z10-", and 0 and 15
    // give "|z-15". Equal bounds of 17 give "|z17", and two zeros give nothing.
    if (m_zoomLow != m_zoomHigh) {
        return "|z" + bound(m_zoomLow) + '-' + bound(m_zoomHigh);
    }
    return m_zoomLow > 0 ? QByteArray("|z" + bound(m_zoomLow)) : QByteArray();
}

QByteArray MapCSSScope::pseudoClassText() const
{
    return m_interaction ? QByteArray(':' + keywordName(pseudoClasses, m_interaction)) : QByteArray();
}

}
