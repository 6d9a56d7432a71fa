/*
 * Evaluates opening hours expressions for map elements and remembers the answers. A question is
 * looked up by element id and expression, and the expression is parsed only if that question has
 * no answer yet. Answers depend on the stored map data and time range, so each setter discards
 * them all when its input differs from what is stored.
 */
#include "openinghourscache.h"

#include <nimbor/map/logging_p.h>
#include <nimbor/support/quendal/openinghours.h>

namespace NimborIndoorMap {
namespace {

/** After an error, all intervals of the result are invalid. */
Quendal::OpeningHours parse(const QByteArray &expression, OSM::Element element, const MapData &mapData)
{
    Quendal::OpeningHours hours(expression, Quendal::OpeningHours::IntervalMode);
    hours.setLocation(float(element.center().latF()), float(element.center().lonF()));
    hours.setRegion(mapData.regionCode());
    hours.setTimeZone(mapData.timeZone());
    if (hours.error() != Quendal::OpeningHours::NoError) {
        qCDebug(Log) << "opening hours expression error:" << hours.error() << expression << element.url();
    }
    // The object is returned even after an error, so callers have to look at the intervals or the
    // error.
    return hours;
}

}

OpeningHoursCache::OpeningHoursCache()
{
    // Gives a usable range from the start: now until a year from now.
    setTimeRange({}, {});
}

void OpeningHoursCache::setMapData(const MapData &mapData)
{
    if (m_mapData != mapData) {
        m_mapData = mapData;
        m_answers.clear();
    }
}

void OpeningHoursCache::setTimeRange(const QDateTime &begin, const QDateTime &end)
{
    // With an invalid begin the clock is read afresh, so repeating such a call normally moves the
    // range and clears the answers.
    const QDateTime usedBegin = begin.isValid() ? begin : QDateTime::currentDateTime();
    // An end at or before the begin is replaced: 1 May to 30 April becomes 1 May to 1 May of the
    // next year.
    const QDateTime usedEnd = end.isValid() && end > usedBegin ? end : usedBegin.addYears(1);
    if (usedBegin != m_begin || usedEnd != m_end) {
        m_begin = usedBegin;
        m_end = usedEnd;
        m_answers.clear();
    }
}

bool OpeningHoursCache::isEntirelyClosedInRange(OSM::Element element, const QByteArray &expression)
{
    // The lookup creates an entry if needed. Both questions share it, but each fills only its own
    // answer.
    std::optional<bool> &answer = m_answers[{element.id(), expression}].isEntirelyClosed;
    if (!answer) {
        const Quendal::OpeningHours hours = parse(expression, element, m_mapData);
        Quendal::Interval interval = hours.interval(m_begin);
        // Steps over closed intervals that end inside the range. For June, closed until the 10th
        // and then open stops at the open interval and gives false; closed until 5 July stops at
        // once and gives true.
        while (interval.state() == Quendal::Interval::Closed && !interval.hasOpenEnd() && interval.end() < m_end) {
            interval = hours.nextInterval(interval);
        }
        // Parse errors were already logged by parse(), so this reports only failures that appear
        // during evaluation.
        if (hours.error() == Quendal::OpeningHours::NoError && !interval.isValid()) {
            qCDebug(Log) << "opening hours expression runtime error:" << hours.error() << expression << interval
                         << element.url();
        }
        answer = interval.state() == Quendal::Interval::Closed;
    }
    return *answer;
}

bool OpeningHoursCache::isAtCurrentTime(OSM::Element element, const QByteArray &expression)
{
    std::optional<bool> &answer = m_answers[{element.id(), expression}].isOpenNow;
    if (!answer) {
        // Only the state Open counts; any other gives false.
        answer = parse(expression, element, m_mapData).interval(currentDateTime()).state() == Quendal::Interval::Open;
    }
    return *answer;
}

QDateTime OpeningHoursCache::currentDateTime() const
{
    const QDateTime now = QDateTime::currentDateTime();
    // The end is exclusive, hence the second taken off: for a range ending on 1 July at 00:00, a
    // clock in August gives 30 June at 23:59:59.
    return now < m_begin ? m_begin : std::min(now, m_end.addSecs(-1));
}

}
