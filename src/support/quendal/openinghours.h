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
 * sunrise, is a syntax error. "PH" matches the public holidays of the region, from 2020 to 2045 all of them and
 * beyond only those on fixed dates or around Easter; "SH" never matches, as school holidays are not known.
 *
 * The place's location chooses what the caller leaves open: the subdivision whose holidays count, where only a
 * country or nothing is set, and the time zone, where none is set. A region or time zone that is set wins.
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

    /** In degrees. Finds the region and time zone of the place, as the class comment says. */
    Q_INVOKABLE void setLocation(float latitude, float longitude);
    [[nodiscard]] float latitude() const { return m_latitude; }
    [[nodiscard]] float longitude() const { return m_longitude; }

    /** An ISO 3166-1 or 3166-2 code, which chooses the holidays. As set; empty if none was. */
    [[nodiscard]] QString region() const { return m_region; }
    /** The ISO code whose holidays count: the one set, refined or found from the location. */
    [[nodiscard]] QString holidayRegion() const;
    void setRegion(QStringView region) { m_region = region.toString(); }

    /** The valid one that was set, else that of the location, else the system's. */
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
    QString m_siteRegion;     ///< Found from the location.
    QTimeZone m_siteTimeZone; ///< Found from the location.
    float m_latitude = std::numeric_limits<float>::quiet_NaN();
    float m_longitude = std::numeric_limits<float>::quiet_NaN();
};

}
