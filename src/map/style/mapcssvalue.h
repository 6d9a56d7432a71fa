#pragma once

#include <nimbor/map/export.h>

#include <QByteArray>

#include <variant>

class QIODevice;

namespace NimborIndoorMap {

/** The value of an eval() expression: none, a boolean, a number or a UTF-8 string. Each converts to the others. */
class NIMBORINDOORMAP_EXPORT MapCSSValue
{
public:
    MapCSSValue() = default;
    MapCSSValue(QByteArray string);
    MapCSSValue(double number);
    MapCSSValue(bool boolean);
    MapCSSValue(const char *) = delete; // would silently become a boolean

    /** Also true for 0, NaN and the empty string, but never for a boolean. */
    [[nodiscard]] bool isNone() const;
    /** Numbers get six significant digits. */
    [[nodiscard]] QByteArray asString() const;
    /** The empty string is 0; none, booleans and strings that hold no number are NaN. */
    [[nodiscard]] double asNumber() const;
    /** False for none, 0, and the strings "", "0", "no" and "false". */
    [[nodiscard]] bool asBoolean() const;
    /** Values of different kinds are compared as strings. None does not equal none. */
    [[nodiscard]] bool compareEqual(const MapCSSValue &other) const;

    /** The bytes a string holds; 0 for the other kinds. */
    [[nodiscard]] qsizetype stringSize() const;

    /** Writes the value as a MapCSS literal. */
    void write(QIODevice *out) const;

private:
    std::variant<std::monostate, bool, double, QByteArray> m_value;
};

}
