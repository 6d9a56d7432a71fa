/*
 * Decides whether a rule applies on a date, leaving times of day aside. Within each list of
 * selectors one match is enough, but the date must pass all the lists; an empty list lets every
 * date through.
 */
#include "rule_p.h"

#include <algorithm>

namespace Quendal {
namespace {

/** Whether @p date lies in the occurrence of @p range that starts in @p year. */
bool containsInYear(const DateRange &range, int year, QDate date)
{
    constexpr int LastDay = 31;
    const auto &[from, to] = range;
    const int firstDay = from.dayOfMonth(year, 1);
    // November 15 to February 10 wraps, as (2, 10) < (11, 15), and so ends in the following year
    // unless the end names its own.
    const bool wraps = std::pair(to.month, to.dayOfMonth(year, LastDay)) < std::pair(from.month, firstDay);
    const int lastYear = to.year ? to.year : year + (wraps ? 1 : 0);

    // Days that a month lacks lie between its last day and the next month.
    const QDate firstMonth(year, from.month, 1);
    const QDate lastMonth(lastYear, to.month, 1);
    // In 2023 a start on February 29 becomes March 1, and an end on it February 28.
    const int daysBefore = std::min(firstDay - 1, firstMonth.daysInMonth());
    const int lastDay = std::min(to.dayOfMonth(lastYear, LastDay), lastMonth.daysInMonth());
    return firstMonth.addDays(daysBefore + from.offsetDays) <= date
           && date <= lastMonth.addDays(lastDay - 1 + to.offsetDays);
}

template<typename List, typename Predicate>
bool admits(const List &list, Predicate predicate)
{
    return list.empty() || std::ranges::any_of(list, predicate);
}

}

int DateBound::dayOfMonth(int inYear, int wholeMonth) const
{
    if (!weekday) {
        return day ? day : wholeMonth;
    }
    const QDate start(inYear, month, 1);
    // For the last Sunday (nth -1) of March 2024, which starts on a Friday, first is 1 + 2 = 3 and
    // count is 5, giving 3 + 7 * 4 = 31.
    const int first = 1 + (weekday - start.dayOfWeek() + 7) % 7;
    const int count = (start.daysInMonth() - first) / 7 + 1;
    return first + 7 * (nth > 0 ? nth - 1 : count + nth);
}

bool DateRange::contains(QDate date) const
{
    if (from.year) {
        return containsInYear(*this, from.year, date);
    }
    const int year = date.addDays(-from.offsetDays).year();
    // January 5 lies in the range from November to February that started the year before.
    return containsInYear(*this, year, date) || containsInYear(*this, year - 1, date);
}

bool DayRange::contains(QDate date, const HolidayCalendar *calendar) const
{
    date = date.addDays(-offsetDays);
    if (kind != Weekdays) {
        return kind == PublicHoliday && calendar && calendar->contains(date);
    }
    // Friday to Monday spans (1 - 5 + 7) % 7 = 3 days, and Sunday, 2 after Friday, matches. Day 25
    // of 31 has 6 / 7 = 0 full weeks after it, so it is the last of its weekday (-1).
    return (date.dayOfWeek() - first + 7) % 7 <= (last - first + 7) % 7 && admits(nth, [date](int n) {
               return n > 0 ? (date.day() - 1) / 7 == n - 1 : (date.daysInMonth() - date.day()) / 7 == -n - 1;
           });
}

bool Rule::appliesOn(QDate date, const HolidayCalendar *calendar) const
{
    const auto isDay = [&](const DayRange &range) { return range.contains(date, calendar); };
    return admits(days, isDay) && admits(holidays, isDay)
           && admits(years, [date](YearRange range) { return range.first <= date.year() && date.year() <= range.last; })
           && admits(dates, [date](const DateRange &range) { return range.contains(date); });
}

}
