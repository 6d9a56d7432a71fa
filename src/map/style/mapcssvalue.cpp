/*
 * Stores one value of an expression and converts it to another kind on request. Conversions look
 * at the kind currently held, and those between numbers and text go through MapCSSSyntax.
 * Comparing different kinds and writing both build on asString(), so they share its rounding.
 */
#include "mapcssvalue.h"

#include "mapcsssyntax_p.h"

#include <QIODevice>

using namespace Qt::StringLiterals;

namespace NimborIndoorMap {

MapCSSValue::MapCSSValue(QByteArray string)
    : m_value(std::move(string))
{
}

MapCSSValue::MapCSSValue(double number)
    : m_value(number)
{
}

MapCSSValue::MapCSSValue(bool boolean)
    : m_value(boolean)
{
}

bool MapCSSValue::isNone() const
{
    if (const auto *number = std::get_if<double>(&m_value)) {
        // NaN needs its own test because it compares unequal to 0.
        return *number == 0.0 || std::isnan(*number);
    }
    // False is a real value, so booleans are excluded. What remains is none, with size 0, or a
    // string.
    return !std::holds_alternative<bool>(m_value) && stringSize() == 0;
}

QByteArray MapCSSValue::asString() const
{
    if (const auto *string = std::get_if<QByteArray>(&m_value)) {
        return *string;
    }
    if (const auto *number = std::get_if<double>(&m_value)) {
        return MapCSSSyntax::formatNumber(*number);
    }
    if (const auto *boolean = std::get_if<bool>(&m_value)) {
        return *boolean ? "true"_ba : "false"_ba;
    }
    return {};
}

double MapCSSValue::asNumber() const
{
    if (const auto *number = std::get_if<double>(&m_value)) {
        return *number;
    }
    if (const auto *string = std::get_if<QByteArray>(&m_value)) {
        // Text that is not entirely a number gives NaN, so 12 is read but 12px is not.
        return string->isEmpty() ? 0.0 : MapCSSSyntax::parseNumber(*string);
    }
    return MapCSSSyntax::NoNumber;
}

bool MapCSSValue::asBoolean() const
{
    if (const auto *boolean = std::get_if<bool>(&m_value)) {
        return *boolean;
    }
    if (const auto *number = std::get_if<double>(&m_value)) {
        return *number != 0.0;
    }
    const QByteArray string = asString();
    // The comparison is exact and case-sensitive: No and 0.0 are true as strings. None arrives
    // here as an empty string and is false.
    return !string.isEmpty() && string != "0" && string != "no" && string != "false";
}

bool MapCSSValue::compareEqual(const MapCSSValue &other) const
{
    if (m_value.index() != other.m_value.index()) {
        // The number 1 equals the string 1 but not the string 1.0, because only the number is
        // reformatted.
        return asString() == other.asString();
    }
    // Numbers are compared here at full precision, and NaN does not equal itself.
    return !std::holds_alternative<std::monostate>(m_value) && m_value == other.m_value;
}

qsizetype MapCSSValue::stringSize() const
{
    const auto *string = std::get_if<QByteArray>(&m_value);
    return string ? string->size() : 0;
}

void MapCSSValue::write(QIODevice *out) const
{
    // Only strings are quoted, and none writes nothing.
    out->write(std::holds_alternative<QByteArray>(m_value) ? MapCSSSyntax::quote(asString()) : asString());
}

}
