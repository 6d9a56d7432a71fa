/*
 * Turns the declarations of a style layer into a finished label, or into none if neither icon nor
 * text remains. createLabel lays the declarations over the defaults, then resolves the icon, then
 * the text, and finds a position last. Each step reads what the earlier ones left in the label:
 * the icon needs its declared size and opacity, and the text needs the icon's final height. The
 * defaults from setDefaults have to be in place before that, and the icon cache and point finder
 * are kept from one label to the next.
 */
#include "labelstyler_p.h"

#include "biditext.h"
#include "scenegeometry.h"
#include "stylevalues_p.h"
#include "view.h"

#include <nimbor/map/style/mapcssresultlayer.h>

#include <QLocale>
#include <QTextOption>

namespace NimborIndoorMap {

namespace {

using enum MapCSSProperty;
using Position = MapCSSDeclaration::Position;

/** OSM allows 255 characters in a value; other files need not keep to that. */
constexpr qsizetype MaxTextLength = 512;
constexpr double MaxFontSize = 1000.0;
constexpr double MaxHaloRadius = 254.0;
/** In screen pixels. A casing is a thin band; a wide one would cover what lies around the icon. */
constexpr double MaxIconCasingWidth = 8.0;
/** Up to a closed pentagon, the centroid is nearly always a good place. */
constexpr qsizetype MaxPointsForCentroid = 6;
/** For theme icons that scale freely and name no size. */
constexpr QSize FallbackIconSize(16, 16);

Position textPosition(const MapCSSResultLayer &layer)
{
    const MapCSSDeclaration *declaration = layer.declaration(TextPosition);
    return declaration ? declaration->textPosition() : Position::NoPosition;
}

// Sizes below 1 leave the default font as it is. Cut to an int, such a pixel size would be 0,
// which QFont does not accept.
void applyFontSize(const MapCSSDeclaration *declaration, QFont &font)
{
    const double size = StyleValues::bounded(declaration->doubleValue(), 0.0, MaxFontSize, 0.0);
    if (size < 1.0) {
        return;
    }
    if (declaration->unit() == DeclarationUnit::Pixels) {
        font.setPixelSize(int(size));
    } else {
        font.setPointSizeF(size);
    }
}

void applyFontStyle(const MapCSSDeclaration *declaration, QFont &font)
{
    switch (declaration->property()) {
    case FontFamily:
        return font.setFamily(declaration->stringValue());
    case FontSize:
        return applyFontSize(declaration, font);
    case FontWeight:
        return font.setBold(declaration->isBoldStyle());
    case FontStyle:
        return font.setItalic(declaration->isItalicStyle());
    case TextDecoration:
        return font.setUnderline(declaration->isUnderlineStyle());
    case FontVariant:
    case TextTransform:
        return font.setCapitalization(declaration->capitalizationStyle());
    default:
        return;
    }
}

/** Relies on the order of a layer's declarations, in which an opacity follows its colour. */
void applyDeclaration(const MapCSSDeclaration *declaration, OSM::Element element, LabelItem &label)
{
    switch (declaration->property()) {
    case ZIndex:
        label.z = declaration->intValue();
        break;
    case IconWidth:
        label.iconWidth = StyleValues::width(element, declaration, label.iconWidthUnit);
        break;
    case IconHeight:
        label.iconHeight = StyleValues::width(element, declaration, label.iconHeightUnit);
        break;
    case IconOpacity:
        label.iconOpacity = StyleValues::opacity(declaration);
        break;
    case IconAllowTextOverlap:
        label.flags.setFlag(LabelItem::AllowTextOverlap, declaration->boolValue());
        break;
    case IconAllowIconOverlap:
        label.flags.setFlag(LabelItem::AllowIconOverlap, declaration->boolValue());
        break;
    case IconCasingColor:
        label.iconCasingColor = declaration->colorValue();
        break;
    case IconCasingWidth:
        label.iconCasingWidth = std::min(StyleValues::length(declaration), MaxIconCasingWidth);
        break;
    case TextColor:
        label.color = declaration->colorValue();
        break;
    // Without a declared text colour, this fades the default colour that createLabel has put in
    // beforehand.
    case TextOpacity:
        label.color = StyleValues::faded(label.color, StyleValues::opacity(declaration));
        break;
    case TextOffset:
        label.offset =
            StyleValues::bounded(declaration->doubleValue(), -StyleValues::MaxLength, StyleValues::MaxLength, 0.0);
        break;
    case TextHaloColor:
        label.haloColor = declaration->colorValue();
        break;
    case TextHaloRadius:
        label.haloRadius = std::min(StyleValues::length(declaration), MaxHaloRadius);
        break;
    case ShieldColor:
        label.shieldColor = declaration->colorValue();
        break;
    case ShieldOpacity:
        label.shieldColor = StyleValues::faded(label.shieldColor, StyleValues::opacity(declaration));
        break;
    case ShieldFrameColor:
        label.frameColor = declaration->colorValue();
        break;
    case ShieldFrameWidth:
        label.frameWidth = StyleValues::length(declaration);
        break;
    case ShieldCasingColor:
        label.casingColor = declaration->colorValue();
        break;
    case ShieldCasingWidth:
        label.casingWidth = StyleValues::length(declaration);
        break;
    // Properties that are not about fonts end up here too, and applyFontStyle ignores them.
    default:
        applyFontStyle(declaration, label.font);
    }
}

/** Gives the sides that the stylesheet left open their natural size, or that which keeps the icon's proportions. */
void completeIconSize(LabelItem &label)
{
    // An icon without fixed sizes returns an empty list, for which value(0) yields an invalid size
    // rather than reading out of range. The fallback also keeps the divisions below from dividing
    // by zero.
    QSizeF natural = label.icon.availableSizes().value(0);
    if (natural.isEmpty()) {
        natural = FallbackIconSize;
    }
    if (label.iconWidth <= 0.0 && label.iconHeight <= 0.0) {
        label.iconWidth = natural.width();
        label.iconHeight = natural.height();
        label.iconWidthUnit = label.iconHeightUnit = Unit::Pixel;
    } else if (label.iconWidth <= 0.0) {
        // A natural size of 32 x 16 and a declared height of 8 give a width of 8 * 32 / 16 = 16.
        // The unit is copied as well, since a height in metres with a width in pixels would lose
        // the proportions as the view zooms.
        label.iconWidth = label.iconHeight * natural.width() / natural.height();
        label.iconWidthUnit = label.iconHeightUnit;
    } else if (label.iconHeight <= 0.0) {
        label.iconHeight = label.iconWidth * natural.height() / natural.width();
        label.iconHeightUnit = label.iconWidthUnit;
    }
}

void applyText(LabelItem &label, const QString &text, const MapCSSResultLayer &layer)
{
    label.text.setTextFormat(Qt::PlainText);
    label.text.setText(text);

    const MapCSSDeclaration *maxWidth = layer.declaration(MaxWidth);
    // A text of letters alone, without a space, digit or hyphen, gets no width and so stays on one
    // line however long it is.
    const bool isOneWord = std::ranges::all_of(text, [](QChar c) { return c.isLetter(); });
    if (maxWidth && !isOneWord) {
        // A width below 1 becomes 0 here, which hasWidth below treats as no wrapping.
        label.text.setTextWidth(std::trunc(StyleValues::length(maxWidth)));
    }
    const bool hasWidth = label.text.textWidth() > 0.0;
    QTextOption option(Qt::AlignHCenter);
    option.setWrapMode(hasWidth ? QTextOption::WordWrap : QTextOption::NoWrap);
    label.text.setTextOption(option);

    label.flags.setFlag(LabelItem::HasText);
    label.flags.setFlag(LabelItem::TextWrapped, hasWidth || text.contains(u'\n'));
    // Puts the text right below the icon: for a height of 20, textBox computes -10 + 20 = 10. An
    // icon sized in metres keeps the offset of 0, because its height in pixels changes with the
    // zoom and textBox has to look it up at that moment.
    if (label.hasIcon() && label.offset == 0.0 && label.iconHeightUnit == Unit::Pixel) {
        label.offset = label.iconHeight;
    }
}

// Compares both lengths in scene units, so the outcome depends on the view's zoom at the time of
// the call. The flags go along with the text, since hit boxes, phases and createLabel's final
// check rely on HasText rather than on the text itself.
void dropTextLongerThan(const QPolygonF &path, LabelItem &label, const View *view)
{
    if (view->mapScreenDistanceToSceneDistance(label.textSize().width()) > SceneGeometry::polylineLength(path)) {
        label.text = {};
        label.textSizeCache = {};
        label.flags &= ~(LabelItem::HasText | LabelItem::TextWrapped);
    }
}

// These are the three inputs of LabelItem::textSize. If another one is added there, it has to be
// compared here too, or a stale size would be carried over.
bool haveSameTextSize(const LabelItem &a, const LabelItem &b)
{
    return a.text.text() == b.text.text() && a.text.textWidth() == b.text.textWidth() && a.font == b.font;
}

}

// The languages are read once, so they stay those of the default locale at construction.
LabelStyler::LabelStyler()
    : m_languages(OSM::Languages::fromQLocale(QLocale()))
{
}

void LabelStyler::setDefaults(const QFont &font, const QColor &textColor, const QColor &backgroundColor)
{
    m_defaultFont = font;
    m_defaultTextColor = textColor;
    m_backgroundColor = backgroundColor;
}

std::unique_ptr<LabelItem> LabelStyler::createLabel(const MapCSSState &state, const MapCSSResultLayer &layer,
                                                    const QPolygonF &path, const View *view, const LabelItem *previous)
{
    // The text is cut before it is isolated, so that the cut cannot remove anything the isolation
    // adds.
    const QString text = BidiText::isolated(labelText(state, layer).left(MaxTextLength));
    if (text.isEmpty() && !layer.declaration(IconImage)) {
        return nullptr;
    }

    auto label = std::make_unique<LabelItem>();
    label->font = m_defaultFont;
    label->color = m_defaultTextColor;
    for (const MapCSSDeclaration *declaration : layer.declarations()) {
        applyDeclaration(declaration, state.element, *label);
    }
    if (textPosition(layer) == Position::Line) {
        label->angle = SceneGeometry::polylineMidPointAngle(path);
    }
    applyIcon(*label, state.element, layer);

    if (!text.isEmpty()) {
        applyText(*label, text, layer);
        // Has to come before the length check below, which would otherwise measure the text anew.
        if (previous && haveSameTextSize(*label, *previous)) {
            label->textSizeCache = previous->textSizeCache;
        }
        if (layer.hasLineProperties() && label->angle != 0.0) {
            dropTextLongerThan(path, *label, view);
        }
    }
    // Reached, for example, when the icon is unknown or fully transparent, or when the text did
    // not fit its line.
    if (!label->hasIcon() && !(label->flags & LabelItem::HasText)) {
        return nullptr;
    }

    label->pos = previous ? previous->pos : findPosition(state.element, layer, path);
    return label;
}

// Text wins over ShieldText. Within the chosen declaration, an expression comes before a tag key,
// and a key before a literal string. A key is looked up in the user's languages, and if the
// element lacks it the result is empty, not the literal.
QString LabelStyler::labelText(const MapCSSState &state, const MapCSSResultLayer &layer) const
{
    const MapCSSDeclaration *declaration = layer.declaration(Text);
    if (!declaration) {
        declaration = layer.declaration(ShieldText);
    }
    if (!declaration) {
        return {};
    }
    if (declaration->hasExpression()) {
        return QString::fromUtf8(declaration->evaluateExpression({state, layer}).asString());
    }
    if (!declaration->keyValue().isEmpty()) {
        return QString::fromUtf8(state.element.tagValue(m_languages, declaration->keyValue().constData()));
    }
    return declaration->stringValue();
}

void LabelStyler::applyIcon(LabelItem &label, OSM::Element element, const MapCSSResultLayer &layer)
{
    const MapCSSDeclaration *image = layer.declaration(IconImage);
    // At opacity 0 the icon stays null, so the label is laid out as if it had none and the text is
    // not pushed down by an invisible image.
    if (!image || label.iconOpacity == 0.0) {
        return;
    }
    // Unlike the label's text, this value names an image, so it is read without regard to
    // language.
    const QString name = image->keyValue().isEmpty()
                             ? image->stringValue()
                             : QString::fromUtf8(element.tagValue(image->keyValue().constData()));
    if (name.isEmpty()) {
        return;
    }

    const MapCSSDeclaration *color = layer.declaration(IconColor);
    const QColor iconColor = color ? color->colorValue() : m_defaultTextColor;
    label.icon = m_iconCache.lookup({.name = name, .color = iconColor});
    if (label.hasIcon()) {
        completeIconSize(label);
    }
    if (!layer.declaration(IconCasingColor)) {
        // The canvas's two colours are a light and a dark one, and one of them stands out from any icon.
        label.iconCasingColor = StyleValues::moreContrasting(iconColor, m_backgroundColor, m_defaultTextColor);
    }
}

// Areas and centred labels get a point inside the shape, others the middle of the line. The limit
// of 6 counts the repeated first point of a closed ring: a pentagon has 6 points and uses the
// centroid, a hexagon has 7 and takes the costlier search.
QPointF LabelStyler::findPosition(OSM::Element element, const MapCSSResultLayer &layer, const QPolygonF &path)
{
    const Position position = textPosition(layer);
    QPointF pos;
    if (position != Position::Line && (layer.hasAreaProperties() || position == Position::Center)) {
        pos = path.size() <= MaxPointsForCentroid ? SceneGeometry::polygonCentroid(path)
                                                  : m_innermostPointFinder.find(path);
    } else {
        pos = SceneGeometry::polylineMidPoint(path);
    }
    // A point of exactly (0, 0) counts as not found, and the element's own centre takes its place.
    return pos.isNull() ? View::mapGeoToScene(element.center()) : pos;
}

}
