#pragma once

#include "rule_p.h"

#include <optional>

namespace Quendal {

/** A reading of the site's clocks, which knows nothing of time zones. */
struct WallTime {
    QDate date;
    int minute;
};

struct Status {
    bool operator==(const Status &) const = default;

    Interval::State state = Interval::Closed;
    QStringView comment;         ///< Owned by a rule.
    bool followsOpenEnd = false; ///< The time after "18:00+" in which the place may still be open.
};

/** A longest stretch with one status. A bound is missing where the status never changes. */
struct Stretch {
    Status status;
    std::optional<WallTime> begin;
    std::optional<WallTime> end;
};

/**
 * Evaluates rules, which it borrows, one calendar day at a time.
 *
 * A rule after ";" replaces all that earlier rules say about its days, even the hours that they carry over midnight.
 */
class Schedule
{
public:
    /** Without @p holidays, "PH" never matches. */
    Schedule(const std::vector<Rule> &rules, const HolidayCalendar *holidays);

    [[nodiscard]] Stretch stretchAt(WallTime time) const;

private:
    /** The status from a minute on, until the next slice. */
    struct Slice {
        int begin;
        Status status;
    };
    /** Starts at minute 0. Neighbours differ. */
    using Day = std::vector<Slice>;

    [[nodiscard]] Day evaluate(QDate date) const;
    static void applyTimes(Day &day, const Rule &rule, int shift);
    static void paint(Day &day, int begin, int end, const Status &status, bool onlyWhereClosed);
    [[nodiscard]] std::optional<WallTime> beginBefore(QDate date, const Status &status) const;
    [[nodiscard]] std::optional<WallTime> endAfter(QDate date, const Status &status) const;

    const std::vector<Rule> &m_rules;
    const HolidayCalendar *m_holidays;
    int m_periodDays = 7;     ///< A status that lasts this long outside the named years lasts for ever.
    std::vector<int> m_years; ///< Those that the rules name, sorted.
};

}
