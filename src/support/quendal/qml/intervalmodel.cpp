/*
 * Works out each row on request from the begin date and the opening hours, and stores none of
 * them. A row number counts days from the begin date in the site's time zone, and intervalsOn
 * walks through such a day by asking for the interval at the end of the last one. Since the rows
 * depend on the hours and on both dates, the setters reset the whole model and signal the change
 * afterwards.
 */
#include "intervalmodel.h"

#include "display.h"

#include <QLocale>

namespace Quendal {

template<typename T>
void IntervalModel::resetWith(T &member, const T &value)
{
    beginResetModel();
    member = value;
    endResetModel();
}

void IntervalModel::setOpeningHours(const OpeningHours &openingHours)
{
    resetWith(m_openingHours, openingHours);
    Q_EMIT openingHoursChanged();
}

void IntervalModel::setBeginDate(const QDateTime &begin)
{
    // Date-times compare as moments, so the same moment given in another time zone is no change.
    if (m_begin != begin) {
        resetWith(m_begin, begin);
        Q_EMIT beginDateChanged();
    }
}

void IntervalModel::setEndDate(const QDateTime &end)
{
    if (m_end != end) {
        resetWith(m_end, end);
        Q_EMIT endDateChanged();
    }
}

QString IntervalModel::currentState() const
{
    return Display::currentState(m_openingHours);
}

QDateTime IntervalModel::beginOfWeek(const QDateTime &time, const OpeningHours &openingHours)
{
    const QTimeZone zone = openingHours.timeZone();
    const QDate date = time.toTimeZone(zone).date();
    // With weeks that start on Sunday (7), a Wednesday (3) goes back (3 - 7 + 7) % 7 = 3 days.
    return date.addDays(-((date.dayOfWeek() - QLocale().firstDayOfWeek() + 7) % 7)).startOfDay(zone);
}

QString IntervalModel::formatTimeColumnHeader(int hour, int minute)
{
    return Display::formatTime(QTime(hour, minute));
}

int IntervalModel::rowCount(const QModelIndex &parent) const
{
    constexpr qint64 SecondsPerDay = 24 * 3600;
    constexpr qint64 MaxDays = 366;
    if (parent.isValid() || m_openingHours.error() != OpeningHours::NoError) {
        return 0;
    }
    // Rounded, since a change of the clocks makes a week an hour shorter or longer.
    return int(std::clamp<qint64>((m_begin.secsTo(m_end) + SecondsPerDay / 2) / SecondsPerDay, 0, MaxDays));
}

QVariant IntervalModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid()) {
        return {};
    }
    // Days are added to the date, not spans of 24 hours to the time, so a change of the clocks
    // does not shift a row.
    const QDate date = m_begin.toTimeZone(m_openingHours.timeZone()).date().addDays(index.row());
    switch (role) {
    case IntervalsRole:
        return intervalsOn(date);
    case DayBeginRole:
        return date.startOfDay(m_openingHours.timeZone());
    case ShortDayNameRole:
        return QLocale().standaloneDayName(date.dayOfWeek(), QLocale::ShortFormat);
    case IsTodayRole:
        return date == QDateTime::currentDateTimeUtc().toTimeZone(m_openingHours.timeZone()).date();
    }
    return {};
}

QHash<int, QByteArray> IntervalModel::roleNames() const
{
    return {
        {IntervalsRole, "intervals"},
        {DayBeginRole, "dayBegin"},
        {ShortDayNameRole, "shortDayName"},
        {IsTodayRole, "isToday"},
    };
}

QVariantList IntervalModel::intervalsOn(QDate date) const
{
    const QTimeZone zone = m_openingHours.timeZone();
    const QDateTime dayEnd = date.addDays(1).startOfDay(zone);
    QList<Interval> bars;
    for (QDateTime begin = date.startOfDay(zone); begin < dayEnd;) {
        const Interval interval = m_openingHours.interval(begin);
        // An invalid interval has no end either, so it fills the rest of the day and the loop
        // finishes.
        const QDateTime end = interval.hasOpenEnd() ? dayEnd : std::min(interval.end(), dayEnd);
        if (!interval.hasOpenEndTime()) {
            bars.emplace_back(interval.state(), begin, end, interval.comment());
        } else if (!bars.isEmpty() && bars.back().state() == Interval::Open) {
            // Hours of 10:00 to 18:00+ give one bar that ends at 18:00, with the uncertain time
            // after it as its estimated end. A further uncertain stretch moves that estimate on.
            bars.back().setEstimatedEnd(end);
        } else {
            // Nothing of it is certain, so the bar fades from its start.
            bars.emplace_back(interval.state(), begin, begin, interval.comment()).setEstimatedEnd(end);
        }
        begin = end;
    }

    QVariantList list;
    for (const Interval &bar : std::as_const(bars)) {
        list.push_back(QVariant::fromValue(bar));
    }
    return list;
}

}
