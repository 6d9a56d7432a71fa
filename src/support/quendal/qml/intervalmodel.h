#pragma once

#include <nimbor/support/quendal/openinghours.h>
#include <nimbor/support/quendal/qml/export.h>

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

namespace Quendal {

/**
 * Opening hours for a chart: one row for each of the site's days, with intervals that fill it from midnight to
 * midnight.
 *
 * The rows run from the day of beginDate to the day before endDate, a year at most, as the opening hours' time zone
 * counts days. The dates are date-times because that is what JavaScript has.
 */
class QUENDALQML_EXPORT IntervalModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Quendal::OpeningHours openingHours READ openingHours WRITE setOpeningHours NOTIFY openingHoursChanged)
    Q_PROPERTY(QDateTime beginDate READ beginDate WRITE setBeginDate NOTIFY beginDateChanged)
    Q_PROPERTY(QDateTime endDate READ endDate WRITE setEndDate NOTIFY endDateChanged)
    Q_PROPERTY(QString currentState READ currentState NOTIFY openingHoursChanged)

public:
    enum Role { IntervalsRole = Qt::UserRole, DayBeginRole, ShortDayNameRole, IsTodayRole };

    using QAbstractListModel::QAbstractListModel;

    [[nodiscard]] OpeningHours openingHours() const { return m_openingHours; }
    void setOpeningHours(const OpeningHours &openingHours);
    [[nodiscard]] QDateTime beginDate() const { return m_begin; }
    void setBeginDate(const QDateTime &begin);
    [[nodiscard]] QDateTime endDate() const { return m_end; }
    void setEndDate(const QDateTime &end);
    [[nodiscard]] QString currentState() const;

    /** The start of the first day of the week, as the user's locale counts it, on the clock of @p openingHours. */
    Q_INVOKABLE static QDateTime beginOfWeek(const QDateTime &time, const Quendal::OpeningHours &openingHours);
    Q_INVOKABLE static QString formatTimeColumnHeader(int hour, int minute);

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void openingHoursChanged();
    void beginDateChanged();
    void endDateChanged();

private:
    template<typename T>
    void resetWith(T &member, const T &value);
    [[nodiscard]] QVariantList intervalsOn(QDate date) const;

    OpeningHours m_openingHours;
    QDateTime m_begin;
    QDateTime m_end;
};

}
