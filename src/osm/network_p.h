#pragma once

#include <nimbor/osm/export.h>

#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <chrono>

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

/**
 * How long every download of the libraries may go without receiving a byte, before the answer or within the body,
 * until it ends with an error. Process-wide; GUI thread only. The default is a build option.
 */
[[nodiscard]] NIMBOR_EXPORT std::chrono::milliseconds transferTimeout();
/** For tests, which cannot wait half a minute for each stalled server. */
NIMBOR_EXPORT void setTransferTimeout(std::chrono::milliseconds timeout);

/** @p request, bounded by transferTimeout(). Every request that the libraries send goes through this. */
[[nodiscard]] NIMBOR_EXPORT QNetworkRequest boundedRequest(QNetworkRequest request);

/**
 * The error text of a reply to a bounded request, which names the silent server when the bound ended it. Replies that
 * the libraries abort on purpose are disconnected first, so that an aborted reply seen here is one that timed out.
 */
[[nodiscard]] NIMBOR_EXPORT QString replyErrorString(const QNetworkReply &reply);

}
