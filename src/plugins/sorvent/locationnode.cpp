/*
 * Turns one feed location into a map node whose tags stylesheets can match. A rental station
 * starts as a clone of the mapped station close by, if there is one, so that its other tags
 * survive; a vehicle starts as a blank node at its position. TagWriter then adds the feed's
 * values, some of them overriding and some only filling gaps. Any key written here must also be
 * interned by registerLocationKeys(), so a new key has to be added to one of the two tables.
 */
#include "locationnode_p.h"

#include <nimbor/osm/geometry.h>

#include <QDebug>

#include <array>

using Sorvent::Location;
using Sorvent::RentalVehicle;

namespace NimborIndoorMap {

namespace {

constexpr double SameStationMetres = 10.0;

constexpr std::array CommonKeys{
    "name",
    "amenity",
    "capacity",
    "network",
    "addr:street",
    "addr:city",
    "addr:postcode",
    "qv:oid",
    "qv:realtime_available",
    "qv:remaining_range",
    "qv:vehicle",
};

struct VehicleKind {
    RentalVehicle::Type type;
    const char *vehicleValue;
    const char *availabilityKey;
};

// The unknown type has no availability key, so a station gets no separate count for it, while a
// single vehicle of that type is tagged like a bicycle.
constexpr auto VehicleKinds = std::to_array<VehicleKind>({
    {RentalVehicle::UnknownType, "bicycle_rental", nullptr},
    {RentalVehicle::Bicycle, "bicycle_rental", "qv:realtime_available:bike"},
    {RentalVehicle::Pedelec, "bicycle_rental", "qv:realtime_available:pedelec"},
    {RentalVehicle::Scooter, "scooter_rental", "qv:realtime_available:scooter"},
    {RentalVehicle::Motorcycle, "motorcycle_rental", "qv:realtime_available:motorcycle"},
    {RentalVehicle::Car, "car_rental", "qv:realtime_available:car"},
});

// Holds only references, so a copy writes to the same node. It also follows when
// makeLocationNode() assigns a clone to that node after the writer was made.
class TagWriter
{
public:
    TagWriter(OSM::UniqueElement &node, OSM::DataSet &dataSet)
        : m_node(node)
        , m_dataSet(dataSet)
    {
    }

    void set(const char *key, const QByteArray &value) { m_node.setTagValue(m_dataSet.makeTagKey(key), value); }
    void setNumber(const char *key, qint64 value) { set(key, QByteArray::number(value)); }

    /** What mappers entered is better than what a feed says. */
    void setIfMissing(const char *key, const QString &value)
    {
        if (!value.isEmpty() && m_node.element().tagValue(key).isEmpty()) {
            set(key, value.toUtf8());
        }
    }

private:
    OSM::UniqueElement &m_node;
    OSM::DataSet &m_dataSet;
};

// Returns the first match in the order of the data set, not the nearest one, and a null element if
// none is closer than 10 m. Only nodes are looked at, and all of them may be visited for each
// station.
OSM::Element findMappedStation(const OSM::DataSet &dataSet, OSM::Coordinate position)
{
    const OSM::TagKey amenity = dataSet.tagKey("amenity");
    for (const OSM::Node &node : dataSet.nodes) {
        if (OSM::Element(&node).tagValue(amenity) == "bicycle_rental"
            && OSM::distance(node.coordinate, position) < SameStationMetres) {
            return &node;
        }
    }
    return {};
}

void describeStation(TagWriter tags, const Location &location)
{
    const Sorvent::RentalVehicleStation station = location.rentalVehicleStation();
    tags.set("amenity", "bicycle_rental");
    // A negative capacity is not written, so a clone keeps the mapped one.
    if (station.capacity() >= 0) {
        tags.setNumber("capacity", station.capacity());
    }
    tags.setNumber("qv:realtime_available", station.availableVehicles());
    for (const VehicleKind &kind : VehicleKinds) {
        // A kind with a count of 0 gets no tag, whereas the total above is written even when it is
        // 0. Three bicycles and no pedelecs give "qv:realtime_available:bike" the value "3" and
        // add no pedelec key.
        if (const int count = station.availableVehicles(kind.type); count > 0 && kind.availabilityKey) {
            tags.setNumber(kind.availabilityKey, count);
        }
    }
    tags.setIfMissing("network", station.network().name());
    tags.setIfMissing("name", location.name());
    tags.setIfMissing("addr:street", location.streetAddress());
    tags.setIfMissing("addr:city", location.locality());
    tags.setIfMissing("addr:postcode", location.postalCode());
}

void describeVehicle(TagWriter tags, const Location &location)
{
    const RentalVehicle vehicle = location.rentalVehicle();
    // A type that is not in the table leaves the vehicle without this tag.
    if (const auto kind = std::ranges::find(VehicleKinds, vehicle.type(), &VehicleKind::type);
        kind != VehicleKinds.end()) {
        tags.set("qv:vehicle", kind->vehicleValue);
    }
    tags.set("name", location.name().toUtf8());
    // The node is new and has no network yet, so the check only serves to skip an empty name.
    tags.setIfMissing("network", vehicle.network().name());
    if (vehicle.remainingRange() >= 0) {
        tags.setNumber("qv:remaining_range", vehicle.remainingRange());
    }
}

}

void registerLocationKeys(OSM::DataSet &dataSet)
{
    for (const char *key : CommonKeys) {
        dataSet.makeTagKey(key);
    }
    for (const VehicleKind &kind : VehicleKinds) {
        if (kind.availabilityKey) {
            dataSet.makeTagKey(kind.availabilityKey);
        }
    }
}

LocationNode makeLocationNode(const Location &location, OSM::DataSet &dataSet)
{
    const OSM::Coordinate position(location.latitude(), location.longitude());
    // The id -1 remains only on nodes of the types that get no tags; stations and vehicles receive
    // an internal id below.
    LocationNode result{OSM::UniqueElement(new OSM::Node{-1, position})};
    TagWriter tags(result.node, dataSet);

    switch (location.type()) {
    case Location::VehicleStation:
        result.replaced = findMappedStation(dataSet, position);
        if (!result.replaced.isNull()) {
            qDebug() << "found matching node, cloning that!" << result.replaced.url();
            result.node = OSM::copy_element(result.replaced);
            // The clone gets an id of its own, so the mapped node's id is kept in a tag.
            tags.setNumber("qv:oid", result.replaced.id());
        }
        // Must follow the cloning, since assigning the clone replaces the whole node and with it
        // any id set before.
        result.node.setId(dataSet.nextInternalId());
        describeStation(tags, location);
        break;
    case Location::Vehicle:
        result.node.setId(dataSet.nextInternalId());
        describeVehicle(tags, location);
        break;
    case Location::Place:
    case Location::Stop:
    case Location::Address:
        qDebug() << "got a location type we didn't ask for:" << location.type() << location.name();
        break;
    case Location::EquipmentItem:
        break;
    }
    return result;
}

}
