#include "network_p.h"

#include <nimbor/addresses_p.h>

#include <QCoreApplication>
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
// The bound's timer among the children of a reply, for discard().
constexpr auto PeriodName = "_nimbor_transfer_period"_L1;

/** Tells the downloads in flight that the bound changed. */
class BoundChanges : public QObject
{
    Q_OBJECT
Q_SIGNALS:
    void changed();
};

BoundChanges &boundChanges()
{
    static BoundChanges changes;
    return changes;
}

struct TransferProgress {
    qint64 received = 0;      ///< Bytes of the body so far, as the reply's progress reports them.
    qint64 atPeriodStart = 0; ///< The same, when the running period began.
    bool hasAnswer = false;   ///< The headers of the final answer have come.
    /** Some of the body came in the running period. Qt reports progress at most every 100 ms, and a chunk after
     * which the server falls silent may never be counted; its readyRead() always comes. */
    bool hasData = false;
    int periods = 0; ///< Periods begun so far.
};

QString givenUpMessage(const QString &host, const TransferProgress &progress, std::chrono::milliseconds bound)
{
    const QString seconds = QString::number(std::chrono::duration<double>(bound).count(), 'g', 3);
    if (!progress.hasAnswer) {
        // Whether any of the headers came is not known, so the text allows both.
        return u"%1 did not answer within %2 s, or answered too slowly; the download was given up"_s.arg(host, seconds);
    }
    if (!progress.hasData) {
        return u"No data came from %1 for %2 s; the download was given up"_s.arg(host, seconds);
    }
    return u"Data came from %1 too slowly, less than 1 KiB in %2 s; the download was given up"_s.arg(host, seconds);
}

/** Counts what arrives in each period of the bound, and aborts @p reply after one with too little. */
void watchTransfer(QNetworkReply *reply)
{
    auto *period = new QTimer(reply);
    period->setObjectName(PeriodName);
    period->setTimerType(Qt::PreciseTimer);
    auto progress = std::make_shared<TransferProgress>();
    // Each period takes the bound as it stands when the period begins, and a new bound begins a new period.
    const auto startPeriod = [period, progress] {
        progress->atPeriodStart = progress->received;
        progress->hasData = false;
        ++progress->periods;
        if (const std::chrono::milliseconds bound = transferTimeout(); bound > bound.zero()) {
            period->start(bound);
        } else {
            period->stop();
        }
    };

    QObject::connect(&boundChanges(), &BoundChanges::changed, period, [period, startPeriod] {
        if (period->isActive()) {
            startPeriod();
        }
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, period,
                     [progress](qint64 received) { progress->received = received; });
    QObject::connect(reply, &QNetworkReply::readyRead, period, [progress] { progress->hasData = true; });
    // The answer begins a period of its own, so that a server may think for most of one and then send.
    QObject::connect(reply, &QNetworkReply::metaDataChanged, period, [progress, startPeriod] {
        if (!std::exchange(progress->hasAnswer, true)) {
            startPeriod();
        }
    });
    QObject::connect(reply, &QNetworkReply::redirected, period, [progress, startPeriod] {
        progress->hasAnswer = false;
        startPeriod();
    });
    // A reply that failed is on its way to finished(), which may come a pass of the event loop later.
    QObject::connect(reply, &QNetworkReply::errorOccurred, period, &QTimer::stop);
    QObject::connect(reply, &QNetworkReply::finished, period, &QTimer::stop);
    QObject::connect(period, &QTimer::timeout, reply, [reply, period, progress, startPeriod] {
        // What Qt's network thread has queued for the reply comes first: the data that would save it, or a failure
        // that an abort would report a second time.
        const int periods = progress->periods;
        QCoreApplication::sendPostedEvents(reply, QEvent::MetaCall);
        if (!period->isActive() || progress->periods != periods) {
            return; // It failed, ended or was discarded meanwhile, or its answer began a new period.
        }
        if (progress->hasAnswer && progress->received - progress->atPeriodStart >= LeastBytesPerPeriod) {
            startPeriod();
            return;
        }
        reply->setProperty(GivenUpProperty,
                           givenUpMessage(reply->url().host(), *progress, period->intervalAsDuration()));
        reply->abort(); // Emits finished(), whose receivers may delete the reply: nothing may follow.
    });
    startPeriod();
}

}

std::chrono::milliseconds transferTimeout()
{
    return currentTransferTimeout;
}

void setTransferTimeout(std::chrono::milliseconds timeout)
{
    currentTransferTimeout = timeout;
    Q_EMIT boundChanges().changed();
}

QNetworkReply *getBounded(QNetworkAccessManager &manager, const QNetworkRequest &request)
{
    QNetworkReply *reply = manager.get(request);
    if (currentTransferTimeout > std::chrono::milliseconds::zero()) {
        watchTransfer(reply);
    }
    return reply;
}

void discard(QNetworkReply *reply, const QObject *owner)
{
    reply->disconnect(owner);
    if (auto *period = reply->findChild<QTimer *>(PeriodName, Qt::FindDirectChildrenOnly)) {
        QObject::disconnect(reply, nullptr, period, nullptr); // Nothing that comes before the deletion restarts it.
        period->stop();
    }
    reply->deleteLater();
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

#include "network.moc"
