#pragma once

#include <nimbor/osm/network_p.h>

#include <QNetworkReply>
#include <QPointer>

namespace NimborIndoorMap {

/** Owns a network reply. Letting go of it cancels the request without a signal, and is safe from the reply's slots. */
class PendingReply
{
public:
    explicit PendingReply(QObject *receiver)
        : m_receiver(receiver)
    {
    }
    ~PendingReply() { reset(); }
    Q_DISABLE_COPY_MOVE(PendingReply)

    void reset(QNetworkReply *reply = nullptr)
    {
        if (m_reply) {
            OSM::discard(m_reply, m_receiver);
        }
        m_reply = reply;
    }

    [[nodiscard]] QNetworkReply *get() const { return m_reply; }
    QNetworkReply *operator->() const { return m_reply; }

private:
    QObject *m_receiver;
    QPointer<QNetworkReply> m_reply; // Also a child of the manager, which may go first at shutdown.
};

}
