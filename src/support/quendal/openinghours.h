#pragma once

#include "interval.h"

#include <QTimeZone>

#include <limits>
#include <memory>
#include <vector>

namespace Quendal {

struct Rule;

/**
 * A value of the OSM tag "opening_hours", or the condition of a conditional tag. Copies are cheap.
 *
 * Weekdays, times, dates, years, comments and holidays are understood; anything else, such as week numbers or
 * sunrise, is a syntax error. "PH" matches the nationwide holidays of Germany, Austria, Switzerland and France, and
 * "SH" never matches.
 */
class QUENDAL_EXPORT OpeningHours
{
    Q_GADGET
    Q_PROPERTY(Error error READ error)
    Q_PROPERTY(QString region READ region WRITE setRegion)
    Q_PROPERTY(QString timeZone READ timeZoneId WRITE setTimeZoneId)
    Q_PROPERTY(float latitude READ latitude)
    Q_PROPERTY(float longitude READ longitude)

public:
    /** Null stands for an empty expression. */
    enum Error { Null, NoError, SyntaxError, IncompatibleMode };
    Q_ENUM(Error)

    /** What the caller can deal with. Only spans of time are supported, not single points. */
    enum Mode { IntervalMode = 1 };
    Q_DECLARE_FLAGS(Modes, Mode)

    OpeningHours() = default;
    explicit OpeningHours(const QByteArray &expression, Modes modes = IntervalMode);

    [[nodiscard]] Error error() const { return m_error; }

    /** In degrees. None of the supported syntax depends on it. */
    Q_INVOKABLE void setLocation(float latitude, float longitude);
    [[nodiscard]] float latitude() const { return m_latitude; }
    [[nodiscard]] float longitude() const { return m_longitude; }

    /** An ISO 3166-1 or 3166-2 code, which chooses the holidays. */
    [[nodiscard]] QString region() const { return m_region; }
    void setRegion(QStringView region) { m_region = region.toString(); }

    /** The system's, unless a valid one was set. */
    [[nodiscard]] QTimeZone timeZone() const;
    void setTimeZone(const QTimeZone &timeZone) { m_timeZone = timeZone; }
    [[nodiscard]] QString timeZoneId() const { return QString::fromUtf8(timeZone().id()); }
    void setTimeZoneId(const QString &id) { m_timeZone = id.isEmpty() ? QTimeZone() : QTimeZone(id.toUtf8()); }

    /** The interval that contains @p time. Invalid after an error, and outside the years 1900 to 2200. */
    Q_INVOKABLE Quendal::Interval interval(const QDateTime &time) const;
    /** Invalid if @p interval has no end. */
    Q_INVOKABLE Quendal::Interval nextInterval(const Quendal::Interval &interval) const;

private:
    std::shared_ptr<const std::vector<Rule>> m_rules;
    Error m_error = Null;
    QString m_region;
    QTimeZone m_timeZone;
    float m_latitude = std::numeric_limits<float>::quiet_NaN();
    float m_longitude = std::numeric_limits<float>::quiet_NaN();
};

}
