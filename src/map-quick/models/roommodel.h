#pragma once

#include "elementselector_p.h"

#include <nimbor/map-quick/export.h>

#include <QAbstractListModel>
#include <QDateTime>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace NimborIndoorMap {

/**
 * The named or numbered rooms of a map, as room-model.mapcss picks them, each with its building and floor.
 *
 * Rows are collected when they are first counted after a change of the map or the time range.
 */
class NIMBORINDOORMAPQUICK_EXPORT RoomModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(NimborIndoorMap::MapData mapData READ mapData WRITE setMapData NOTIFY mapDataChanged)
    Q_PROPERTY(int buildingCount READ buildingCount NOTIFY populated)
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY mapDataChanged)
    /** The time range decides the names of rooms that have a "name:conditional" tag. */
    Q_PROPERTY(QDateTime beginTime MEMBER m_beginTime NOTIFY timeChanged)
    Q_PROPERTY(QDateTime endTime MEMBER m_endTime NOTIFY timeChanged)

public:
    enum Role {
        NameRole = Qt::DisplayRole,
        CoordinateRole = Qt::UserRole,
        NumberRole,
        LevelRole,
        ElementRole,
        TypeNameRole,
        BuildingNameRole,
        LevelLongNameRole,
        LevelShortNameRole,
    };
    Q_ENUM(Role)

    explicit RoomModel(QObject *parent = nullptr);

    [[nodiscard]] MapData mapData() const { return m_data; }
    void setMapData(const MapData &data);

    /** The buildings that have rooms; 0 until the rooms are collected. */
    [[nodiscard]] int buildingCount() const { return m_buildingCount; }
    [[nodiscard]] bool isEmpty() const { return rowCount() == 0; }
    /** The first row with this name, ignoring case; or -1. */
    Q_INVOKABLE int findRoom(const QString &name) const;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void mapDataChanged();
    void populated();
    void timeChanged();

private:
    struct RoomEntry {
        OSM::Element element;
        OSM::Element building;     ///< Null outside any named building.
        OSM::Element levelElement; ///< The building's indoor=level element for this floor, or null.
        int level;
        QString name;
    };

    void forgetRooms();
    [[nodiscard]] const std::vector<RoomEntry> &rooms() const;
    void collectRooms() const;
    [[nodiscard]] QString levelLongName(const RoomEntry &room) const;
    [[nodiscard]] QString levelShortName(const RoomEntry &room) const;

    MapData m_data;
    QDateTime m_beginTime;
    QDateTime m_endTime;
    OSM::Languages m_languages;
    mutable ElementSelector m_selector;
    mutable std::optional<std::vector<RoomEntry>> m_rooms;
    mutable int m_buildingCount = 0;
};

}
