#pragma once

#include <nimbor/addresses_p.h>

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace NimborIndoorMap {

/** Gives the QML components the address that was chosen when the module was built. */
class OSMWebSite : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString host READ host CONSTANT)

public:
    [[nodiscard]] QString host() const { return Nimbor::Addresses::osmHost; }
};

}
