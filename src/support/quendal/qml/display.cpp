/*
 * Words the interval at a given moment as one short text and, for open or closed, looks ahead for
 * the moment at which that changes. stateAt picks the wording by state, findLater steps through
 * the following intervals, and describeMoment words the time found relative to now. A comment goes
 * in brackets behind the state, or stands alone when the state says nothing by itself.
 */
#include "display.h"

#include <nimbor/support/linvo/linvostring.h>

#include <QLocale>

namespace Quendal {
namespace {

/** The time alone for today and the small hours that follow, with the weekday within a week, else the date. */
QString describeMoment(const QDateTime &moment, const QDateTime &now)
{
    constexpr int LastSmallHour = 4;
    const QLocale locale;
    const QString time = Display::formatTime(moment.time());
    const qint64 days = now.toTimeZone(moment.timeZone()).date().daysTo(moment.date());
    // On Monday at 20:00, Tuesday 02:00 is shown as a time alone, since it is 6 hours away and
    // belongs to the same night, but Tuesday 08:00 gets its weekday.
    if (days == 0 || (now.secsTo(moment) < 24 * 3600 && moment.time().hour() <= LastSmallHour)) {
        return time;
    }
    // Seven days ahead the weekday would be today's own, so from there on the date is shown.
    if (days < 7) {
        const QString day = locale.dayName(moment.date().dayOfWeek(), QLocale::ShortFormat);
        return linvo_i18ndc("quendal", "weekday and time", "%1 %2").subs(day).subs(time).toString();
    }
    return locale.toString(moment.date(), QLocale::ShortFormat);
}

/** The first later interval that @p matches. Comments can split one state without end, hence the limit. */
template<typename Predicate>
Interval findLater(const OpeningHours &hours, Interval interval, Predicate matches)
{
    constexpr int MaxIntervals = 32;
    // The interval passed in is not tested itself. An invalid one, as follows an interval without
    // end, stops the search, and the callers then name no time.
    for (int i = 0; i < MaxIntervals && interval.isValid(); ++i) {
        interval = hours.nextInterval(interval);
        if (interval.isValid() && matches(interval)) {
            return interval;
        }
    }
    return {};
}

LinvoString describeOpen(const OpeningHours &hours, const Interval &current, const QDateTime &now)
{
    const Interval next = findLater(hours, current, [](const Interval &i) { return i.state() != Interval::Open; });
    if (!next.isValid()) {
        return linvo_i18ndc("quendal", "opening state", "Open");
    }
    // The flag sits on the stretch after a closing time left open, so for "18:00+" it is next, not
    // current, that tells.
    const LinvoString text = next.hasOpenEndTime() ? linvo_i18nd("quendal", "Open until %1 or later")
                                                   : linvo_i18nd("quendal", "Open until %1");
    return text.subs(describeMoment(next.begin(), now));
}

LinvoString describeClosed(const OpeningHours &hours, const Interval &current, const QDateTime &now)
{
    const Interval next = findLater(hours, current, [](const Interval &i) { return i.state() != Interval::Closed; });
    if (!next.isValid()) {
        return linvo_i18ndc("quendal", "opening state", "Closed");
    }
    const bool opens = next.state() == Interval::Open || next.hasOpenEndTime();
    const LinvoString text =
        opens ? linvo_i18nd("quendal", "Closed, opens %1") : linvo_i18nd("quendal", "Closed until %1");
    return text.subs(describeMoment(next.begin(), now));
}

}

QString Display::formatTime(QTime time)
{
    // The short format of the C locale has seconds.
    const QLocale locale;
    return locale.toString(time, locale.timeFormat(QLocale::ShortFormat).remove(QLatin1StringView(":ss")));
}

QString Display::currentState(const OpeningHours &openingHours)
{
    return stateAt(openingHours, QDateTime::currentDateTimeUtc());
}

QString Display::stateAt(const OpeningHours &openingHours, const QDateTime &time)
{
    const Interval current = openingHours.interval(time);
    LinvoString state;
    if (current.state() == Interval::Open) {
        state = describeOpen(openingHours, current, time);
    } else if (current.state() == Interval::Closed) {
        state = describeClosed(openingHours, current, time);
    } else if (current.hasOpenEndTime()) {
        state = linvo_i18nd("quendal", "Probably open");
    } else {
        // After an error the interval is invalid and has no comment, which makes the text empty;
        // an unknown state shows just its comment.
        return current.comment();
    }
    if (current.comment().isEmpty()) {
        return state.toString();
    }
    const LinvoString text = linvo_i18ndc("quendal", "opening state and comment", "%1 (%2)");
    return text.subs(state.toString()).subs(current.comment()).toString();
}

}
