/*
 * Writes a postal address as lines of text. formatted() picks a layout by the country, replaces
 * each letter in it with the field it stands for, and drops the lines that remain empty.
 */
#include "address.h"

#include <QLocale>

#include <array>

using namespace Qt::StringLiterals;

namespace Tessary {

namespace {

struct Custom {
    QLatin1StringView countries;
    /** S street, N house number, P postal code, L locality, R region, C country; '/' ends a line. */
    QLatin1StringView layout;
};

constexpr auto customs = std::to_array<Custom>({
    {"AT BA BE BG CH CZ DE DK EE ES FI GR HR IS IT LI LT ME MK NL NO PL PT RO RS SE SI SK"_L1, "SN/PL/C"_L1},
    {"DZ FR IL LU MA MC TN"_L1, "NS/PL/C"_L1},
    {"GB IE ZA"_L1, "NS/L/P/C"_L1},
    {"AU CA IN US"_L1, "NS/LRP/C"_L1},
    {"NZ SG TH TW"_L1, "NS/LP/C"_L1},
    {"HU"_L1, "L/SN/P/C"_L1},
});
constexpr auto defaultLayout = "SN/PL/R/C"_L1;

QLatin1StringView layoutOf(QLocale::Territory territory)
{
    const auto code = QLocale::territoryToCode(territory);
    for (const auto &custom : customs) {
        // Every string contains the empty one, so without the check on size a territory without a
        // code would get the first layout.
        if (code.size() == 2 && custom.countries.contains(code)) {
            return custom.layout;
        }
    }
    return defaultLayout;
}

// Qt knows a country's name only in English and in the country's own languages.
QString nameOf(QLocale::Territory territory)
{
    const QLocale local(QLocale().language(), territory);
    // QLocale falls back to another locale if it has none for the pair. In a German interface
    // Austria becomes "Österreich", but there is no German locale for Japan, which keeps its
    // English name.
    const bool isTranslated = local.territory() == territory && local.language() == QLocale().language();
    return isTranslated ? local.nativeTerritoryName() : QLocale::territoryToString(territory);
}

}

QString Address::formatted(AddressFormatStyle) const
{
    // A country given by name matches no code, so it is printed as it stands, in the default
    // layout.
    const auto territory = QLocale::codeToTerritory(country.trimmed());
    const QHash<char, QString> fields{
        {'S', street},     {'N', street.isEmpty() ? QString() : houseNumber},
        {'P', postalCode}, {'L', locality},
        {'R', region},     {'C', territory == QLocale::AnyTerritory ? country : nameOf(territory)},
    };

    QStringList lines;
    for (const auto lineLayout : layoutOf(territory).tokenize(u'/')) {
        QString line;
        for (const char field : lineLayout) {
            line += fields.value(field) + u' ';
        }
        // Also removes the gaps that empty fields leave.
        lines.push_back(line.simplified());
    }
    lines.removeAll(QString());
    return lines.join(u'\n');
}

}
