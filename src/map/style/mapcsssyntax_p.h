#pragma once

#include <QByteArray>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

/** How numbers and strings are spelled in a stylesheet. */
namespace NimborIndoorMap::MapCSSSyntax {

inline constexpr double NoNumber = std::numeric_limits<double>::quiet_NaN();

/** NaN unless the whole of @p text, blanks aside, is a number. */
[[nodiscard]] double parseNumber(QByteArrayView text);
/** With six significant digits. */
[[nodiscard]] QByteArray formatNumber(double number);

[[nodiscard]] QByteArray quote(QByteArray text);
/** The value of a string literal, given with its single or double quotes. */
[[nodiscard]] QByteArray unquote(std::string_view literal);

/** Rounds toward zero and saturates, where a cast would be undefined. NaN gives 0. */
template<typename Integer>
[[nodiscard]] Integer truncate(double number)
{
    using Limits = std::numeric_limits<Integer>;
    return std::isnan(number) ? 0 : static_cast<Integer>(std::clamp<double>(number, Limits::min(), Limits::max()));
}

[[nodiscard]] inline QByteArray toByteArray(std::string_view text)
{
    return {text.data(), static_cast<qsizetype>(text.size())};
}

/** A row of a table that gives the spellings of the values of one type. */
template<typename Value>
struct Keyword {
    std::string_view name;
    Value value;
};

/** The value spelled @p name in a table of keywords, or null. */
template<typename Table>
[[nodiscard]] auto findKeyword(const Table &table, std::string_view name) -> decltype(&table.begin()->value)
{
    const auto it = std::ranges::find(table, name, &Table::value_type::name);
    return it != table.end() ? &it->value : nullptr;
}

/** The spelling of @p value in a table of keywords; empty if it has none. */
template<typename Table, typename Value>
[[nodiscard]] QByteArray keywordName(const Table &table, Value value)
{
    const auto it = std::ranges::find(table, value, &Table::value_type::value);
    return it != table.end() ? toByteArray(it->name) : QByteArray();
}

}
