// Downloads against a server that resets the connection. Qt reports the reply's error and its finished() in separate
// passes of the event loop; on a slow machine the bound or the owner acts in between.

#include <nimbor/osm/network_p.h>
#include <support/httpserver.h>

#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace OSM;
using namespace TestSupport;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

class NetworkTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // Qt refuses a second error of one reply with a warning, and keeps the first.
        QTest::failOnWarning(QRegularExpression(u".*"_s));
    }

    void theBoundDoesNotGiveUpAFailedReply()
    {
        const auto restore = qScopeGuard([timeout = transferTimeout()] { setTransferTimeout(timeout); });
        setTransferTimeout(200ms);
        HttpServer server([](const HttpRequest &) { return HttpResponse{.resetConnection = true}; });
        QNetworkAccessManager manager;
        const std::unique_ptr<QNetworkReply> reply(getBounded(manager, QNetworkRequest(server.url())));
        // Stands for the slow machine: the bound runs out between the error and the end.
        connect(reply.get(), &QNetworkReply::errorOccurred, this, [&reply] {
            for (QTimer *timer : reply->findChildren<QTimer *>()) {
                if (timer->isActive() && timer->intervalAsDuration() == transferTimeout()) {
                    QVERIFY(QSignalSpy(timer, &QTimer::timeout).wait(60'000));
                }
            }
        });
        QVERIFY(QSignalSpy(reply.get(), &QNetworkReply::finished).wait(60'000));
        QCOMPARE(reply->error(), QNetworkReply::RemoteHostClosedError);
        QCOMPARE(replyErrorString(*reply), u"127.0.0.1: Connection closed"_s);
    }

    // Discarded between its error and its end, and while it runs: neither is a second error, and either request ends.
    void discardingEndsTheRequestQuietly_data()
    {
        QTest::addColumn<HttpResponse>("response");
        QTest::newRow("failed") << HttpResponse{.resetConnection = true};
        QTest::newRow("running") << HttpResponse{.held = true};
    }

    void discardingEndsTheRequestQuietly()
    {
        QFETCH(HttpResponse, response);
        HttpServer server([&response](const HttpRequest &) { return response; });
        QNetworkAccessManager manager;
        QPointer<QNetworkReply> reply = getBounded(manager, QNetworkRequest(server.url()));
        bool hasFinished = false;
        connect(reply.get(), &QNetworkReply::finished, this, [&hasFinished] { hasFinished = true; });
        const auto letGo = [this, &reply] { discard(reply, this); };
        if (response.resetConnection) {
            connect(reply.get(), &QNetworkReply::errorOccurred, this, letGo);
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(server.heldCount(), 1, 60'000);
            letGo();
        }
        QTRY_VERIFY_WITH_TIMEOUT(reply.isNull(), 60'000);
        QVERIFY(!hasFinished);
        QTRY_COMPARE_WITH_TIMEOUT(server.openConnections(), 0, 60'000);
    }
};

QTEST_GUILESS_MAIN(NetworkTest)
#include "networktest.moc"
