/*
 * Mirrors the top-level rows of a source model as map nodes, row n here being made from row n
 * there. Insertions, removals and data changes are followed row by row, while moves, layout
 * changes and resets rebuild the whole list. Rows are made by makeRow(), which needs both a source
 * and a map, so each path to it asks mirrors() first. The row handlers rely on m_rows having
 * matched the source just before the change they are told of.
 */
#include "locationqueryoverlayproxymodel.h"

#include "locationfeed_p.h"

namespace NimborIndoorMap {

LocationQueryOverlayProxyModel::LocationQueryOverlayProxyModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

void LocationQueryOverlayProxyModel::setMapData(const MapData &data)
{
    if (data == m_mapData) {
        return;
    }
    beginResetModel();
    m_mapData = data;
    // The keys are interned before mapDataChanged() goes out, so that a stylesheet compiled in
    // response knows them even while the feed has no rows.
    if (!m_mapData.isEmpty()) {
        registerLocationKeys(m_mapData.dataSet());
    }
    rebuildRows();
    endResetModel();
    Q_EMIT mapDataChanged();
}

void LocationQueryOverlayProxyModel::setSourceModel(QObject *object)
{
    // An object that is not an item model gives null here, and so counts as no source.
    auto *source = qobject_cast<QAbstractItemModel *>(object);
    if (source == m_source) {
        return;
    }
    // Otherwise the former source would go on changing rows that no longer mirror it.
    if (m_source) {
        m_source->disconnect(this);
    }
    m_source = source;
    if (m_source) {
        connectSource();
    }
    reset();
    Q_EMIT sourceModelChanged();
}

int LocationQueryOverlayProxyModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant LocationQueryOverlayProxyModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const LocationNode &row = m_rows[index.row()];
    switch (role) {
    case ElementRole:
        return QVariant::fromValue(row.node.element());
    case LevelRole:
        return 0;
    // A null element unless the row stands in for a mapped station.
    case HiddenElementRole:
        return QVariant::fromValue(row.replaced);
    }
    return {};
}

QHash<int, QByteArray> LocationQueryOverlayProxyModel::roleNames() const
{
    auto names = QAbstractListModel::roleNames();
    names.insert({{ElementRole, "osmElement"}, {LevelRole, "level"}, {HiddenElementRole, "hiddenElement"}});
    return names;
}

void LocationQueryOverlayProxyModel::connectSource()
{
    using Self = LocationQueryOverlayProxyModel;
    connect(m_source, &QAbstractItemModel::rowsInserted, this, &Self::onRowsInserted);
    connect(m_source, &QAbstractItemModel::rowsRemoved, this, &Self::onRowsRemoved);
    connect(m_source, &QAbstractItemModel::dataChanged, this, &Self::onDataChanged);
    connect(m_source, &QAbstractItemModel::modelReset, this, &Self::reset);
    // A move or a new layout can put any row elsewhere, so the rows are made anew instead of being
    // traced.
    connect(m_source, &QAbstractItemModel::rowsMoved, this, &Self::reset);
    connect(m_source, &QAbstractItemModel::layoutChanged, this, &Self::reset);
    // The QPointer is already null when destroyed() is emitted, so reset() leaves no rows and does
    // not touch the dying model.
    connect(m_source, &QObject::destroyed, this, [this] {
        reset();
        Q_EMIT sourceModelChanged();
    });
}

void LocationQueryOverlayProxyModel::reset()
{
    beginResetModel();
    rebuildRows();
    endResetModel();
}

void LocationQueryOverlayProxyModel::rebuildRows()
{
    m_rows.clear();
    const int count = mirrors({}) ? m_source->rowCount() : 0;
    for (int row = 0; row < count; ++row) {
        m_rows.push_back(makeRow(row));
    }
}

// Requires a source and a map that is not empty, since both are used unchecked.
LocationNode LocationQueryOverlayProxyModel::makeRow(int row)
{
    return makeLocationNode(locationAt(*m_source, row), m_mapData.dataSet());
}

bool LocationQueryOverlayProxyModel::mirrors(const QModelIndex &sourceParent) const
{
    return m_source && !m_mapData.isEmpty() && !sourceParent.isValid();
}

void LocationQueryOverlayProxyModel::onRowsInserted(const QModelIndex &parent, int first, int last)
{
    if (!mirrors(parent)) {
        return;
    }
    beginInsertRows({}, first, last);
    // The new rows are not in m_rows yet, so inserting in ascending order puts each at its final
    // index. With first 2 and last 3, the former row 2 ends up as row 4.
    for (int row = first; row <= last; ++row) {
        m_rows.insert(m_rows.begin() + row, makeRow(row));
    }
    endInsertRows();
}

void LocationQueryOverlayProxyModel::onRowsRemoved(const QModelIndex &parent, int first, int last)
{
    if (!mirrors(parent)) {
        return;
    }
    beginRemoveRows({}, first, last);
    // The signal's last row is included, while erase() stops before its end: for rows 1 to 2 the
    // range runs from 1 up to, but not including, 3.
    m_rows.erase(m_rows.begin() + first, m_rows.begin() + last + 1);
    endRemoveRows();
}

void LocationQueryOverlayProxyModel::onDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight)
{
    if (!topLeft.isValid() || !bottomRight.isValid() || !mirrors(topLeft.parent())) {
        return;
    }
    for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
        m_rows[row] = makeRow(row);
    }
    // Sent without a list of roles, which tells views that any role may have changed: the row has
    // a new node, and may hide another element than before.
    Q_EMIT dataChanged(index(topLeft.row()), index(bottomRight.row()));
}

}
