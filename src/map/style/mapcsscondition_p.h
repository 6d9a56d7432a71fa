#pragma once

#include "mapcssresultlayer.h"
#include "mapcsssyntax_p.h"

namespace NimborIndoorMap {

enum class MapCSSConditionOperator {
    KeySet,
    KeyNotSet,
    Equal,
    NotEqual,
    LessThan,
    GreaterThan,
    LessOrEqual,
    GreaterOrEqual,
    IsClosed,    ///< Any test of "qv:closed", which is answered from the opening hours.
    IsNotClosed, ///< Its negation.
};

/** One bracketed test of a selector, on a tag as the stylesheet sees it. */
class MapCSSCondition
{
public:
    /** A comparison has either a @p value or a @p number. */
    MapCSSCondition(std::string_view keyName, MapCSSConditionOperator op, QByteArray value = {},
                    double number = MapCSSSyntax::NoNumber);

    void compile(const OSM::DataSet &dataSet);

    [[nodiscard]] bool matches(const MapCSSState &state, const MapCSSResultLayer &layer) const;
    /** The canvas has no tags; only "level" can be compared, with the number of the floor shown. */
    [[nodiscard]] bool matchesCanvas(const MapCSSState &state) const;

    /** Null if the data set does not know the key. */
    [[nodiscard]] OSM::TagKey key() const { return m_key; }
    /** Whether the test fails when the tag is absent. */
    [[nodiscard]] bool needsTag() const;
    /** The only value that passes the test, if there is such a one. */
    [[nodiscard]] std::optional<QByteArray> neededValue() const;

    void write(QIODevice *out) const;

private:
    [[nodiscard]] bool matchesValue(const QByteArray &value, const MapCSSState &state) const;
    [[nodiscard]] bool matchesNumber(double number) const;

    OSM::TagKey m_key;
    QByteArray m_keyName;
    QByteArray m_value;
    double m_number;
    MapCSSConditionOperator m_operator;
};

}
