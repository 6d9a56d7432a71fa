#include "holidays_p.h"

#include <QFile>
#include <QHash>
#include <QMutex>

#include <algorithm>
#include <map>
#include <memory>

using namespace Qt::StringLiterals;

/*
 * holidays.txt is made by tools/make-holiday-table.js. A line for each country: its code, a tab, and its holidays
 * separated by blanks. After it, a line for each subdivision whose holidays differ: its code, a tab, the holidays
 * it adds ("+") or lacks ("-"), and optionally a tab and the codes, without the country, of the smaller
 * subdivisions within it that keep its holidays.
 *
 * A holiday is "MMDD" on that day of each year; "E" or "O" and a number, that many days after Easter Sunday of
 * the Gregorian or the Julian calendar; or "D" and the days on which it falls in the table's years, as steps in
 * base 36 separated by ".", the first from the table's first day.
 */
namespace Quendal {
namespace {

constexpr int FirstTableYear = 2020;
constexpr int LastTableYear = 2045;
const QDate FirstTableDay(FirstTableYear, 1, 1);
const QDate LastTableDay(LastTableYear, 12, 31);
constexpr int Base36 = 36;

/** The first Sunday after the ecclesiastical full moon of spring. */
QDate westernEaster(int year)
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

/** Easter Sunday of the Julian calendar, on the Gregorian calendar. */
QDate orthodoxEaster(int year)
{
    const int fullMoon = (19 * (year % 19) + 15) % 30;
    const int sunday = (2 * (year % 4) + 4 * (year % 7) - fullMoon + 34) % 7;
    const int julianDays = fullMoon + sunday + 114;
    const int calendarGap = year / 100 - year / 400 - 2;
    return QDate(year, julianDays / 31, julianDays % 31 + 1).addDays(calendarGap);
}

/** The holidays of each line by code, and the codes that take those of another line. */
struct Table {
    QHash<QByteArray, QByteArray> holidaysByCode;
    QHash<QByteArray, QByteArray> keptFrom;
};

const Table &table()
{
    static const Table table = [] {
        Table result;
        QFile file(u":/org.zarvo.quendal/holidays.txt"_s);
        if (!file.open(QIODevice::ReadOnly)) {
            qWarning("The table of public holidays is missing");
            return result;
        }
        for (const QByteArray &line : file.readAll().split('\n')) {
            if (line.isEmpty() || line.startsWith('#')) {
                continue;
            }
            const QByteArrayList fields = line.split('\t');
            result.holidaysByCode.insert(fields[0], fields.value(1));
            for (const QByteArray &member : fields.value(2).split(' ')) {
                if (!member.isEmpty()) {
                    result.keptFrom.insert(fields[0].first(3) + member, fields[0]);
                }
            }
        }
        return result;
    }();
    return table;
}

std::unique_ptr<HolidayCalendar> makeCalendar(const QByteArray &country, const QByteArray &subdivision)
{
    const Table &holidays = table();
    QByteArrayList days = holidays.holidaysByCode.value(country).split(' ');
    for (const QByteArray &change : holidays.holidaysByCode.value(subdivision).split(' ')) {
        if (change.startsWith('+')) {
            days.push_back(change.sliced(1));
        } else if (change.startsWith('-')) {
            days.removeAll(change.sliced(1));
        }
    }
    auto calendar = std::make_unique<HolidayCalendar>();
    for (const QByteArray &day : std::as_const(days)) {
        if (!day.isEmpty() && !calendar->add(day)) {
            qWarning("Public holiday \"%s\" of %s not understood", day.constData(), country.constData());
        }
    }
    return calendar;
}

}

bool HolidayCalendar::add(QByteArrayView holiday)
{
    if (holiday.size() < 2) {
        return false;
    }
    bool ok = false;
    if (holiday.front() == 'D') {
        QDate date = FirstTableDay;
        for (const QByteArray &step : holiday.sliced(1).toByteArray().split('.')) {
            date = date.addDays(step.toInt(&ok, Base36));
            if (!ok || date > LastTableDay) {
                return false;
            }
            mark(date);
        }
        return true;
    }
    Yearly yearly{};
    if (holiday.front() == 'E' || holiday.front() == 'O') {
        yearly = {holiday.front() == 'E' ? Yearly::WesternEaster : Yearly::OrthodoxEaster, 0,
                  holiday.sliced(1).toInt(&ok)};
    } else if (holiday.size() == 4) {
        yearly = {Yearly::Fixed, holiday.first(2).toInt(&ok), holiday.sliced(2).toInt()};
        ok = ok && QDate::isValid(2000, yearly.month, yearly.day);
    }
    if (!ok) {
        return false;
    }
    m_yearly.push_back(yearly);
    for (QDate date = FirstTableDay; date <= LastTableDay; date = date.addYears(1)) {
        const QDate easter =
            yearly.kind == Yearly::WesternEaster ? westernEaster(date.year()) : orthodoxEaster(date.year());
        const QDate day =
            yearly.kind == Yearly::Fixed ? QDate(date.year(), yearly.month, yearly.day) : easter.addDays(yearly.day);
        if (day.isValid()) {
            mark(day);
        }
    }
    return true;
}

void HolidayCalendar::mark(QDate date)
{
    constexpr int BitsPerWord = 64;
    const qint64 day = FirstTableDay.daysTo(date);
    m_tableDays.resize(std::max<std::size_t>(m_tableDays.size(), day / BitsPerWord + 1));
    m_tableDays[day / BitsPerWord] |= std::uint64_t(1) << (day % BitsPerWord);
}

bool HolidayCalendar::contains(QDate date) const
{
    constexpr int BitsPerWord = 64;
    if (date >= FirstTableDay && date <= LastTableDay) {
        const auto day = std::size_t(FirstTableDay.daysTo(date));
        return day / BitsPerWord < m_tableDays.size() && (m_tableDays[day / BitsPerWord] >> (day % BitsPerWord) & 1);
    }
    return std::ranges::any_of(m_yearly, [date](const Yearly &holiday) { return matches(holiday, date); });
}

bool HolidayCalendar::matches(const Yearly &holiday, QDate date)
{
    switch (holiday.kind) {
    case Yearly::Fixed:
        return date.month() == holiday.month && date.day() == holiday.day;
    case Yearly::WesternEaster:
        return westernEaster(date.year()).daysTo(date) == holiday.day;
    case Yearly::OrthodoxEaster:
        return orthodoxEaster(date.year()).daysTo(date) == holiday.day;
    }
    return false;
}

const HolidayCalendar *holidaysOfRegion(QStringView region)
{
    constexpr qsizetype CountryCodeLength = 2;
    static QMutex mutex;
    static std::map<QByteArray, std::unique_ptr<HolidayCalendar>, std::less<>> calendars;
    static QHash<QByteArray, const HolidayCalendar *> byRegion;

    const QByteArray code = region.toLatin1().toUpper();
    const QMutexLocker lock(&mutex);
    if (const auto known = byRegion.constFind(code); known != byRegion.cend()) {
        return *known;
    }

    const Table &holidays = table();
    const QByteArray country = code.first(std::min(code.size(), CountryCodeLength));
    QByteArray subdivision = holidays.keptFrom.value(code);
    if (subdivision.isEmpty() && code.size() > CountryCodeLength && holidays.holidaysByCode.contains(code)) {
        subdivision = code;
    }
    const HolidayCalendar *calendar = nullptr;
    if (holidays.holidaysByCode.contains(country) && (code.size() == CountryCodeLength || code[2] == '-')) {
        auto &made = calendars[subdivision.isEmpty() ? country : subdivision];
        if (!made) {
            made = makeCalendar(country, subdivision);
        }
        calendar = made.get();
    }
    // Hosts may set any text as a region; the calendars themselves are few and stay.
    constexpr qsizetype MostRememberedCodes = 4096;
    if (byRegion.size() >= MostRememberedCodes) {
        byRegion.clear();
    }
    byRegion.insert(code, calendar);
    return calendar;
}

}
