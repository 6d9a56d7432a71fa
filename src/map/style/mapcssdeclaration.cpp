/*
 * Holds one declaration of a stylesheet rule: a property with its value, a tag to set or a class
 * to set. The setters fill it in, each kind of value in a field of its own, and compile() then
 * prepares the key and value of a tag. The typed getters translate keywords and strings when they
 * are called, and write() turns the declaration back into stylesheet text. Property names and
 * keywords go through constant tables, which serve both reading and writing.
 */
#include "mapcssdeclaration.h"

#include "mapcssevaluator_p.h"
#include "mapcsssyntax_p.h"

#include <nimbor/map/logging_p.h>

#include <QIODevice>

#include <array>

namespace NimborIndoorMap {

namespace {

using namespace MapCSSSyntax;

// A row of the property table. Its name and value are also what keywordName() uses when a
// declaration is written, while the flags are copied into the declaration by setPropertyName().
struct Property {
    std::string_view name;
    MapCSSProperty value;
    int flags;
};

constexpr auto properties = std::to_array<Property>({
    {"casing-color", MapCSSProperty::CasingColor, NoPropertyFlag},
    {"casing-dashes", MapCSSProperty::CasingDashes, NoPropertyFlag},
    {"casing-linecap", MapCSSProperty::CasingLineCap, NoPropertyFlag},
    {"casing-linejoin", MapCSSProperty::CasingLineJoin, NoPropertyFlag},
    {"casing-opacity", MapCSSProperty::CasingOpacity, NoPropertyFlag},
    {"casing-width", MapCSSProperty::CasingWidth, NoPropertyFlag},
    {"color", MapCSSProperty::Color, LineProperty},
    {"dashes", MapCSSProperty::Dashes, NoPropertyFlag},
    {"extrude", MapCSSProperty::Extrude, ExtrudeProperty},
    {"fill-color", MapCSSProperty::FillColor, AreaProperty | CanvasProperty},
    {"fill-image", MapCSSProperty::FillImage, AreaProperty | CanvasProperty},
    {"fill-opacity", MapCSSProperty::FillOpacity, AreaProperty},
    {"font-family", MapCSSProperty::FontFamily, NoPropertyFlag},
    {"font-size", MapCSSProperty::FontSize, NoPropertyFlag},
    {"font-style", MapCSSProperty::FontStyle, NoPropertyFlag},
    {"font-variant", MapCSSProperty::FontVariant, NoPropertyFlag},
    {"font-weight", MapCSSProperty::FontWeight, NoPropertyFlag},
    {"icon-allow-icon-overlap", MapCSSProperty::IconAllowIconOverlap, NoPropertyFlag},
    {"icon-allow-text-overlap", MapCSSProperty::IconAllowTextOverlap, NoPropertyFlag},
    {"icon-casing-color", MapCSSProperty::IconCasingColor, NoPropertyFlag},
    {"icon-casing-width", MapCSSProperty::IconCasingWidth, NoPropertyFlag},
    {"icon-color", MapCSSProperty::IconColor, NoPropertyFlag},
    {"icon-height", MapCSSProperty::IconHeight, NoPropertyFlag},
    {"icon-image", MapCSSProperty::IconImage, LabelProperty},
    {"icon-opacity", MapCSSProperty::IconOpacity, NoPropertyFlag},
    {"icon-width", MapCSSProperty::IconWidth, NoPropertyFlag},
    {"image", MapCSSProperty::Image, LineProperty},
    {"linecap", MapCSSProperty::LineCap, NoPropertyFlag},
    {"linejoin", MapCSSProperty::LineJoin, NoPropertyFlag},
    {"max-width", MapCSSProperty::MaxWidth, NoPropertyFlag},
    {"opacity", MapCSSProperty::Opacity, NoPropertyFlag},
    {"shield-casing-color", MapCSSProperty::ShieldCasingColor, LabelProperty},
    {"shield-casing-width", MapCSSProperty::ShieldCasingWidth, NoPropertyFlag},
    {"shield-color", MapCSSProperty::ShieldColor, LabelProperty},
    {"shield-frame-color", MapCSSProperty::ShieldFrameColor, LabelProperty},
    {"shield-frame-width", MapCSSProperty::ShieldFrameWidth, NoPropertyFlag},
    {"shield-image", MapCSSProperty::ShieldImage, LabelProperty},
    {"shield-opacity", MapCSSProperty::ShieldOpacity, NoPropertyFlag},
    {"shield-shape", MapCSSProperty::ShieldShape, NoPropertyFlag},
    {"shield-text", MapCSSProperty::ShieldText, LabelProperty},
    {"text", MapCSSProperty::Text, LabelProperty},
    {"text-color", MapCSSProperty::TextColor, CanvasProperty},
    {"text-decoration", MapCSSProperty::TextDecoration, NoPropertyFlag},
    {"text-halo-color", MapCSSProperty::TextHaloColor, NoPropertyFlag},
    {"text-halo-radius", MapCSSProperty::TextHaloRadius, NoPropertyFlag},
    {"text-offset", MapCSSProperty::TextOffset, NoPropertyFlag},
    {"text-opacity", MapCSSProperty::TextOpacity, NoPropertyFlag},
    {"text-position", MapCSSProperty::TextPosition, NoPropertyFlag},
    {"text-transform", MapCSSProperty::TextTransform, NoPropertyFlag},
    {"width", MapCSSProperty::Width, LineProperty},
    {"z-index", MapCSSProperty::ZIndex, NoPropertyFlag},
});
// findProperty() does a binary search, so a new row in the wrong place would make names impossible
// to find. This turns such a mistake into a build error.
static_assert(std::ranges::is_sorted(properties, {}, &Property::name));

constexpr auto units = std::to_array<Keyword<DeclarationUnit>>({
    {"m", DeclarationUnit::Meters},
    {"pt", DeclarationUnit::Points},
    {"px", DeclarationUnit::Pixels},
});

constexpr auto capStyles = std::to_array<Keyword<Qt::PenCapStyle>>({
    {"none", Qt::FlatCap},
    {"round", Qt::RoundCap},
    {"square", Qt::SquareCap},
});

constexpr auto joinStyles = std::to_array<Keyword<Qt::PenJoinStyle>>({
    {"bevel", Qt::BevelJoin},
    {"miter", Qt::MiterJoin},
    {"round", Qt::RoundJoin},
});

// Two keywords may share a value: "none" and "normal" both leave the text as it is.
constexpr auto capitalizations = std::to_array<Keyword<QFont::Capitalization>>({
    {"capitalize", QFont::Capitalize},
    {"lowercase", QFont::AllLowercase},
    {"none", QFont::MixedCase},
    {"normal", QFont::MixedCase},
    {"small-caps", QFont::SmallCaps},
    {"uppercase", QFont::AllUppercase},
});

constexpr auto positions = std::to_array<Keyword<MapCSSDeclaration::Position>>({
    {"center", MapCSSDeclaration::Position::Center},
    {"line", MapCSSDeclaration::Position::Line},
});

const Property *findProperty(std::string_view name)
{
    // lower_bound() gives the first name that is not less than the one sought, which may be a
    // different one or the end of the table. Looking for "colour" stops at "dashes", hence the
    // second check.
    const auto it = std::ranges::lower_bound(properties, name, {}, &Property::name);
    return it != properties.end() && it->name == name ? &*it : nullptr;
}

// The view does not own the text, so the byte array has to outlive it.
std::string_view toView(const QByteArray &text)
{
    return {text.constData(), static_cast<std::size_t>(text.size())};
}

void writeEval(QIODevice *out, const MapCSSExpression &expression)
{
    out->write("eval(");
    expression.write(out);
    out->write(")");
}

}

MapCSSDeclaration::MapCSSDeclaration(Type type)
    : m_type(type)
{
}

MapCSSDeclaration::~MapCSSDeclaration() = default;

MapCSSProperty MapCSSDeclaration::propertyFromName(const char *name, std::size_t length)
{
    const Property *property = findProperty({name, length});
    return property ? property->value : MapCSSProperty::Unknown;
}

// Checks only that there is something to assign to: a known property, a tag name or a class. The
// value is not looked at.
bool MapCSSDeclaration::isValid() const
{
    switch (m_type) {
    case PropertyDeclaration:
        return m_property != MapCSSProperty::Unknown;
    case TagDeclaration:
        return !m_identifier.isEmpty();
    case ClassDeclaration:
        return !m_classKey.isNull();
    }
    return false;
}

int MapCSSDeclaration::intValue() const
{
    return truncate<int>(m_number);
}

QColor MapCSSDeclaration::colorValue() const
{
    // A color set directly wins over a string. A string is parsed anew on each call, and the
    // result is an invalid color if it does not name one.
    return m_color.isValid() || m_string.isEmpty() ? m_color : QColor::fromString(m_string);
}

MapCSSValue MapCSSDeclaration::evaluateExpression(const MapCSSExpressionContext &context) const
{
    // The declaration passes itself along, so that the evaluator has it at hand besides the
    // context.
    return MapCSSEvaluator::evaluate(m_expression, this, context);
}

Qt::PenCapStyle MapCSSDeclaration::capStyle() const
{
    // An unknown or missing keyword falls back to a flat cap, with a debug message; joinStyle()
    // falls back to a round join silently.
    if (const auto *style = findKeyword(capStyles, toView(m_identifier))) {
        return *style;
    }
    qDebug() << "unknown line cap style:" << m_identifier;
    return Qt::FlatCap;
}

Qt::PenJoinStyle MapCSSDeclaration::joinStyle() const
{
    const auto *style = findKeyword(joinStyles, toView(m_identifier));
    return style ? *style : Qt::RoundJoin;
}

QFont::Capitalization MapCSSDeclaration::capitalizationStyle() const
{
    // A hyphen cannot be part of an unquoted value, so "small-caps" can only be written as a string.
    const QByteArray name = m_identifier.isEmpty() ? m_string.toUtf8() : m_identifier;
    const auto *capitalization = findKeyword(capitalizations, toView(name));
    return capitalization ? *capitalization : QFont::MixedCase;
}

bool MapCSSDeclaration::isBoldStyle() const
{
    // The comparison is exact and looks at the keyword only, so "Bold" or a numeric weight does
    // not count as bold.
    return m_identifier == "bold";
}

bool MapCSSDeclaration::isItalicStyle() const
{
    return m_identifier == "italic";
}

bool MapCSSDeclaration::isUnderlineStyle() const
{
    return m_identifier == "underline";
}

MapCSSDeclaration::Position MapCSSDeclaration::textPosition() const
{
    const auto *position = findKeyword(positions, toView(m_identifier));
    return position ? *position : Position::NoPosition;
}

void MapCSSDeclaration::setPropertyName(std::string_view name)
{
    // With an unknown name the property and its flags stay as they were, and isValid() can then
    // reject the declaration.
    if (const Property *property = findProperty(name)) {
        m_property = property->value;
        m_propertyFlags = property->flags;
    } else {
        qCWarning(Log) << "Unknown property declaration:" << toByteArray(name);
    }
}

void MapCSSDeclaration::setIdentifierValue(std::string_view identifier)
{
    m_identifier = toByteArray(identifier);
}

void MapCSSDeclaration::setStringValue(const QByteArray &utf8)
{
    m_string = QString::fromUtf8(utf8);
}

void MapCSSDeclaration::setColorRgba(std::uint32_t argb)
{
    // fromRgba() takes the alpha from the top byte, which the QColor constructor for the same
    // integer would ignore: 0x80ff0000 is a half transparent red.
    m_color = QColor::fromRgba(argb);
}

void MapCSSDeclaration::setDashesValue(const QList<double> &dashes)
{
    m_dashes = dashes;
}

void MapCSSDeclaration::setDoubleValue(double number)
{
    m_number = number;
}

void MapCSSDeclaration::setBoolValue(bool boolean)
{
    m_boolean = boolean;
}

void MapCSSDeclaration::setUnit(std::string_view name)
{
    // An unknown name is logged and leaves the unit unchanged.
    if (const auto *unit = findKeyword(units, name)) {
        m_unit = *unit;
    } else {
        qCWarning(Log) << "unknown unit:" << toByteArray(name);
    }
}

void MapCSSDeclaration::setClassSelectorKey(ClassSelectorKey key)
{
    m_classKey = key;
}

void MapCSSDeclaration::setExpression(MapCSSExpression expression)
{
    m_expression = std::move(expression);
}

void MapCSSDeclaration::compile(OSM::DataSet &dataSet)
{
    // Only tag declarations depend on the data set. It is not const here because the stylesheet
    // may set a tag that the data does not have yet, whose key must then be made.
    if (m_type == TagDeclaration) {
        // The name is passed as transient since its bytes belong to m_identifier, which may be
        // gone before the data set is.
        m_tagKey = dataSet.makeTagKey(toView(m_identifier), OSM::StringMemory::Transient);
        // Tag values are text, so a number is formatted first, and it takes precedence over a
        // string. With neither, as for a bare "set name" or an expression, the value is empty.
        m_tagValue = std::isnan(m_number) ? m_string.toUtf8() : formatNumber(m_number);
    }
}

void MapCSSDeclaration::write(QIODevice *out) const
{
    out->write("    ");
    switch (m_type) {
    case PropertyDeclaration:
        out->write(keywordName(properties, m_property) + ": ");
        writePropertyValue(out);
        // The unit follows the value without a space, as in "width: 2px;". A unit that is not in
        // the table adds nothing.
        out->write(keywordName(units, m_unit));
        break;
    case TagDeclaration:
        out->write("set " + m_identifier);
        writeTagAssignment(out);
        break;
    case ClassDeclaration:
        out->write("set ." + QByteArray(m_classKey.name()));
        break;
    }
    out->write(";\n");
}

void MapCSSDeclaration::writeTagAssignment(QIODevice *out) const
{
    // The number is tested first, as in compile(), so the text shows the value that is really set.
    // If there is no value at all, only the name is written.
    if (!std::isnan(m_number)) {
        out->write(" = " + formatNumber(m_number));
    } else if (!m_string.isEmpty()) {
        out->write(" = " + quote(m_string.toUtf8()));
    } else if (hasExpression()) {
        out->write(" = ");
        writeEval(out, m_expression);
    }
}

void MapCSSDeclaration::writePropertyValue(QIODevice *out) const
{
    // The fields are tried in a fixed order and the first one that is set is written. NaN marks a
    // missing number, so that 0 is still written as a value.
    if (!std::isnan(m_number)) {
        out->write(formatNumber(m_number));
    } else if (m_color.isValid()) {
        // HexArgb keeps the alpha and puts it first, in the order that setColorRgba() takes.
        out->write(m_color.name(QColor::HexArgb).toLatin1());
    } else if (!m_dashes.isEmpty()) {
        QByteArrayList lengths;
        std::ranges::transform(m_dashes, std::back_inserter(lengths), formatNumber);
        out->write(lengths.join(", "));
    } else if (!m_string.isNull()) {
        // The test is for null and not for empty, so that a property set to an empty string is
        // still written as a quoted string.
        out->write(quote(m_string.toUtf8()));
    } else if (!m_identifier.isEmpty()) {
        out->write(m_identifier);
    } else if (hasExpression()) {
        writeEval(out, m_expression);
    } else {
        // The boolean comes last because false cannot be told from a value that was never set. It
        // is what remains when each other field is unset.
        out->write(m_boolean ? "true" : "false");
    }
}

}
