#pragma once

#include <nimbor/map-quick/export.h>

#include <QNetworkReply>

namespace Wikidata {

/** A question to the API, which may take several requests. A QueryManager runs it. */
class NIMBORINDOORMAPQUICK_EXPORT Query : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    [[nodiscard]] bool hasError() const { return m_error; }

    /** The next request to send. */
    [[nodiscard]] virtual QNetworkRequest request() = 0;
    /** Consumes one reply. If that completes the query, emits finished() and returns true. */
    virtual bool processReply(QNetworkReply *reply) = 0;

Q_SIGNALS:
    /** Comes once, on success as on failure. */
    void finished();

private:
    friend class QueryManager;
    void fail()
    {
        m_error = true;
        Q_EMIT finished();
    }

    bool m_error = false;
};

}
