#pragma once

#include <nimbor/map-quick/export.h>

#include <QCollator>
#include <QSortFilterProxyModel>
#include <QtQml/qqmlregistration.h>

#include <unordered_map>

namespace NimborIndoorMap {

/**
 * Sorts a list, and keeps the rows that contain a search string in one of some roles, ignoring case.
 *
 * The source models make their texts on demand, so what a row is sorted by is read once and not for every comparison.
 */
class NIMBORINDOORMAPQUICK_EXPORT SearchProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString filterString READ filterString WRITE setFilterString NOTIFY filterStringChanged)

public:
    [[nodiscard]] QString filterString() const { return m_filterString; }
    void setFilterString(const QString &text);

    void setSourceModel(QAbstractItemModel *model) override;

Q_SIGNALS:
    void filterStringChanged();

protected:
    /** Compared in this order. */
    struct SortKey {
        QString section;
        int rank = 0;
        QString name;
    };

    SearchProxyModel(const QList<int> &searchedRoles, QObject *parent);

    [[nodiscard]] virtual SortKey sortKey(const QModelIndex &sourceIndex) const = 0;
    [[nodiscard]] static QString textOr(const QModelIndex &index, int role, int fallbackRole);

    [[nodiscard]] bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
    [[nodiscard]] bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
    [[nodiscard]] const SortKey &cachedSortKey(const QModelIndex &sourceIndex) const;
    void forgetSortKeys() { m_sortKeys.clear(); }

    QList<int> m_searchedRoles;
    QString m_filterString;
    QCollator m_collator;
    QList<QMetaObject::Connection> m_sourceConnections;
    mutable std::unordered_map<int, SortKey> m_sortKeys;
};

/** Orders the rows of an AmenityModel by group and name. */
class NIMBORINDOORMAPQUICK_EXPORT AmenitySortFilterProxyModel : public NimborIndoorMap::SearchProxyModel
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit AmenitySortFilterProxyModel(QObject *parent = nullptr);

protected:
    [[nodiscard]] SortKey sortKey(const QModelIndex &sourceIndex) const override;
};

/** Orders the rows of a RoomModel by building, floor from the top down, and number. */
class NIMBORINDOORMAPQUICK_EXPORT RoomSortFilterProxyModel : public NimborIndoorMap::SearchProxyModel
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit RoomSortFilterProxyModel(QObject *parent = nullptr);

protected:
    [[nodiscard]] SortKey sortKey(const QModelIndex &sourceIndex) const override;
};

}
