/*
 * Finds the state at a moment by working in the site's wall-clock time and turning the bounds
 * found back into moments. The constructor parses the expression once into rules that copies
 * share, and each query builds a schedule from them with the region and time zone that count by
 * then. What the caller set and what the location gave are kept apart, so the setters may be
 * called in any order.
 */
#include "openinghours.h"

#include "ruleparser_p.h"
#include "schedule_p.h"
#include "site_p.h"

namespace Quendal {
namespace {

/** The first moment at which the clocks show @p time or later, also when they skip or repeat it. */
QDateTime toDateTime(const std::optional<WallTime> &time, const QTimeZone &zone)
{
    if (!time) {
        return {};
    }
    const qint64 seconds = QDate(1970, 1, 1).daysTo(time->date) * MinutesPerDay * 60 + time->minute * 60;
    const QDateTime reading = QDateTime::fromSecsSinceEpoch(seconds, QTimeZone::utc());
    QDateTime candidate;
    // The offset of the day before comes first, so a repeated time gives its first occurrence. For
    // a skipped 02:30, with clocks going from 02:00 at UTC+1 to 03:00 at UTC+2, neither offset
    // fits; the last candidate is then 00:30 UTC, before the change, and the next transition gives
    // 03:00.
    for (const int side : {-1, 1}) {
        const int offset = zone.offsetFromUtc(reading.addDays(side));
        candidate = QDateTime::fromSecsSinceEpoch(seconds - offset, zone);
        if (candidate.offsetFromUtc() == offset) {
            return candidate;
        }
    }
    const QDateTime transition = zone.nextTransition(candidate).atUtc;
    return transition.isValid() ? transition.toTimeZone(zone) : candidate;
}

}

OpeningHours::OpeningHours(const QByteArray &expression, Modes modes)
{
    if (expression.trimmed().isEmpty()) {
        return;
    }
    m_rules = std::make_shared<const std::vector<Rule>>(parseRules(QString::fromUtf8(expression)));
    if (m_rules->empty()) {
        m_error = SyntaxError;
    } else {
        m_error = modes.testFlag(IntervalMode) ? NoError : IncompatibleMode;
    }
}

void OpeningHours::setLocation(float latitude, float longitude)
{
    m_latitude = latitude;
    m_longitude = longitude;
    const Site site = siteAt(latitude, longitude);
    m_siteRegion = site.region;
    m_siteTimeZone = site.timeZone;
}

QString OpeningHours::holidayRegion() const
{
    constexpr qsizetype CountryCodeLength = 2;
    // A set "DE" with a site in "DE-BY" gives "DE-BY", while a set "FR" stays as it is.
    const bool refines = m_region.size() == CountryCodeLength && m_siteRegion.size() > CountryCodeLength
                         && m_siteRegion.startsWith(m_region, Qt::CaseInsensitive);
    return m_region.isEmpty() || refines ? m_siteRegion : m_region;
}

QTimeZone OpeningHours::timeZone() const
{
    if (m_timeZone.isValid()) {
        return m_timeZone;
    }
    if (m_siteTimeZone.isValid()) {
        return m_siteTimeZone;
    }
    const QTimeZone system = QTimeZone::systemTimeZone();
    return system.isValid() ? system : QTimeZone::utc();
}

Interval OpeningHours::interval(const QDateTime &time) const
{
    // Past this check m_rules is set and holds at least one rule.
    if (m_error != NoError || !time.isValid()) {
        return {};
    }
    const QTimeZone zone = timeZone();
    const QDateTime local = time.toTimeZone(zone);
    if (local.date().year() < MinYear || local.date().year() > MaxYear) {
        return {};
    }

    const Schedule schedule(*m_rules, holidaysOfRegion(holidayRegion()));
    Stretch stretch = schedule.stretchAt({local.date(), local.time().hour() * 60 + local.time().minute()});
    QDateTime end = toDateTime(stretch.end, zone);
    // In the hour that repeats in autumn, what ended the first time round stays over.
    while (end.isValid() && end <= time) {
        // At the second 02:30, an end of 02:45 was turned into the first 02:45, so the stretch
        // that follows is taken.
        stretch = schedule.stretchAt(*stretch.end);
        end = toDateTime(stretch.end, zone);
    }
    const Status &status = stretch.status;
    return {status.state, toDateTime(stretch.begin, zone), end, status.comment.toString(), status.followsOpenEnd};
}

Interval OpeningHours::nextInterval(const Interval &interval) const
{
    return this->interval(interval.end());
}

}
