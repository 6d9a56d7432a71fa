#include "network_p.h"

#include <nimbor/addresses_p.h>

#include <QTimer>

#include <memory>

using namespace Qt::StringLiterals;

namespace OSM {

namespace {

std::chrono::milliseconds currentTransferTimeout = std::chrono::seconds(Nimbor::Addresses::transferTimeoutSeconds);

// Far less than any real connection carries; a server that sends less is trickling, on purpose or not.
constexpr qint64 LeastBytesPerPeriod = 1024;
// Why the bound gave a reply up, for replyErrorString().
constexpr auto GivenUpProperty = "_nimbor_given_up";

struct TransferProgress {
    qint64 received = 0;      ///< Bytes of the body so far.
    qint64 atPeriodStart = 0; ///< The same, when the running period began.
    bool hasAnswer = false;   ///< The headers of the final answer have come.
};

QString givenUpMessage(const QString &host, bool hasAnswer, qint64 received, std::chrono::milliseconds bound)
{
    const QString seconds = QString::number(std::chrono::duration<double>(bound).count(), 'g', 3);
    if (!hasAnswer) {
        // Whether any of the headers came is not known, so the text allows both.
        return u"%1 did not answer within %2 s, or answered too slowly; the download was given up"_s.arg(host, seconds);
    }
    if (received == 0) {
        return u"No data came from %1 for %2 s; the download was given up"_s.arg(host, seconds);
    }
    return u"Data came from %1 too slowly, less than 1 KiB in %2 s; the download was given up"_s.arg(host, seconds);
}

/** Counts what arrives in each period of @p bound, and aborts @p reply after one with too little. */
void watchTransfer(QNetworkReply *reply, std::chrono::milliseconds bound)
{
    auto *period = new QTimer(reply);
    period->setTimerType(Qt::PreciseTimer);
    period->setInterval(bound);
    auto progress = std::make_shared<TransferProgress>();

    QObject::connect(reply, &QNetworkReply::downloadProgress, period,
                     [progress](qint64 received) { progress->received = received; });
    // The answer begins a period of its own, so that a server may think for most of one and then send.
    QObject::connect(reply, &QNetworkReply::metaDataChanged, period, [period, progress] {
        if (!std::exchange(progress->hasAnswer, true)) {
            progress->atPeriodStart = progress->received;
            period->start();
        }
    });
    QObject::connect(reply, &QNetworkReply::redirected, period, [period, progress] {
        progress->hasAnswer = false;
        period->start();
    });
    // A reply that failed is on its way to finished(), which may come a pass of the event loop later.
    QObject::connect(reply, &QNetworkReply::errorOccurred, period, &QTimer::stop);
    QObject::connect(reply, &QNetworkReply::finished, period, &QTimer::stop);
    QObject::connect(period, &QTimer::timeout, reply, [reply, progress, bound] {
        const qint64 received = progress->received - std::exchange(progress->atPeriodStart, progress->received);
        if (progress->hasAnswer && received >= LeastBytesPerPeriod) {
            return;
        }
        reply->setProperty(GivenUpProperty, givenUpMessage(reply->url().host(), progress->hasAnswer, received, bound));
        reply->abort(); // Emits finished(), whose receivers may delete the reply: nothing may follow.
    });
    period->start();
}

}

std::chrono::milliseconds transferTimeout()
{
    return currentTransferTimeout;
}

void setTransferTimeout(std::chrono::milliseconds timeout)
{
    currentTransferTimeout = timeout;
}

QNetworkReply *getBounded(QNetworkAccessManager &manager, const QNetworkRequest &request)
{
    QNetworkReply *reply = manager.get(request);
    if (currentTransferTimeout > std::chrono::milliseconds::zero()) {
        watchTransfer(reply, currentTransferTimeout);
    }
    return reply;
}

QString replyErrorString(const QNetworkReply &reply)
{
    if (const QVariant givenUp = reply.property(GivenUpProperty); givenUp.isValid()) {
        return givenUp.toString();
    }
    // Qt names the host in errors of HTTP, but not in those of the connection, such as "Connection refused".
    const QString host = reply.url().host();
    const QString reason = reply.errorString();
    return reason.contains(host) ? reason : u"%1: %2"_s.arg(host, reason);
}

}
