#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace Tessary {
Q_NAMESPACE
QML_ELEMENT

enum class AddressFormatStyle {
    MultiLineInternational, ///< as on an envelope sent from abroad
};
Q_ENUM_NS(AddressFormatStyle)

/** A postal address. Any field may be empty. */
class Address
{
    Q_GADGET
    QML_VALUE_TYPE(address)
    /** An ISO 3166-1 code, or else a name. */
    Q_PROPERTY(QString country MEMBER country)
    Q_PROPERTY(QString region MEMBER region)
    Q_PROPERTY(QString locality MEMBER locality)
    Q_PROPERTY(QString postalCode MEMBER postalCode)
    Q_PROPERTY(QString street MEMBER street)
    Q_PROPERTY(QString houseNumber MEMBER houseNumber)
public:
    /** Plain text in the order customary in the address's country, without blank lines. */
    Q_INVOKABLE QString formatted(Tessary::AddressFormatStyle style) const;

    QString country;
    QString region;
    QString locality;
    QString postalCode;
    QString street;
    QString houseNumber;
};

}
