#include "holidays_p.h"

#include <algorithm>
#include <array>

namespace Quendal {
namespace {

enum Country : Countries { AT = 1, CH = 2, DE = 4, FR = 8 };
constexpr std::pair<QStringView, Country> countryByCode[] = {{u"AT", AT}, {u"CH", CH}, {u"DE", DE}, {u"FR", FR}};

/** In place of a month: the day is counted from Easter Sunday. */
constexpr int Easter = 0;

struct Holiday {
    int month;
    int day;
    Countries countries;
};

constexpr auto holidays = std::to_array<Holiday>({
    {1, 1, AT | CH | DE | FR},
    {1, 6, AT},
    {Easter, -2, DE},                // Good Friday
    {Easter, 1, AT | DE | FR},       // Easter Monday
    {Easter, 39, AT | CH | DE | FR}, // Ascension Day
    {Easter, 50, AT | DE | FR},      // Whit Monday
    {Easter, 60, AT},                // Corpus Christi
    {5, 1, AT | DE | FR},
    {5, 8, FR},
    {7, 14, FR},
    {8, 1, CH},
    {8, 15, AT | FR},
    {10, 3, DE},
    {10, 26, AT},
    {11, 1, AT | FR},
    {11, 11, FR},
    {12, 8, AT},
    {12, 25, AT | CH | DE | FR},
    {12, 26, AT | DE},
});

/** The first Sunday after the ecclesiastical full moon of spring. */
QDate easterSunday(int year)
{
    const int lunarYear = year % 19;
    const int century = year / 100;
    int fullMoon = (19 * lunarYear + 15 + century - century / 4 - (8 * century + 13) / 25) % 30;
    if (fullMoon == 29 || (fullMoon == 28 && lunarYear > 10)) {
        --fullMoon;
    }
    const QDate date = QDate(year, 3, 21).addDays(fullMoon);
    return date.addDays(7 - date.dayOfWeek() % 7);
}

}

Countries countryOfRegion(QStringView region)
{
    for (const auto &[code, country] : countryByCode) {
        if (region.startsWith(code, Qt::CaseInsensitive) && (region.size() == 2 || region[2] == u'-')) {
            return country;
        }
    }
    return 0;
}

bool isPublicHoliday(QDate date, Countries country)
{
    if (!country) {
        return false;
    }
    const int month = date.month();
    const int day = date.day();
    const qint64 sinceEaster = easterSunday(date.year()).daysTo(date);
    return std::ranges::any_of(holidays, [&](const Holiday &holiday) {
        return (holiday.countries & country)
               && (holiday.month == Easter ? holiday.day == sinceEaster : holiday.month == month && holiday.day == day);
    });
}

}
