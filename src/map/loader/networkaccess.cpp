#include "networkaccess.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QPointer>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace NimborIndoorMap {

QNetworkAccessManager *defaultNetworkAccessManagerFactory()
{
    static QPointer<QNetworkAccessManager> manager;
    if (!manager) {
        manager = new QNetworkAccessManager(QCoreApplication::instance());
        manager->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
        manager->setStrictTransportSecurityEnabled(true);
        manager->enableStrictTransportSecurityStore(
            true, QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + "/org.zarvo.osm/hsts/"_L1);

        auto *cache = new QNetworkDiskCache(manager);
        cache->setCacheDirectory(QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + "/nam/"_L1);
        manager->setCache(cache);
    }
    return manager;
}

QByteArray userAgent()
{
    return QCoreApplication::applicationName().toUtf8() + '/' + QCoreApplication::applicationVersion().toUtf8();
}

}
