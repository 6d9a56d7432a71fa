#pragma once

#include "elementselector_p.h"

#include <nimbor/map-quick/export.h>

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace NimborIndoorMap {

/**
 * The shops, restaurants, toilets and the like of a map, as amenity-model.mapcss picks and groups them.
 *
 * Rows are collected when they are first counted, and labels are translated when they are read.
 */
class NIMBORINDOORMAPQUICK_EXPORT AmenityModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(NimborIndoorMap::MapData mapData READ mapData WRITE setMapData NOTIFY mapDataChanged)

public:
    enum Role {
        NameRole = Qt::DisplayRole,
        CoordinateRole = Qt::UserRole,
        LevelRole,
        ElementRole,
        TypeNameRole,
        GroupRole,
        GroupNameRole,
        IconSourceRole,
        CuisineRole,
        FallbackNameRole, ///< The brand, operator or network.
        OpeningHoursRole,
        TimeZoneRole,
        RegionCodeRole,
        ToiletDetailsRole,
        DetailsLabelRole, ///< The cuisine of a place to eat, or whom a toilet is for.
    };
    Q_ENUM(Role)

    enum Group {
        UndefinedGroup,
        FoodGroup,
        ShopGroup,
        ToiletGroup,
        AmenityGroup,
        HealthcareGroup,
        AccommodationGroup,
    };
    Q_ENUM(Group)

    explicit AmenityModel(QObject *parent = nullptr);

    [[nodiscard]] MapData mapData() const { return m_data; }
    void setMapData(const MapData &data);

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void mapDataChanged();

private:
    struct AmenityEntry {
        OSM::Element element;
        int level;
        Group group;
        QByteArray typeKey;
        QString icon;
    };

    [[nodiscard]] const std::vector<AmenityEntry> &entries() const;
    [[nodiscard]] std::optional<AmenityEntry> makeEntry(OSM::Element element, int level) const;
    [[nodiscard]] QString regionCodeAt(OSM::Coordinate position) const;

    MapData m_data;
    OSM::Languages m_languages;
    mutable ElementSelector m_selector;
    mutable std::optional<std::vector<AmenityEntry>> m_entries;
};

}
