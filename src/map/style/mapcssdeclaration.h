#pragma once

#include "mapcssexpression.h"
#include "mapcssproperty.h"
#include "mapcsstypes.h"

#include <nimbor/osm/dataset.h>

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>

#include <limits>
#include <string_view>

namespace NimborIndoorMap {

/** The unit written after a number. */
enum class DeclarationUnit {
    NoUnit,
    Pixels,
    Points,
    Meters,
};

/**
 * One statement in the body of a rule: a property with its value, a tag to set or a class to set.
 *
 * A declaration holds the one kind of value it was written with; the readers of the other kinds give NaN, false or
 * an empty value. It belongs to its stylesheet, and results only point to it.
 */
class NIMBORINDOORMAP_EXPORT MapCSSDeclaration
{
public:
    enum Type {
        PropertyDeclaration, ///< `width: 2;`
        TagDeclaration,      ///< `set layer = 0;`
        ClassDeclaration,    ///< `set .shop;`
    };

    enum class Position {
        NoPosition,
        Line,
        Center,
    };

    explicit MapCSSDeclaration(Type type);
    ~MapCSSDeclaration();
    Q_DISABLE_COPY_MOVE(MapCSSDeclaration)

    /** MapCSSProperty::Unknown unless the name is exactly that of a property. */
    [[nodiscard]] static MapCSSProperty propertyFromName(const char *name, std::size_t length);

    [[nodiscard]] Type type() const { return m_type; }
    /** Whether it names a known property, a tag key or a class. Rules hold only valid declarations. */
    [[nodiscard]] bool isValid() const;
    [[nodiscard]] MapCSSProperty property() const { return m_property; }
    /** The PropertyFlag bits of the property. */
    [[nodiscard]] int propertyFlags() const { return m_propertyFlags; }

    /** The number truncated toward zero; 0 without a number. */
    [[nodiscard]] int intValue() const;
    /** NaN without a number. */
    [[nodiscard]] double doubleValue() const { return m_number; }
    [[nodiscard]] DeclarationUnit unit() const { return m_unit; }
    [[nodiscard]] bool boolValue() const { return m_boolean; }
    /** A quoted string or the argument of url(). */
    [[nodiscard]] const QString &stringValue() const { return m_string; }
    /** A colour literal, or the colour that a quoted string names. */
    [[nodiscard]] QColor colorValue() const;
    /** An unquoted value, which is a keyword or the key of a tag to read. For a tag declaration, the key to set. */
    [[nodiscard]] const QByteArray &keyValue() const { return m_identifier; }
    [[nodiscard]] const QList<double> &dashesValue() const { return m_dashes; }

    /** The key a tag declaration sets; null before compile(). */
    [[nodiscard]] OSM::TagKey tagKey() const { return m_tagKey; }
    /** The value a tag declaration without an expression sets, in UTF-8. */
    [[nodiscard]] const QByteArray &tagValue() const { return m_tagValue; }
    [[nodiscard]] ClassSelectorKey classSelectorKey() const { return m_classKey; }

    [[nodiscard]] bool hasExpression() const { return m_expression.isValid(); }
    [[nodiscard]] const MapCSSExpression &expression() const { return m_expression; }
    /** Requires hasExpression(). */
    [[nodiscard]] MapCSSValue evaluateExpression(const MapCSSExpressionContext &context) const;

    [[nodiscard]] Qt::PenCapStyle capStyle() const;
    [[nodiscard]] Qt::PenJoinStyle joinStyle() const;
    [[nodiscard]] QFont::Capitalization capitalizationStyle() const;
    [[nodiscard]] bool isBoldStyle() const;
    [[nodiscard]] bool isItalicStyle() const;
    [[nodiscard]] bool isUnderlineStyle() const;
    [[nodiscard]] Position textPosition() const;

    /** An unknown name is reported and leaves the declaration invalid. */
    void setPropertyName(std::string_view name);
    void setIdentifierValue(std::string_view identifier);
    void setStringValue(const QByteArray &utf8);
    /** @p argb is 0xAARRGGBB. */
    void setColorRgba(std::uint32_t argb);
    void setDashesValue(const QList<double> &dashes);
    void setDoubleValue(double number);
    void setBoolValue(bool boolean);
    /** An unknown unit is reported and ignored. */
    void setUnit(std::string_view name);
    void setClassSelectorKey(ClassSelectorKey key);
    void setExpression(MapCSSExpression expression);

    /** Creates the key of a tag declaration in @p dataSet. */
    void compile(OSM::DataSet &dataSet);
    /** Writes the declaration as one indented line of MapCSS. */
    void write(QIODevice *out) const;

private:
    void writeTagAssignment(QIODevice *out) const;
    void writePropertyValue(QIODevice *out) const;

    Type m_type;
    MapCSSProperty m_property = MapCSSProperty::Unknown;
    int m_propertyFlags = NoPropertyFlag;
    DeclarationUnit m_unit = DeclarationUnit::NoUnit;
    double m_number = std::numeric_limits<double>::quiet_NaN();
    bool m_boolean = false;
    QByteArray m_identifier;
    QColor m_color;
    QString m_string;
    QList<double> m_dashes;
    MapCSSExpression m_expression;
    OSM::TagKey m_tagKey;
    QByteArray m_tagValue;
    ClassSelectorKey m_classKey;
};

}
