#pragma once

#include "query.h"

namespace Wikidata {

/** Sends queries, the requests of each one after another. It touches neither network nor disk before the first. */
class NIMBORINDOORMAPQUICK_EXPORT QueryManager : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    /** The API wants a contact in each request; without one, queries fail and nothing is sent. */
    void setUserAgentEmailAddress(const QString &address);
    /** Sends all requests to the scheme, host and port of @p server instead of the built-in ones. */
    void setServer(const QUrl &server);

    /** The caller keeps @p query; deleting it cancels it. */
    void execute(Query *query);

private:
    void replyFinished(Query *query, QNetworkReply *reply);
    QNetworkAccessManager *network();

    QNetworkAccessManager *m_network = nullptr;
    QString m_emailAddress;
    QUrl m_server;
};

}
