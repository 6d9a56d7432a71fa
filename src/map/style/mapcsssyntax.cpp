/*
 * Converts numbers and strings between their stylesheet spelling and their values.
 */
#include "mapcsssyntax_p.h"

namespace NimborIndoorMap {

double MapCSSSyntax::parseNumber(QByteArrayView text)
{
    bool ok = false;
    const double number = text.toDouble(&ok);
    return ok ? number : NoNumber;
}

QByteArray MapCSSSyntax::formatNumber(double number)
{
    // Large numbers lose digits and switch to an exponent: 1234567 becomes 1.23457e+06.
    return QByteArray::number(number, 'g', 6);
}

QByteArray MapCSSSyntax::quote(QByteArray text)
{
    return '"' + text.replace('\t', "\\t").replace('\n', "\\n").replace('"', "\\\"") + '"';
}

QByteArray MapCSSSyntax::unquote(std::string_view literal)
{
    const char quoteMark = literal.front();
    const std::string_view text = literal.substr(1, literal.size() - 2);

    QByteArray value;
    // Keys and values are handled as C strings further on, so a zero byte ends them.
    for (std::size_t i = 0; i < text.size() && text[i] != '\0'; ++i) {
        // A zero byte stands for no escape, as when a backslash is the last character.
        const char escaped = text[i] == '\\' && i + 1 < text.size() ? text[i + 1] : '\0';
        if (escaped == 'n' || escaped == 't') {
            value += escaped == 'n' ? '\n' : '\t';
            ++i;
        } else if (escaped == '\\' || escaped == quoteMark) {
            value += escaped;
            ++i;
        } else {
            // Unknown escapes keep their backslash, so \d stays two characters. The same holds for
            // an escaped quote mark of the kind that does not enclose the literal.
            value += text[i];
        }
    }
    return value;
}

}
