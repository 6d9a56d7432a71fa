#pragma once

#include "locationnode_p.h"

#include <nimbor/map/loader/mapdata.h>
#include <nimbor/plugins/sorvent/export.h>

#include <QAbstractListModel>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace NimborIndoorMap {

/**
 * Turns a feed of rental stations and vehicles into nodes that the map draws as an overlay.
 *
 * There is one row for each top-level row of the source, and none without a source or a map. A row's element lives
 * until that row changes.
 */
class NIMBORINDOORMAPSORVENT_EXPORT LocationQueryOverlayProxyModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(NimborIndoorMap::MapData mapData READ mapData WRITE setMapData NOTIFY mapDataChanged)
    /** An item model with a Sorvent::Location in each row; not owned. */
    Q_PROPERTY(QObject *sourceModel READ sourceModel WRITE setSourceModel NOTIFY sourceModelChanged)
public:
    enum Role { ElementRole = Qt::UserRole, LevelRole, HiddenElementRole };
    Q_ENUM(Role)

    explicit LocationQueryOverlayProxyModel(QObject *parent = nullptr);

    [[nodiscard]] MapData mapData() const { return m_mapData; }
    void setMapData(const MapData &data);
    [[nodiscard]] QObject *sourceModel() const { return m_source; }
    void setSourceModel(QObject *object);

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void mapDataChanged();
    void sourceModelChanged();

private:
    void connectSource();
    void reset();
    void rebuildRows();
    [[nodiscard]] LocationNode makeRow(int row);
    [[nodiscard]] bool mirrors(const QModelIndex &sourceParent) const;
    void onRowsInserted(const QModelIndex &parent, int first, int last);
    void onRowsRemoved(const QModelIndex &parent, int first, int last);
    void onDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight);

    MapData m_mapData;
    QPointer<QAbstractItemModel> m_source;
    std::vector<LocationNode> m_rows;
};

}
