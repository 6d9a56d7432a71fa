/*
 * Keeps a stretch of time with an optional later estimate of its end, which stands in for the end
 * once it is set.
 */
#include "interval.h"

#include <QDebug>

namespace Quendal {

Interval::Interval(State state, QDateTime begin, QDateTime end, QString comment, bool hasOpenEndTime)
    : m_state(state)
    , m_begin(std::move(begin))
    , m_end(std::move(end))
    , m_comment(std::move(comment))
    , m_hasOpenEndTime(hasOpenEndTime)
{
}

void Interval::setEstimatedEnd(const QDateTime &end)
{
    m_estimatedEnd = end;
    m_hasOpenEndTime = true;
}

int Interval::dstOffset() const
{
    // An interval that lacks a begin or an end gives 0; one from UTC+1 to UTC+2 gives 3600.
    return m_begin.isValid() && m_end.isValid() ? estimatedEnd().offsetFromUtc() - m_begin.offsetFromUtc() : 0;
}

QDebug operator<<(QDebug debug, const Interval &interval)
{
    const QDebugStateSaver saver(debug);
    return debug << interval.state() << interval.begin() << interval.end() << interval.comment();
}

}
