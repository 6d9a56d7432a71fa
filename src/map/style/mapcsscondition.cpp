/*
 * Tests one tag of an element, or the floor of the canvas, against what a selector asks for.
 * compile() has to run first, as it resolves the key that matches() looks up through the result
 * layer. A tag that is present goes to matchesValue(), which compares bytes, asks the opening
 * hours or hands a parsed number to matchesNumber(); an absent one is decided by the operator
 * alone.
 */
#include "mapcsscondition_p.h"

#include "openinghourscache.h"

#include <QDebug>
#include <QIODevice>

#include <array>

namespace NimborIndoorMap {

namespace {

using Operator = MapCSSConditionOperator;

constexpr std::string_view ClosedKey = "qv:closed";

constexpr auto comparisons = std::to_array<MapCSSSyntax::Keyword<Operator>>({
    {"=", Operator::Equal},
    {"!=", Operator::NotEqual},
    {"<", Operator::LessThan},
    {">", Operator::GreaterThan},
    {"<=", Operator::LessOrEqual},
    {">=", Operator::GreaterOrEqual},
});

// Without opening hours or without a cache in the state, an element counts as not closed.
bool isEntirelyClosed(const QByteArray &openingHours, const MapCSSState &state)
{
    return !openingHours.isEmpty() && state.openingHours
           && state.openingHours->isEntirelyClosedInRange(state.element, openingHours);
}

}

MapCSSCondition::MapCSSCondition(std::string_view keyName, MapCSSConditionOperator op, QByteArray value, double number)
    : m_keyName(MapCSSSyntax::toByteArray(keyName))
    , m_value(std::move(value))
    , m_number(number)
    , m_operator(op)
{
    // Only the negated key test becomes IsNotClosed. Any other operator ends as IsClosed, whatever
    // value it came with.
    if (keyName == ClosedKey) {
        m_operator = op == Operator::KeyNotSet ? Operator::IsNotClosed : Operator::IsClosed;
    }
}

void MapCSSCondition::compile(const OSM::DataSet &dataSet)
{
    // The closed tests read the "opening_hours" tag, while m_keyName keeps the name from the
    // stylesheet for write().
    const bool asksOpeningHours = m_operator == Operator::IsClosed || m_operator == Operator::IsNotClosed;
    m_key = dataSet.tagKey(asksOpeningHours ? "opening_hours" : m_keyName.constData());

    if (!std::isnan(m_number)) {
        return;
    }
    // The range check relies on the order of the enumerators. Such a condition is only reported,
    // not removed; its number is NaN, so it never matches.
    if (m_operator >= Operator::LessThan && m_operator <= Operator::GreaterOrEqual) {
        qWarning() << "Numeric comparison without numeric value set!";
    } else if ((m_operator == Operator::Equal || m_operator == Operator::NotEqual) && m_value.isEmpty()) {
        qWarning() << "Empty comparison, use key (not) set operation instead!";
    }
}

bool MapCSSCondition::needsTag() const
{
    return m_operator != Operator::KeyNotSet && m_operator != Operator::NotEqual && m_operator != Operator::IsNotClosed;
}

std::optional<QByteArray> MapCSSCondition::neededValue() const
{
    // A numeric test names no single value, since different spellings can parse to the same
    // number.
    return m_operator == Operator::Equal && std::isnan(m_number) ? std::optional(m_value) : std::nullopt;
}

bool MapCSSCondition::matches(const MapCSSState &state, const MapCSSResultLayer &layer) const
{
    const std::optional<QByteArray> value = layer.resolvedTagValue(m_key, state);
    return value ? matchesValue(*value, state) : !needsTag();
}

bool MapCSSCondition::matchesCanvas(const MapCSSState &state) const
{
    // Floors are stored in tenths and the division drops the remainder: 15 is compared as 1.
    const int floor = state.floorLevel / 10;
    return m_keyName == "level" && matchesNumber(floor);
}

bool MapCSSCondition::matchesValue(const QByteArray &value, const MapCSSState &state) const
{
    switch (m_operator) {
    case Operator::KeySet:
        return true;
    case Operator::KeyNotSet:
        return false;
    case Operator::IsClosed:
        return isEntirelyClosed(value, state);
    case Operator::IsNotClosed:
        return !isEntirelyClosed(value, state);
    case Operator::Equal:
    case Operator::NotEqual:
        if (std::isnan(m_number)) {
            // For "!=" both sides are false when the values differ, which makes the test pass.
            return (value == m_value) == (m_operator == Operator::Equal);
        }
        [[fallthrough]];
    default:
        // If either number is NaN, each comparison fails except "!=", which passes.
        return matchesNumber(MapCSSSyntax::parseNumber(value));
    }
}

bool MapCSSCondition::matchesNumber(double number) const
{
    switch (m_operator) {
    case Operator::Equal:
        return number == m_number;
    case Operator::NotEqual:
        return number != m_number;
    case Operator::LessThan:
        return number < m_number;
    case Operator::GreaterThan:
        return number > m_number;
    case Operator::LessOrEqual:
        return number <= m_number;
    case Operator::GreaterOrEqual:
        return number >= m_number;
    default:
        return false;
    }
}

void MapCSSCondition::write(QIODevice *out) const
{
    out->write(m_operator == Operator::KeyNotSet || m_operator == Operator::IsNotClosed ? "[!" : "[");
    out->write(m_keyName);
    // The key tests and the closed tests have no entry in the table, so they are written without
    // an operator and a value.
    if (const QByteArray symbol = MapCSSSyntax::keywordName(comparisons, m_operator); !symbol.isEmpty()) {
        out->write(symbol + (m_value.isEmpty() ? MapCSSSyntax::formatNumber(m_number) : m_value));
    }
    out->write("]");
}

}
