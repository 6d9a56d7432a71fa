#pragma once

#include <QNetworkAccessManager>
#include <QNetworkDiskCache>

namespace OSM {

/** One that never falls back from https, and caches on disk. The directories are absolute. */
[[nodiscard]] inline QNetworkAccessManager *createNetworkAccessManager(QObject *parent, const QString &hstsDirectory,
                                                                       const QString &cacheDirectory)
{
    auto *manager = new QNetworkAccessManager(parent);
    manager->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    manager->setStrictTransportSecurityEnabled(true);
    manager->enableStrictTransportSecurityStore(true, hstsDirectory);

    auto *cache = new QNetworkDiskCache(manager);
    cache->setCacheDirectory(cacheDirectory);
    manager->setCache(cache);
    return manager;
}

}
