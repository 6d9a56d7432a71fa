/*
 * Finds the status at a wall time and how far it reaches in both directions. The constructor works
 * out how long a status must last before it counts as unending. stretchAt() evaluates one day into
 * slices and, where the stretch touches midnight, walks on day by day through beginBefore() or
 * endAfter(). evaluate() paints the rules in their order, so later ones cover earlier ones. The
 * rules and the calendar are borrowed and must outlive the schedule.
 */
#include "schedule_p.h"

#include <algorithm>

namespace Quendal {
namespace {

/** Every date but the leap day falls on every weekday within twelve years. */
constexpr int CalendarPeriodDays = 12 * 366;

/** A guess at how long a place stays open after "22:00+" and after "10:00-22:00+". */
int estimatedEnd(const TimeSpan &span)
{
    // "18:00+" is taken to last until midnight, as 23:00 would be earlier, and "22:00+" until
    // 1620, which is 03:00. "10:00-22:00+" gets two more hours, until 1440.
    return span.begin == span.end ? std::max(MinutesPerDay, span.end + 5 * 60) : span.end + 2 * 60;
}

}

Schedule::Schedule(const std::vector<Rule> &rules, const HolidayCalendar *holidays)
    : m_rules(rules)
    , m_holidays(holidays)
{
    // Numbered weekdays do not repeat every seven days, nor do public holidays once a calendar is
    // there to match them.
    const auto isWeekly = [holidays](const DayRange &range) {
        return range.nth.empty() && (range.kind != DayRange::PublicHoliday || !holidays);
    };
    for (const Rule &rule : rules) {
        if (!rule.dates.empty() || !std::ranges::all_of(rule.days, isWeekly)
            || !std::ranges::all_of(rule.holidays, isWeekly)) {
            m_periodDays = CalendarPeriodDays;
        }
        for (const YearRange &range : rule.years) {
            m_years.insert(m_years.end(), {range.first, range.last});
        }
        for (const DateRange &range : rule.dates) {
            m_years.insert(m_years.end(), {range.from.year, range.to.year});
        }
    }
    // Zero marks a bound without a year.
    std::erase(m_years, 0);
    std::ranges::sort(m_years);
}

Stretch Schedule::stretchAt(WallTime time) const
{
    const Day day = evaluate(time.date);
    // Finds the first slice that begins later, so the one before it holds the minute, even if it
    // begins exactly then. Stepping back is possible because the first slice begins at 0.
    const auto next = std::ranges::upper_bound(day, time.minute, {}, &Slice::begin);
    const Slice &slice = *std::prev(next);
    return {slice.status, slice.begin > 0 ? WallTime{time.date, slice.begin} : beginBefore(time.date, slice.status),
            next != day.end() ? WallTime{time.date, next->begin} : endAfter(time.date, slice.status)};
}

std::optional<WallTime> Schedule::beginBefore(QDate date, const Status &status) const
{
    const QDate periodic = m_years.empty() ? date : std::min(date, QDate(m_years.front(), 1, 1));
    // The status is known to hold from the midnight that starts the date. The walk first gets past
    // the earliest named year, then covers a full period; if nothing has changed by then, nothing
    // will.
    for (const QDate limit = periodic.addDays(-m_periodDays - 1); date >= limit; date = date.addDays(-1)) {
        const Slice last = evaluate(date.addDays(-1)).back();
        if (last.status != status) {
            return WallTime{date, 0};
        }
        if (last.begin > 0) {
            return WallTime{date.addDays(-1), last.begin};
        }
    }
    return std::nullopt;
}

std::optional<WallTime> Schedule::endAfter(QDate date, const Status &status) const
{
    const QDate periodic = m_years.empty() ? date : std::max(date, QDate(m_years.back() + 1, 1, 1));
    // The walk ends with the last supported year, even if the period would reach further.
    const QDate limit = std::min(periodic.addDays(m_periodDays + 1), QDate(MaxYear, 12, 31));
    for (date = date.addDays(1); date <= limit; date = date.addDays(1)) {
        const Day day = evaluate(date);
        if (day.front().status != status) {
            return WallTime{date, 0};
        }
        // The first slice has the wanted status and neighbours differ, so the second slice is
        // where it ends.
        if (day.size() > 1) {
            return WallTime{date, day[1].begin};
        }
    }
    return std::nullopt;
}

Schedule::Day Schedule::evaluate(QDate date) const
{
    const auto passesMidnight = [](const TimeSpan &span) { return span.end > MinutesPerDay || span.hasOpenEnd; };
    // A day that no rule touches is closed throughout.
    Day day{{0, {}}};
    for (const Rule &rule : m_rules) {
        const bool appliesToday = rule.appliesOn(date, m_holidays);
        // "We 12:00-13:00 off" only takes its hours away.
        if (appliesToday && rule.kind == Rule::Normal && rule.state != Interval::Closed) {
            day.assign(1, {0, {}});
        }
        // Yesterday's spans are painted after the day was cleared, so a rule keeps its own hours
        // past midnight while those of earlier rules are gone. Open ends count too, since their
        // estimate may pass midnight.
        if (std::ranges::any_of(rule.times, passesMidnight) && rule.appliesOn(date.addDays(-1), m_holidays)) {
            applyTimes(day, rule, -MinutesPerDay);
        }
        if (appliesToday) {
            applyTimes(day, rule, 0);
        }
    }
    return day;
}

void Schedule::applyTimes(Day &day, const Rule &rule, int shift)
{
    const Status status{rule.state, rule.comment};
    const bool isFallback = rule.kind == Rule::Fallback;
    if (rule.times.empty()) {
        paint(day, 0, MinutesPerDay, status, isFallback);
    }
    for (const TimeSpan &span : rule.times) {
        paint(day, span.begin + shift, span.end + shift, status, isFallback);
        if (span.hasOpenEnd && rule.state == Interval::Closed) {
            paint(day, span.end + shift, MinutesPerDay + shift, status, isFallback);
        } else if (span.hasOpenEnd) {
            // The estimate fills only closed time, so it never hides hours that are already
            // painted as open or unknown.
            paint(day, span.end + shift, estimatedEnd(span) + shift, {Interval::Unknown, rule.comment, true}, true);
        }
    }
}

void Schedule::paint(Day &day, int begin, int end, const Status &status, bool onlyWhereClosed)
{
    // Cuts the day at both ends, so that whole slices can be repainted. Painting 480 to 1080 on a
    // closed day gives slices at 0, 480 and 1080. Ends outside the day need no cut.
    for (const int minute : {begin, end}) {
        const auto next = std::ranges::upper_bound(day, minute, {}, &Slice::begin);
        if (minute > 0 && minute < MinutesPerDay && std::prev(next)->begin != minute) {
            day.insert(next, {minute, std::prev(next)->status});
        }
    }
    for (Slice &slice : day) {
        if (slice.begin >= begin && slice.begin < end && (!onlyWhereClosed || slice.status.state == Interval::Closed)) {
            slice.status = status;
        }
    }
    const auto sameStatus = [](const Slice &a, const Slice &b) { return a.status == b.status; };
    // Merges equal neighbours again, which stretchAt() and endAfter() rely on to find real
    // changes.
    day.erase(std::unique(day.begin(), day.end(), sameStatus), day.end());
}

}
