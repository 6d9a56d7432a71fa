#include "networkaccess.h"

#include <nimbor/osm/network_p.h>

#include <QCoreApplication>
#include <QPointer>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace NimborIndoorMap {

QNetworkAccessManager *defaultNetworkAccessManagerFactory()
{
    static QPointer<QNetworkAccessManager> manager;
    if (!manager) {
        manager = OSM::createNetworkAccessManager(
            QCoreApplication::instance(),
            QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + "/org.zarvo.osm/hsts/"_L1,
            QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + "/nam/"_L1);
        // Gone while the application still is the instance: its https connections, closed later, would look for
        // the TLS backend through an instance that no longer exists.
        qAddPostRoutine([] { delete manager; });
    }
    return manager;
}

QByteArray userAgent()
{
    return QCoreApplication::applicationName().toUtf8() + '/' + QCoreApplication::applicationVersion().toUtf8();
}

}
