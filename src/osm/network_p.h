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
 * The period in which every download of the libraries must receive 1 KiB, and before which its server must begin to
 * answer, or it ends with an error. Process-wide; GUI thread only. The default is a build option; 0 sets no bound.
 * A new value holds at once for the downloads in flight too: each begins a new period with it.
 */
[[nodiscard]] NIMBOR_EXPORT std::chrono::milliseconds transferTimeout();
/** For tests, which cannot wait half a minute for each stalled server. */
NIMBOR_EXPORT void setTransferTimeout(std::chrono::milliseconds timeout);

/**
 * Sends @p request with GET through @p manager, bounded by transferTimeout(): a server that does not begin its answer
 * within that period, or then sends less than 1 KiB in one, is given up, and the reply aborted. Every request that the
 * libraries send goes through this. The reply belongs to the caller, as one from the manager does.
 */
[[nodiscard]] NIMBOR_EXPORT QNetworkReply *getBounded(QNetworkAccessManager &manager, const QNetworkRequest &request);

/**
 * Lets go of @p reply, which @p owner no longer wants: the reply is disconnected from @p owner at once, so that nothing
 * of it reaches the owner any more, and this is safe from the reply's own slots. The request is cancelled when the
 * reply is deleted, a pass of the event loop later, and never aborted: Qt's network thread may have queued a failure
 * that the reply has not yet seen, and Qt delivers that even to an aborted reply, as a second error that it refuses
 * with a warning. Deletion drops what is queued.
 */
NIMBOR_EXPORT void discard(QNetworkReply *reply, const QObject *owner);

/** The error text of a reply from getBounded(): why the bound gave it up, or else Qt's reason with the host. */
[[nodiscard]] NIMBOR_EXPORT QString replyErrorString(const QNetworkReply &reply);

}
