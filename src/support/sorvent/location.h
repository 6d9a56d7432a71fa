#pragma once

#include "equipment.h"
#include "rentalvehicle.h"

#include <QVariant>

#include <limits>

namespace Sorvent {

/** The role under which the rows of a feed's item model hold their Location. */
inline constexpr int LocationRole = Qt::UserRole;

/** Something that a public-transport feed reports at a position. */
class SORVENT_EXPORT Location
{
    Q_GADGET
public:
    /** Says what data() holds: a RentalVehicleStation, a RentalVehicle, an Equipment or nothing. */
    enum Type { Place = 0, Stop = 1, VehicleStation = 2, Vehicle = 4, EquipmentItem = 8, Address = 16 };
    Q_ENUM(Type)

    [[nodiscard]] Type type() const { return m_type; }
    void setType(Type type) { m_type = type; }

    /** In degrees; NaN until they are set. */
    [[nodiscard]] float latitude() const { return m_latitude; }
    [[nodiscard]] float longitude() const { return m_longitude; }
    void setCoordinate(float latitude, float longitude)
    {
        m_latitude = latitude;
        m_longitude = longitude;
    }

    [[nodiscard]] QString name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    [[nodiscard]] QString streetAddress() const { return m_streetAddress; }
    void setStreetAddress(const QString &streetAddress) { m_streetAddress = streetAddress; }
    [[nodiscard]] QString locality() const { return m_locality; }
    void setLocality(const QString &locality) { m_locality = locality; }
    [[nodiscard]] QString postalCode() const { return m_postalCode; }
    void setPostalCode(const QString &postalCode) { m_postalCode = postalCode; }

    [[nodiscard]] QVariant data() const { return m_data; }
    /** Each getter gives a default value if the location is something else. Each setter also sets the type. */
    [[nodiscard]] RentalVehicleStation rentalVehicleStation() const { return m_data.value<RentalVehicleStation>(); }
    void setRentalVehicleStation(const RentalVehicleStation &station) { setData(VehicleStation, station); }
    [[nodiscard]] RentalVehicle rentalVehicle() const { return m_data.value<RentalVehicle>(); }
    void setRentalVehicle(const RentalVehicle &vehicle) { setData(Vehicle, vehicle); }
    [[nodiscard]] Equipment equipment() const { return m_data.value<Equipment>(); }
    void setEquipment(const Equipment &equipment) { setData(EquipmentItem, equipment); }

private:
    template<typename T>
    void setData(Type type, const T &data)
    {
        m_type = type;
        m_data.setValue(data);
    }

    Type m_type = Place;
    float m_latitude = std::numeric_limits<float>::quiet_NaN();
    float m_longitude = std::numeric_limits<float>::quiet_NaN();
    QString m_name;
    QString m_streetAddress;
    QString m_locality;
    QString m_postalCode;
    QVariant m_data;
};

}
