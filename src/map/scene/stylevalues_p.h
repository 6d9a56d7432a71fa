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

}
