/*
 * Supplies the overlay tests with a source model of locations and with functions that build them.
 * Feed keeps one Location per row under LocationRole, and its methods raise the ordinary signals
 * of an item model, which a proxy on top has to follow. The builders start from placeAt() and add
 * one kind of detail: a station, a vehicle or a piece of equipment.
 */
#pragma once

#include <nimbor/osm/coordinate.h>
#include <nimbor/support/sorvent/location.h>

#include <QStandardItemModel>

/** What a host would fill from its public-transport service. */
class Feed : public QStandardItemModel
{
public:
    void insert(int row, const Sorvent::Location &location)
    {
        auto *item = new QStandardItem;
        /* Set before the row goes in, so that whoever hears of the new row finds its location
           there. */
        item->setData(QVariant::fromValue(location), Sorvent::LocationRole);
        /* The model takes ownership of the item. */
        insertRow(row, item);
    }

    void append(const Sorvent::Location &location) { insert(rowCount(), location); }
    void replace(int row, const Sorvent::Location &location)
    {
        /* Changes the row in place, which is announced as changed data and not as a removal and an
           insertion. */
        setData(index(row, 0), QVariant::fromValue(location), Sorvent::LocationRole);
    }
};

inline Sorvent::Location placeAt(OSM::Coordinate position, const QString &name = {})
{
    Sorvent::Location location;
    location.setCoordinate(float(position.latF()), float(position.lonF()));
    location.setName(name);
    return location;
}

inline Sorvent::Location stationAt(OSM::Coordinate position, int bicycles, const QString &name = {})
{
    Sorvent::RentalVehicleStation station;
    station.setAvailableVehicles(Sorvent::RentalVehicle::Bicycle, bicycles);
    Sorvent::Location location = placeAt(position, name);
    location.setRentalVehicleStation(station);
    return location;
}

inline Sorvent::Location vehicleAt(OSM::Coordinate position, Sorvent::RentalVehicle::Type type, int range)
{
    Sorvent::RentalVehicle vehicle;
    vehicle.setType(type);
    vehicle.setRemainingRange(range);
    Sorvent::Location location = placeAt(position);
    location.setRentalVehicle(vehicle);
    return location;
}

inline Sorvent::Location equipmentAt(OSM::Coordinate position, bool isInService,
                                     Sorvent::Equipment::Type type = Sorvent::Equipment::Elevator)
{
    Sorvent::Equipment equipment;
    equipment.setType(type);
    equipment.setDisruptionEffect(isInService ? Sorvent::Equipment::InService : Sorvent::Equipment::OutOfService);
    Sorvent::Location location = placeAt(position);
    location.setEquipment(equipment);
    return location;
}

/** A place on the equator, where floats are precise to millimetres. */
inline OSM::Coordinate metresEast(double metres)
{
    /* One degree along the equator is about 111,195 m, so 100 m come to roughly 0.0009 degrees. */
    return {0, metres / 111'195};
}
