/*
 * Filters and sorts a flat list by texts that the subclasses choose: they pass the roles to search
 * and build the sort key of a row. Comparisons take the keys from a cache indexed by source row,
 * which is filled on first use. A change of the source rows has to empty the cache before the base
 * class sorts again, while a new search string leaves it alone, as the keys do not depend on it.
 */
#include "searchproxymodel.h"

#include "amenitymodel.h"
#include "roommodel.h"

namespace NimborIndoorMap {

SearchProxyModel::SearchProxyModel(const QList<int> &searchedRoles, QObject *parent)
    : QSortFilterProxyModel(parent)
    , m_searchedRoles(searchedRoles)
{
    m_collator.setCaseSensitivity(Qt::CaseInsensitive);
    m_collator.setIgnorePunctuation(true);
}

void SearchProxyModel::setFilterString(const QString &text)
{
    if (text != m_filterString) {
        m_filterString = text;
        invalidate();
        Q_EMIT filterStringChanged();
    }
}

void SearchProxyModel::setSourceModel(QAbstractItemModel *model)
{
    if (model == sourceModel()) {
        return;
    }
    // Dropped one at a time, since cutting all connections from the old model to this object would
    // also cut the base class's own.
    for (const QMetaObject::Connection &connection : std::exchange(m_sourceConnections, {})) {
        disconnect(connection);
    }
    forgetSortKeys();
    // Connected before the base class is, which sorts in response to the same signals.
    if (model) {
        const auto forgetOn = [&](auto signal) {
            return connect(model, signal, this, &SearchProxyModel::forgetSortKeys);
        };
        m_sourceConnections = {
            forgetOn(&QAbstractItemModel::modelReset),  forgetOn(&QAbstractItemModel::layoutChanged),
            forgetOn(&QAbstractItemModel::dataChanged), forgetOn(&QAbstractItemModel::rowsInserted),
            forgetOn(&QAbstractItemModel::rowsRemoved), forgetOn(&QAbstractItemModel::rowsMoved),
        };
    }
    QSortFilterProxyModel::setSourceModel(model);
    // Without this the rows would keep the order of the source; column 0 also remains the sort
    // column for later changes.
    sort(0);
}

QString SearchProxyModel::textOr(const QModelIndex &index, int role, int fallbackRole)
{
    const QString text = index.data(role).toString();
    return text.isEmpty() ? index.data(fallbackRole).toString() : text;
}

bool SearchProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    if (m_filterString.isEmpty()) {
        return true;
    }
    const QModelIndex index = sourceModel()->index(sourceRow, 0, sourceParent);
    return std::ranges::any_of(m_searchedRoles, [&](int role) {
        return index.data(role).toString().contains(m_filterString, Qt::CaseInsensitive);
    });
}

bool SearchProxyModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    // An unordered_map keeps references to its values when it grows, so a survives the insertion
    // for b.
    const SortKey &a = cachedSortKey(left);
    const SortKey &b = cachedSortKey(right);
    if (a.section != b.section) {
        // Sections that only the collator takes for equal must not mix.
        const int order = m_collator.compare(a.section, b.section);
        return order != 0 ? order < 0 : a.section < b.section;
    }
    return a.rank != b.rank ? a.rank < b.rank : m_collator.compare(a.name, b.name) < 0;
}

const SearchProxyModel::SortKey &SearchProxyModel::cachedSortKey(const QModelIndex &sourceIndex) const
{
    // The row alone identifies an entry, which is enough for a list without child rows.
    const auto [entry, isNew] = m_sortKeys.try_emplace(sourceIndex.row());
    if (isNew) {
        entry->second = sortKey(sourceIndex);
    }
    return entry->second;
}

AmenitySortFilterProxyModel::AmenitySortFilterProxyModel(QObject *parent)
    : SearchProxyModel({AmenityModel::NameRole, AmenityModel::TypeNameRole, AmenityModel::GroupNameRole,
                        AmenityModel::FallbackNameRole, AmenityModel::CuisineRole},
                       parent)
{
}

SearchProxyModel::SortKey AmenitySortFilterProxyModel::sortKey(const QModelIndex &sourceIndex) const
{
    // The section stays empty, so the group decides first and then the name. A row without a name
    // is sorted by its type.
    return {
        .rank = sourceIndex.data(AmenityModel::GroupRole).toInt(),
        .name = textOr(sourceIndex, AmenityModel::NameRole, AmenityModel::TypeNameRole),
    };
}

RoomSortFilterProxyModel::RoomSortFilterProxyModel(QObject *parent)
    : SearchProxyModel({RoomModel::NameRole, RoomModel::NumberRole, RoomModel::TypeNameRole,
                        RoomModel::BuildingNameRole, RoomModel::LevelLongNameRole},
                       parent)
{
}

SearchProxyModel::SortKey RoomSortFilterProxyModel::sortKey(const QModelIndex &sourceIndex) const
{
    // The rank is negated to put upper floors first: level 20 gives -2, which comes before the 0
    // of the ground floor. A room without a number is sorted by its name.
    return {
        .section = sourceIndex.data(RoomModel::BuildingNameRole).toString(),
        .rank = -(sourceIndex.data(RoomModel::LevelRole).toInt() / MapLevel::UnitsPerFloor),
        .name = textOr(sourceIndex, RoomModel::NumberRole, RoomModel::NameRole),
    };
}

}
