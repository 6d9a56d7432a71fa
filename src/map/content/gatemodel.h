#pragma once

#include <nimbor/map/loader/mapdata.h>

#include <QAbstractListModel>

namespace NimborIndoorMap {

/**
 * The gates of an airport, one row for each gate number, with the traveller's arrival and departure gate marked.
 *
 * As an overlay it shows a copy of the gate's node for each number, and hides the node. The copies live until the next
 * map is set; the two gate numbers carry over to that map.
 */
class NIMBORINDOORMAP_EXPORT GateModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(NimborIndoorMap::MapData mapData READ mapData WRITE setMapData NOTIFY mapDataChanged)
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY mapDataChanged)
    Q_PROPERTY(int arrivalGateRow READ arrivalGateRow NOTIFY gateIndexChanged)
    Q_PROPERTY(int departureGateRow READ departureGateRow NOTIFY gateIndexChanged)
public:
    enum Role {
        CoordinateRole = Qt::UserRole,
        ElementRole,
        LevelRole,
        ArrivalGateRole,
        DepartureGateRole,
        HiddenElementRole
    };
    Q_ENUM(Role)

    explicit GateModel(QObject *parent = nullptr);

    [[nodiscard]] MapData mapData() const { return m_data; }
    void setMapData(const MapData &data);
    [[nodiscard]] bool isEmpty() const { return m_gates.empty(); }

    /** The name must match exactly. */
    Q_INVOKABLE void setArrivalGate(const QString &name);
    Q_INVOKABLE void setDepartureGate(const QString &name);
    /** -1 if no gate matches. */
    [[nodiscard]] int arrivalGateRow() const { return m_arrival.row; }
    [[nodiscard]] int departureGateRow() const { return m_departure.row; }

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void mapDataChanged();
    void gateIndexChanged();

private:
    struct Gate {
        OSM::Node node;
        OSM::Element sourceElement;
        QString name;
        int level;
    };
    struct Mark {
        QString name;
        OSM::TagKey key;
        int row = -1;
    };

    void findGates();
    void addGates(const OSM::Node &source, int level);
    void matchGates();

    MapData m_data;
    std::vector<Gate> m_gates;
    Mark m_arrival;
    Mark m_departure;
};

}
