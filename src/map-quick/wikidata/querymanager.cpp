/*
 * Drives a query through its requests, one at a time. execute() takes a request from the query,
 * completes it and sends it; replyFinished() passes the reply back and calls execute() again until
 * processReply() returns true. A network error ends the query through fail(), and no further batch
 * is sent. Each reply is a child of its query and is deleted with it.
 */
#include "querymanager.h"

#include <nimbor/osm/network_p.h>

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace Wikidata {

namespace {
Q_LOGGING_CATEGORY(Log, "org.zarvo.wikidata", QtInfoMsg)
}

void QueryManager::setUserAgentEmailAddress(const QString &address)
{
    m_emailAddress = address;
}

void QueryManager::setServer(const QUrl &server)
{
    m_server = server;
}

void QueryManager::execute(Query *query)
{
    if (m_emailAddress.isEmpty()) {
        qCCritical(Log, "User-Agent email address not set!");
        // Queued, so that finished() comes after execute() has returned and the caller can still
        // connect to it. The call is dropped if the query is deleted first.
        QMetaObject::invokeMethod(query, &Query::fail, Qt::QueuedConnection);
        return;
    }

    QNetworkRequest request = query->request();
    if (!m_server.isEmpty()) {
        // What is left is a path from the root with its query string, so resolving it replaces any
        // path in the server URL.
        request.setUrl(m_server.resolved(request.url().adjusted(QUrl::RemoveScheme | QUrl::RemoveAuthority)));
    }
    request.setHeader(QNetworkRequest::UserAgentHeader,
                      u"%1/%2 (%3)"_s.arg(QCoreApplication::applicationName(), QCoreApplication::applicationVersion(),
                                          m_emailAddress));

    QNetworkReply *reply = OSM::getBounded(*network(), request);
    reply->setParent(query);
    // A reply that dies with its query reports that it finished, when the query is no longer whole. Only that signal is
    // cut: the reply's own connections are what abort the request and free its connection for the lookups that follow.
    connect(query, &QObject::destroyed, reply,
            [reply] { QObject::disconnect(reply, &QNetworkReply::finished, nullptr, nullptr); });
    connect(reply, &QNetworkReply::finished, this, [this, query, reply] { replyFinished(query, reply); });
}

void QueryManager::replyFinished(Query *query, QNetworkReply *reply)
{
    // Deferred, because the reply is still emitting the signal that led here.
    reply->deleteLater();
    if (reply->error() != QNetworkReply::NoError) {
        qCWarning(Log).noquote() << OSM::replyErrorString(*reply);
        query->fail();
    } else if (!query->processReply(reply)) {
        execute(query);
    }
}

QNetworkAccessManager *QueryManager::network()
{
    if (!m_network) {
        const QString folder =
            QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + "/org.zarvo.wikidata/"_L1;
        m_network = OSM::createNetworkAccessManager(this, folder + "hsts/"_L1, folder + "http-cache/"_L1);
    }
    return m_network;
}

}
