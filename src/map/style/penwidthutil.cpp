#include "penwidthutil.h"

#include "mapcssdeclaration.h"
#include "mapcsssyntax_p.h"

#include <nimbor/map/logging_p.h>

#include <algorithm>
#include <array>
#include <optional>

namespace NimborIndoorMap {

namespace {

constexpr std::string_view Blanks = " \t\n\v\f\r";
constexpr std::string_view Digits = "0123456789";
constexpr double MetersPerMillimeter = 0.001;

/** What a tagged size can physically be, in metres: a track gauge, a tree crown and anything else such as a road. */
constexpr double MaxGauge = 3.0;
constexpr double MaxTaggedSize = 100.0;

constexpr auto metersPerUnit = std::to_array<MapCSSSyntax::Keyword<double>>({
    {"cm", 0.01},
    {"ft", 0.3048},
});

/** Removes up to @p limit of @p characters from the front of @p text, and says whether there were any. */
bool skip(std::string_view &text, std::string_view characters, std::size_t limit = std::string_view::npos)
{
    const std::size_t count = std::min({text.find_first_not_of(characters), text.size(), limit});
    text.remove_prefix(count);
    return count > 0;
}

/** Takes a finite decimal number off the front of @p text. The C library's parser would follow the user's locale. */
std::optional<double> takeNumber(std::string_view &text)
{
    std::string_view rest = text;
    skip(rest, Blanks);
    skip(rest, "+-", 1);
    skip(rest, Digits);
    skip(rest, ".", 1);
    skip(rest, Digits);
    if (std::string_view exponent = rest; skip(exponent, "eE", 1)) {
        skip(exponent, "+-", 1);
        if (skip(exponent, Digits)) {
            rest = exponent;
        }
    }

    const double number = MapCSSSyntax::parseNumber({text.data(), rest.data()});
    if (!std::isfinite(number)) {
        return {};
    }
    text = rest;
    return number;
}

/** The largest number of a list such as "1.5;2", in metres. The last unit in the list counts for all of it. */
double parseWidth(std::string_view text, bool isGauge)
{
    double width = std::numeric_limits<double>::lowest();
    double factor = 1.0;
    do {
        const std::optional<double> number = takeNumber(text);
        width = std::max(width, number.value_or(0.0));
        if (!number) {
            break;
        }
        skip(text, Blanks);
        if (const double *unit = MapCSSSyntax::findKeyword(metersPerUnit, text.substr(0, 2))) {
            factor = *unit;
            text.remove_prefix(2);
        }
    } while (skip(text, ";", 1) && !text.empty());

    return width * (isGauge && text.empty() ? MetersPerMillimeter : factor);
}

}

double PenWidthUtil::penWidth(OSM::Element element, const MapCSSDeclaration *declaration, Unit &unit)
{
    const QByteArray &key = declaration->keyValue();
    if (key.isEmpty()) {
        if (declaration->unit() != DeclarationUnit::NoUnit) {
            unit = declaration->unit() == DeclarationUnit::Meters ? Unit::Meter : Unit::Pixel;
        }
        return declaration->doubleValue();
    }

    const QByteArray value = element.tagValue(key.constData());
    const std::string_view text = value.constData();
    if (text.empty()) {
        qCDebug(Log) << "Failed to parse width from tag value:" << value << key << element.url();
        return 0.0;
    }
    unit = Unit::Meter;
    const bool isGauge = key == "gauge";
    const double width = parseWidth(text, isGauge);
    const double max = isGauge ? MaxGauge : MaxTaggedSize;
    if (width > max) {
        qCDebug(Log) << "Width in tag value out of range:" << value << key << element.url();
    }
    return std::clamp(width, 0.0, max);
}

}
