#pragma once

#include <nimbor/support/quendal/export.h>

#include <QDateTime>
#include <QObject>

namespace Quendal {

/** A stretch of time with one state and comment. The begin belongs to it, the end does not. */
class QUENDAL_EXPORT Interval
{
    Q_GADGET
    Q_PROPERTY(State state READ state)
    Q_PROPERTY(QDateTime begin READ begin)
    Q_PROPERTY(QDateTime end READ end)
    Q_PROPERTY(QDateTime estimatedEnd READ estimatedEnd)
    Q_PROPERTY(int dstOffset READ dstOffset)
    Q_PROPERTY(bool hasOpenEndTime READ hasOpenEndTime)
    Q_PROPERTY(QString comment READ comment)

public:
    enum State { Invalid, Open, Closed, Unknown };
    Q_ENUM(State)

    Interval() = default;
    Interval(State state, QDateTime begin, QDateTime end, QString comment = {}, bool hasOpenEndTime = false);

    [[nodiscard]] bool isValid() const { return m_state != Invalid; }
    [[nodiscard]] State state() const { return m_state; }
    [[nodiscard]] QString comment() const { return m_comment; }

    /** Invalid if the state has always held. */
    [[nodiscard]] QDateTime begin() const { return m_begin; }
    /** Invalid if the state holds for ever. */
    [[nodiscard]] QDateTime end() const { return m_end; }
    [[nodiscard]] bool hasOpenEnd() const { return !m_end.isValid(); }

    /** Whether the closing time is left open, as in "18:00+". */
    [[nodiscard]] bool hasOpenEndTime() const { return m_hasOpenEndTime; }
    /** How long the interval may last beyond its end; the end itself unless this was set. */
    [[nodiscard]] QDateTime estimatedEnd() const { return m_estimatedEnd.isValid() ? m_estimatedEnd : m_end; }
    /** Also marks the closing time as left open. */
    void setEstimatedEnd(const QDateTime &end);

    /** The seconds by which the clocks are put forward between the begin and the estimated end. */
    [[nodiscard]] int dstOffset() const;

private:
    State m_state = Invalid;
    QDateTime m_begin;
    QDateTime m_end;
    QDateTime m_estimatedEnd;
    QString m_comment;
    bool m_hasOpenEndTime = false;
};

QUENDAL_EXPORT QDebug operator<<(QDebug debug, const Interval &interval);

}
