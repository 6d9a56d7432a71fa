/*
 * Translates the declarations of a result layer into pens and brushes. Lines and areas share
 * styleStrokes(), which runs createPen() once for the line and once for the casing; areas then add
 * a texture and a fill colour. Every style field is assigned on each call, so an item taken over
 * from an earlier scene keeps nothing of its old look. What would be invisible becomes a pen or
 * brush without style, from which the items derive their render phases.
 */
#include "shapestyler_p.h"

#include "stylevalues_p.h"

#include <nimbor/map/style/mapcssresultlayer.h>

namespace NimborIndoorMap {

namespace {

using enum MapCSSProperty;

// Names the declarations that make up one pen, so that createPen() serves both line and casing.
struct PenProperties {
    MapCSSProperty width, color, opacity, dashes, cap, join;
};

constexpr PenProperties LinePen{Width, Color, Opacity, Dashes, LineCap, LineJoin};
constexpr PenProperties CasingPen{CasingWidth, CasingColor, CasingOpacity, CasingDashes, CasingLineCap, CasingLineJoin};

/** A stylesheet gives dashes as lengths, a pen wants multiples of its width. */
QList<double> dashPattern(QList<double> dashes, double width)
{
    for (double &dash : dashes) {
        // Dashes of 6 on a pen of width 2 become 3. The width must not be 0, which createPen()
        // rules out before it asks for dashes.
        dash = StyleValues::bounded(dash / width, 0.0, StyleValues::MaxLength, 0.0);
    }
    return dashes;
}

/** An invisible pen keeps its width, since casings and hit tests build on it. */
QPen createPen(const PenProperties &properties, OSM::Element element, const MapCSSResultLayer &layer, Unit &unit)
{
    // The caller puts the default into unit beforehand, and it stays in force if no width is
    // declared.
    const MapCSSDeclaration *widthDeclaration = layer.declaration(properties.width);
    if (!widthDeclaration) {
        static const QPen none(QBrush(Qt::transparent), 0.0, Qt::NoPen, Qt::FlatCap, Qt::RoundJoin);
        return none;
    }

    const double width = StyleValues::width(element, widthDeclaration, unit);
    const MapCSSDeclaration *colorDeclaration = layer.declaration(properties.color);
    // Without a declared colour the pen is transparent and ends up without style below.
    const QColor color = StyleValues::faded(colorDeclaration ? colorDeclaration->colorValue() : Qt::transparent,
                                            StyleValues::opacity(layer.declaration(properties.opacity)));
    const MapCSSDeclaration *cap = layer.declaration(properties.cap);
    const MapCSSDeclaration *join = layer.declaration(properties.join);
    QPen pen(color, width, Qt::SolidLine, cap ? cap->capStyle() : Qt::FlatCap, join ? join->joinStyle() : Qt::RoundJoin);

    // Qt draws a pen of width 0 as a hairline, so it has to be switched off explicitly. Dashes
    // come only in the other branch, since setting a pattern changes the style and would make the
    // pen visible again.
    if (width == 0.0 || color.alpha() == 0) {
        pen.setStyle(Qt::NoPen);
    } else if (const MapCSSDeclaration *dashes = layer.declaration(properties.dashes)) {
        pen.setDashPattern(dashPattern(dashes->dashesValue(), width));
    }
    return pen;
}

template<typename Item>
void styleStrokes(Item &item, OSM::Element element, const MapCSSResultLayer &layer, Unit defaultUnit)
{
    const MapCSSDeclaration *zIndex = layer.declaration(ZIndex);
    item.z = zIndex ? zIndex->intValue() : 0;
    item.penWidthUnit = defaultUnit;
    item.pen = createPen(LinePen, element, layer, item.penWidthUnit);
    item.casingPenWidthUnit = Unit::Pixel;
    item.casingPen = createPen(CasingPen, element, layer, item.casingPenWidthUnit);
}

QBrush createFillBrush(const MapCSSResultLayer &layer, double opacity)
{
    const MapCSSDeclaration *declaration = layer.declaration(FillColor);
    const QColor color = declaration ? StyleValues::faded(declaration->colorValue(), opacity) : Qt::transparent;
    // A brush without style, rather than a transparent one, keeps the area from counting as
    // filled.
    return color.alpha() > 0 ? QBrush(color) : QBrush();
}

}

void ShapeStyler::styleLine(PolylineItem &item, OSM::Element element, const MapCSSResultLayer &layer)
{
    styleStrokes(item, element, layer, Unit::Meter);
}

void ShapeStyler::styleArea(PolygonBaseItem &item, OSM::Element element, const MapCSSResultLayer &layer)
{
    styleStrokes(item, element, layer, Unit::Pixel);

    // The fill opacity applies to the texture if there is one, and to the colour otherwise.
    const double opacity = StyleValues::opacity(layer.declaration(FillOpacity));
    // The texture comes first, because its presence decides the colour's opacity. At 0.5, a
    // textured area gets a half transparent texture over a full colour. At 0 there is no texture
    // brush, so the opacity falls to the colour and hides that too.
    item.textureBrush = createTextureBrush(layer, opacity);
    const bool textured = item.textureBrush.style() != Qt::NoBrush;
    item.fillBrush = createFillBrush(layer, textured ? 1.0 : opacity);
}

QBrush ShapeStyler::createTextureBrush(const MapCSSResultLayer &layer, double opacity)
{
    const MapCSSDeclaration *declaration = layer.declaration(FillImage);
    const QImage texture = declaration ? m_textureCache.lookup(declaration->stringValue()) : QImage();
    if (texture.isNull() || opacity == 0.0) {
        return {};
    }
    QBrush brush(texture);
    // Only the alpha of this colour carries meaning; black is a mere vehicle for it.
    brush.setColor(StyleValues::faded(Qt::black, opacity));
    return brush;
}

}
