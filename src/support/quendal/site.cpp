/*
 * Finds the region and time zone of a position and remembers the answers. siteAt() checks and
 * rounds the position, then takes the answer from its table or calls lookUp(). That finds the
 * region first, because zoneAt() needs its country to choose among the zones, which readZones()
 * loads once. A mutex guards the remembered places.
 */
#include "site_p.h"

#include <nimbor/support/locale-data/region.h>

#include <QFile>
#include <QHash>
#include <QMutex>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

using namespace Qt::StringLiterals;

namespace Quendal {
namespace {

constexpr double UnitsPerDegree = 1000;
/** Keeps the remembered places to a few hundred kilobytes; a map shows one site at a time. */
constexpr qsizetype MostRememberedPlaces = 4096;

/** A row of tzdata's zone1970.tab. */
struct Zone {
    QByteArray id;
    QByteArrayList countries; ///< The first is that of the principal place.
    double latitude;
    double longitude;
};

/** An ISO 6709 angle, ±DDMM or ±DDMMSS, with @p degreeDigits digits for the degrees. */
double readAngle(QByteArrayView text, int degreeDigits)
{
    const double sign = text.front() == '-' ? -1 : 1;
    const QByteArrayView digits = text.sliced(1);
    double angle = 0;
    double unit = 1;
    // The first group has the given number of digits and the later ones two, each worth a sixtieth
    // of the one before. "-0740023" with three digits is 74 degrees, 0 minutes and 23 seconds, so
    // about -74.0064.
    for (qsizetype from = 0, length = degreeDigits; from + length <= digits.size(); from += length, length = 2) {
        angle += digits.sliced(from, length).toInt() * unit;
        unit /= 60;
    }
    return sign * angle;
}

std::vector<Zone> readZones()
{
    std::vector<Zone> zones;
    QFile file(u":/org.zarvo.quendal/zone1970.tab"_s);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("The table of time zones is missing");
        return zones;
    }
    for (const QByteArray &line : file.readAll().split('\n')) {
        const QByteArrayList fields = line.split('\t');
        // The shortest position, ±DDMM±DDDMM, has 11 characters. The check also drops the empty
        // line after a final line break.
        if (line.startsWith('#') || fields.size() < 3 || fields[1].size() < 11) {
            continue;
        }
        // The longitude begins with the second sign.
        const QByteArrayView position(fields[1]);
        // Starts behind the first sign, which belongs to the latitude.
        qsizetype split = 1;
        while (split < position.size() && position[split] != '+' && position[split] != '-') {
            ++split;
        }
        if (split + 1 >= position.size()) {
            continue;
        }
        zones.push_back({fields[2], fields[0].split(','), readAngle(position.first(split), 2),
                         readAngle(position.sliced(split), 3)});
    }
    return zones;
}

/** In radians. */
double angleBetween(double latitude1, double longitude1, double latitude2, double longitude2)
{
    constexpr double Radians = std::numbers::pi / 180;
    const double cosine =
        std::sin(latitude1 * Radians) * std::sin(latitude2 * Radians)
        + std::cos(latitude1 * Radians) * std::cos(latitude2 * Radians) * std::cos((longitude2 - longitude1) * Radians);
    // Rounding can push the cosine of nearly equal points just above 1, for which acos() would
    // give NaN.
    return std::acos(std::clamp(cosine, -1.0, 1.0));
}

QTimeZone zoneAt(QByteArrayView country, double latitude, double longitude)
{
    // Read on first use and kept for good, even if the table could not be opened and the list is
    // empty.
    static const std::vector<Zone> zones = readZones();
    // A zone that only reaches into the country, as Zurich's does into Germany, counts only where no other does.
    for (const bool principalOnly : {true, false}) {
        const Zone *nearest = nullptr;
        double nearestAngle = HUGE_VAL;
        for (const Zone &zone : zones) {
            const bool covers = principalOnly ? zone.countries.front() == country : zone.countries.contains(country);
            const double angle = covers ? angleBetween(latitude, longitude, zone.latitude, zone.longitude) : HUGE_VAL;
            // At equal distance the earlier row wins.
            if (covers && (!nearest || angle < nearestAngle)) {
                nearest = &zone;
                nearestAngle = angle;
            }
        }
        if (nearest) {
            // The result is invalid if the system does not know the zone.
            return QTimeZone(nearest->id);
        }
    }
    return {};
}

Site lookUp(double latitude, double longitude)
{
    const auto subdivision = LinvoCountrySubdivision::fromLocation(float(latitude), float(longitude));
    const QString region = subdivision.isValid()
                               ? subdivision.code()
                               : LinvoCountry::fromLocation(float(latitude), float(longitude)).alpha2();
    constexpr qsizetype CountryCodeLength = 2;
    // Both kinds of code begin with the two letters of the country, so "DE-BE" gives "DE". An
    // empty region must be caught first, as it has no two characters to take.
    return {region,
            region.isEmpty() ? QTimeZone() : zoneAt(region.first(CountryCodeLength).toLatin1(), latitude, longitude)};
}

}

Site siteAt(float latitude, float longitude)
{
    // Positions not yet set are NaN and end here, before lround(), which has no usable result for
    // them.
    if (!std::isfinite(latitude) || !std::isfinite(longitude) || std::abs(latitude) > 90 || std::abs(longitude) > 180) {
        return {};
    }
    const auto north = qint32(std::lround(latitude * UnitsPerDegree));
    const auto east = qint32(std::lround(longitude * UnitsPerDegree));
    // The inner casts to unsigned keep a negative east from spreading its sign bits over the north
    // half of the key.
    const quint64 key = quint64(quint32(north)) << 32 | quint32(east);

    static QMutex mutex;
    static QHash<quint64, Site> places;
    // Held during the lookup as well, so other threads wait and then find the answer.
    const QMutexLocker lock(&mutex);
    if (const auto known = places.constFind(key); known != places.cend()) {
        return *known;
    }
    if (places.size() >= MostRememberedPlaces) {
        // Forgets everything at once when full; the places in use are simply looked up again.
        places.clear();
    }
    // Looks up the rounded position, not the given one, so the answer does not depend on which
    // position with this key came first. Places that are not found are remembered too.
    return *places.insert(key, lookUp(north / UnitsPerDegree, east / UnitsPerDegree));
}

}
