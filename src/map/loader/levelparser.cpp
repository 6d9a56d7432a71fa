#include "levelparser.h"

#include "maplevel.h"

#include <nimbor/map/logging_p.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace NimborIndoorMap {
namespace {

constexpr int MaxLevel = MapLevel::MaxFloors * MapLevel::UnitsPerFloor;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

/** The longest prefix of @p text that has the form of a decimal number. */
QByteArrayView numberPrefix(QByteArrayView text)
{
    qsizetype position = 0;
    const auto skipOneOf = [&](std::string_view characters) {
        const bool found = position < text.size() && characters.find(text[position]) != std::string_view::npos;
        position += found;
        return found;
    };
    const auto skipDigits = [&] {
        const qsizetype start = position;
        while (position < text.size() && isDigit(text[position])) {
            ++position;
        }
        return position > start;
    };

    skipOneOf("-");
    skipDigits();
    skipOneOf(".");
    skipDigits();
    const qsizetype mantissaEnd = position;
    if (skipOneOf("eE")) {
        skipOneOf("+-");
    }
    return text.first(skipDigits() ? position : mantissaEnd);
}

/** In tenths. Huge numbers are cut to one that is still out of range, but safe to calculate with. */
int toLevel(QByteArrayView text)
{
    constexpr double Huge = 1e9;
    return int(std::clamp(std::round(numberPrefix(text).toDouble() * MapLevel::UnitsPerFloor), -Huge, Huge));
}

/** The tallest buildings have some 160 storeys above ground and a few below. */
constexpr int MaxRangeFloors = 170;

/**
 * Cuts a range to MaxRangeFloors, keeping the storeys nearest the ground floor, so that one mistaken value does not
 * fill every floor of the map. The levels stay those of the range, a step of a floor apart.
 */
void boundRange(int &first, int &last, OSM::Element element)
{
    constexpr int64_t Span = int64_t(MaxRangeFloors - 1) * MapLevel::UnitsPerFloor;
    const int64_t excess = (int64_t(last) - first - Span) / MapLevel::UnitsPerFloor;
    if (excess <= 0) {
        return;
    }
    qCWarning(Log) << "level range of more than" << MaxRangeFloors << "storeys cut down to that:" << element.url();
    const int64_t centred = (-Span / 2 - first) / MapLevel::UnitsPerFloor;
    first += int(std::clamp<int64_t>(centred, 0, excess) * MapLevel::UnitsPerFloor);
    last = int(first + Span);
}

void emitRange(int first, int last, OSM::Element element, const std::function<void(int, OSM::Element)> &callback)
{
    boundRange(first, last, element);
    if (first < -MaxLevel || last > MaxLevel) {
        qCDebug(Log) << "ignoring levels out of range:" << element.url();
    }
    if (first < -MaxLevel) {
        // Whole floors are skipped, so that a range of half levels remains one.
        first += MapLevel(-MaxLevel - first).fullLevelAbove();
    }
    for (int level = first; level <= std::min(last, MaxLevel); level += MapLevel::UnitsPerFloor) {
        callback(level, element);
    }
}

void replaceDecimalCommas(QByteArray &value, OSM::Element element)
{
    for (auto comma = value.indexOf(','); comma >= 0; comma = value.indexOf(',', comma)) {
        qCDebug(Log) << "syntax error in level tag:" << value << element.url();
        value[comma] = '.';
    }
}

}

void LevelParser::parse(QByteArray &&value, OSM::Element element,
                        const std::function<void(int, OSM::Element)> &callback)
{
    replaceDecimalCommas(value, element);

    const QByteArrayView text(value);
    QByteArrayView number; // From the start of the pending number to the end of the value.
    std::optional<int> rangeStart;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const char c = i < text.size() ? text[i] : ';';
        if (c == ';') {
            if (!number.isEmpty()) {
                const int last = toLevel(number);
                emitRange(std::min(rangeStart.value_or(last), last), last, element, callback);
            }
            number = {};
            rangeStart.reset();
        } else if (number.isEmpty() && (isDigit(c) || c == '.' || c == '-')) {
            number = text.sliced(i);
        } else if (c == '-') {
            rangeStart = toLevel(number);
            number = {};
        }
    }
}

std::vector<int> LevelParser::levelsOf(OSM::Element element)
{
    std::vector<int> levels;
    parse(element.tagValue("level"), element, [&](int level, OSM::Element) { levels.push_back(level); });
    return levels;
}

std::vector<int> LevelParser::allLevelsOf(OSM::Element element)
{
    std::vector<int> levels = levelsOf(element);
    parse(element.tagValue("repeat_on"), element, [&](int level, OSM::Element) { levels.push_back(level); });
    std::ranges::sort(levels);
    levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
    return levels;
}

}
