#pragma once

#include <nimbor/map/style/mapcssdeclaration.h>
#include <nimbor/map/style/penwidthutil.h>

#include <QColor>

#include <algorithm>
#include <cmath>

/** Numbers from declarations and tags can be anything, NaN included. These bring them into a range fit for drawing. */
namespace NimborIndoorMap::StyleValues {

/** In pixels or metres. */
constexpr double MaxLength = 10'000.0;

[[nodiscard]] inline double bounded(double value, double min, double max, double otherwise)
{
    return std::isnan(value) ? otherwise : std::clamp(value, min, max);
}

[[nodiscard]] inline double length(const MapCSSDeclaration *declaration)
{
    return bounded(declaration->doubleValue(), 0.0, MaxLength, 0.0);
}

/** A length that may have a unit or come from a tag; see PenWidthUtil. */
[[nodiscard]] inline double width(OSM::Element element, const MapCSSDeclaration *declaration, Unit &unit)
{
    return bounded(PenWidthUtil::penWidth(element, declaration, unit), 0.0, MaxLength, 0.0);
}

/** 1 if @p declaration is null. */
[[nodiscard]] inline double opacity(const MapCSSDeclaration *declaration)
{
    return declaration ? bounded(declaration->doubleValue(), 0.0, 1.0, 1.0) : 1.0;
}

[[nodiscard]] inline QColor faded(QColor color, double opacity)
{
    if (color.isValid() && opacity < 1.0) {
        color.setAlphaF(float(color.alphaF() * opacity));
    }
    return color;
}

/** From 1 to 21, from the relative luminance of the colours as the web's accessibility guidelines define them. */
[[nodiscard]] inline double contrastRatio(const QColor &a, const QColor &b)
{
    const auto luminance = [](const QColor &color) {
        const auto linear = [](double channel) {
            return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) + 0.0722 * linear(color.blueF());
    };
    const double first = luminance(a);
    const double second = luminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

/** Whichever of @p first and @p second stands out more from @p color. */
[[nodiscard]] inline QColor moreContrasting(const QColor &color, const QColor &first, const QColor &second)
{
    return contrastRatio(color, first) >= contrastRatio(color, second) ? first : second;
}

}
