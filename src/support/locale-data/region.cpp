/*
 * Turns a position into a country or a subdivision by way of the code that regionCodeAt finds.
 * From "DE-HE" the country takes "DE" and the subdivision the whole; a bare "DE" leaves the
 * subdivision invalid, and an empty code leaves both so.
 */
#include "region.h"

#include "regiontable_p.h"

#include <QHash>
#include <QResource>

namespace {

constexpr qsizetype CountryCodeLength = 2;

/** From lines of a code, a tab and a name. */
QHash<QString, QString> readNames()
{
    const QResource file(QStringLiteral(":/org.zarvo.linvo/subdivision-names.txt"));
    QHash<QString, QString> names;
    for (const QByteArray &line : file.uncompressedData().split('\n')) {
        // Skips lines without a tab or a code, such as the empty piece after a final line break.
        if (const qsizetype tab = line.indexOf('\t'); tab > 0) {
            names.insert(QString::fromLatin1(line.first(tab)), QString::fromUtf8(line.sliced(tab + 1)));
        }
    }
    return names;
}

}

LinvoCountry LinvoCountry::fromLocation(float latitude, float longitude)
{
    LinvoCountry country;
    country.m_alpha2 = LinvoLocaleData::regionCodeAt(latitude, longitude).left(CountryCodeLength);
    return country;
}

LinvoCountrySubdivision LinvoCountrySubdivision::fromLocation(float latitude, float longitude)
{
    LinvoCountrySubdivision subdivision;
    if (const auto code = LinvoLocaleData::regionCodeAt(latitude, longitude); code.size() > CountryCodeLength) {
        subdivision.m_code = code;
    }
    return subdivision;
}

QString LinvoCountrySubdivision::name() const
{
    // The file is read once, on the first call; an unknown code gives an empty name.
    static const QHash<QString, QString> names = readNames();
    return names.value(m_code);
}
