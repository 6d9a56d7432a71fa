#pragma once

#include <nimbor/support/sorvent/export.h>

#include <QMap>
#include <QObject>

namespace Sorvent {

/** The brand under which vehicles are rented out. */
class SORVENT_EXPORT RentalVehicleNetwork
{
    Q_GADGET
public:
    [[nodiscard]] QString name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }

private:
    QString m_name;
};

/** A vehicle for rent that stands anywhere, rather than at a station. */
class SORVENT_EXPORT RentalVehicle
{
    Q_GADGET
public:
    enum Type { UnknownType = 0, Bicycle = 1, Pedelec = 2, Scooter = 4, Motorcycle = 8, Car = 16 };
    Q_ENUM(Type)

    [[nodiscard]] Type type() const { return m_type; }
    void setType(Type type) { m_type = type; }

    [[nodiscard]] RentalVehicleNetwork network() const { return m_network; }
    void setNetwork(const RentalVehicleNetwork &network) { m_network = network; }

    /** In metres; negative when unknown. */
    [[nodiscard]] int remainingRange() const { return m_remainingRange; }
    void setRemainingRange(int metres) { m_remainingRange = metres; }

private:
    Type m_type = UnknownType;
    RentalVehicleNetwork m_network;
    int m_remainingRange = -1;
};

class SORVENT_EXPORT RentalVehicleStation
{
    Q_GADGET
public:
    [[nodiscard]] RentalVehicleNetwork network() const { return m_network; }
    void setNetwork(const RentalVehicleNetwork &network) { m_network = network; }

    /** The number of docks; negative when unknown. */
    [[nodiscard]] int capacity() const { return m_capacity; }
    void setCapacity(int capacity) { m_capacity = capacity; }

    /** The vehicles of all types together. */
    [[nodiscard]] int availableVehicles() const;
    [[nodiscard]] int availableVehicles(RentalVehicle::Type type) const { return m_available.value(type); }
    /** A feed that has only a total sets it for UnknownType. */
    void setAvailableVehicles(RentalVehicle::Type type, int count) { m_available.insert(type, count); }

private:
    RentalVehicleNetwork m_network;
    int m_capacity = -1;
    QMap<RentalVehicle::Type, int> m_available;
};

}
