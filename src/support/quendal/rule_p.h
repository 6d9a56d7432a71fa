#pragma once

#include "holidays_p.h"
#include "interval.h"

#include <vector>

namespace Quendal {

constexpr int MinutesPerDay = 24 * 60;

/** The years that an expression may name and that it can be asked about. This bounds every walk. */
constexpr int MinYear = 1900;
constexpr int MaxYear = 2200;

struct YearRange {
    int first;
    int last;
};

/** A month, a day of it, or a day such as "Mar Su[-1] -1 day". Fields that are not given are 0. */
struct DateBound {
    [[nodiscard]] bool namesDay() const { return day != 0 || weekday != 0; }
    /** May lie beyond the end of the month, as "Feb 30" does; @p wholeMonth if no day is named. */
    [[nodiscard]] int dayOfMonth(int inYear, int wholeMonth) const;

    int year = 0;
    int month = 0;
    int day = 0;
    int weekday = 0;
    int nth = 0; ///< Negative from the end of the month.
    int offsetDays = 0;
};

/** Includes both bounds, and may run over New Year. */
struct DateRange {
    [[nodiscard]] bool contains(QDate date) const;

    DateBound from;
    DateBound to;
};

/** Weekdays, counted from Monday as 1, or holidays. */
struct DayRange {
    enum Kind { Weekdays, PublicHoliday, SchoolHoliday };

    /** @p calendar may be null, when none are known. */
    [[nodiscard]] bool contains(QDate date, const HolidayCalendar *calendar) const;

    Kind kind = Weekdays;
    int first = 0;
    int last = 0;
    std::vector<int> nth; ///< Which ones of the month, negative from its end. Empty for all.
    int offsetDays = 0;
};

/** In minutes since the midnight that starts the rule's day. It may reach into the next day. */
struct TimeSpan {
    int begin;
    int end; ///< Equal to the begin for "18:00+".
    bool hasOpenEnd;
};

/** One rule of an expression. An empty list restricts nothing. */
struct Rule {
    /** After ";", "," and "||". */
    enum Kind { Normal, Additional, Fallback };

    [[nodiscard]] bool appliesOn(QDate date, const HolidayCalendar *calendar) const;

    Kind kind = Normal;
    std::vector<YearRange> years;
    std::vector<DateRange> dates;
    std::vector<DayRange> holidays; ///< Those that the days must fall on, as in "PH Mo-Fr".
    std::vector<DayRange> days;
    std::vector<TimeSpan> times;
    Interval::State state = Interval::Open;
    QString comment;
};

}
