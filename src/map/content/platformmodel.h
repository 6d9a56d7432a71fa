#pragma once

#include "platform.h"

#include <nimbor/map/loader/mapdata.h>

#include <QAbstractItemModel>
#include <QTimer>

namespace NimborIndoorMap {

/**
 * The platforms of a station, with their sections as child rows, and the traveller's two platforms marked.
 *
 * As an overlay it labels every platform and section. The label nodes live until the next map is set; the arrival and
 * departure platform carry over to that map. They are matched from the event loop, once for a burst of changes.
 */
class NIMBORINDOORMAP_EXPORT PlatformModel : public QAbstractItemModel
{
    Q_OBJECT
    Q_PROPERTY(NimborIndoorMap::MapData mapData READ mapData WRITE setMapData NOTIFY mapDataChanged)
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY mapDataChanged)
    Q_PROPERTY(int arrivalPlatformRow READ arrivalPlatformRow NOTIFY platformIndexChanged)
    Q_PROPERTY(int departurePlatformRow READ departurePlatformRow NOTIFY platformIndexChanged)
    Q_PROPERTY(NimborIndoorMap::Platform arrivalPlatform READ arrivalPlatform WRITE setArrivalPlatform NOTIFY
                   arrivalPlatformChanged)
    Q_PROPERTY(NimborIndoorMap::Platform departurePlatform READ departurePlatform WRITE setDeparturePlatform NOTIFY
                   departurePlatformChanged)
public:
    enum Role {
        CoordinateRole = Qt::UserRole,
        ElementRole,
        LevelRole,
        TransportModeRole,
        LinesRole,
        ArrivalPlatformRole,
        DeparturePlatformRole
    };
    Q_ENUM(Role)

    explicit PlatformModel(QObject *parent = nullptr);

    [[nodiscard]] MapData mapData() const { return m_data; }
    void setMapData(const MapData &data);
    [[nodiscard]] bool isEmpty() const { return m_rows.empty(); }

    /** Matched by IFOPT, or else by mode and name. The name may go on to select sections, as "12 A-C,E" does. */
    [[nodiscard]] Platform arrivalPlatform() const { return m_arrival.wanted; }
    void setArrivalPlatform(const Platform &platform);
    Q_INVOKABLE void setArrivalPlatform(const QString &name, NimborIndoorMap::Platform::Mode mode);
    [[nodiscard]] Platform departurePlatform() const { return m_departure.wanted; }
    void setDeparturePlatform(const Platform &platform);
    Q_INVOKABLE void setDeparturePlatform(const QString &name, NimborIndoorMap::Platform::Mode mode);
    /** -1 if no platform matches. */
    [[nodiscard]] int arrivalPlatformRow() const { return m_arrival.row; }
    [[nodiscard]] int departurePlatformRow() const { return m_departure.row; }

    [[nodiscard]] QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    [[nodiscard]] QModelIndex parent(const QModelIndex &child) const override;
    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void mapDataChanged();
    void platformIndexChanged();
    void arrivalPlatformChanged();
    void departurePlatformChanged();

private:
    struct Row {
        Platform platform;
        OSM::Node label;
        std::vector<OSM::Node> sectionLabels;
    };
    struct Mark {
        Platform wanted;
        OSM::TagKey key;
        int row = -1;
    };

    void createRows();
    void matchPlatforms();
    [[nodiscard]] int matchPlatform(const Platform &wanted) const;
    void showMark(const Mark &mark, bool isOn);
    void announceRow(int row);

    MapData m_data;
    std::vector<Row> m_rows;
    Mark m_arrival;
    Mark m_departure;
    QTimer m_matchTimer;
};

}
