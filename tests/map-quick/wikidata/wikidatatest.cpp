/*
 * Runs Wikidata queries against a local HttpServer and checks how claims are read, how long id
 * lists are split into requests, and how a query ends when the server fails. The network tests
 * give a QueryManager the server's URL, execute an EntitiesQuery and wait for its finished signal,
 * which comes on success and failure alike. The server's handler shapes the answers, while its
 * list of requests shows what was really sent.
 */
#include <support/httpserver.h>
#include <support/transferbound.h>

#include <nimbor/map-quick/wikidata/entitiesquery.h>
#include <nimbor/map-quick/wikidata/querymanager.h>
#include <nimbor/osm/network_p.h>

#include <QJsonDocument>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

using namespace Qt::StringLiterals;
using namespace TestSupport;
using namespace Wikidata;
using namespace std::chrono_literals;

namespace {

// The ids are joined by '|', which may arrive percent-encoded, so the value is fully decoded
// before it is split.
QStringList idsOf(const HttpRequest &request)
{
    return QUrlQuery(request.url).queryItemValue("ids", QUrl::FullyDecoded).split('|');
}

// Answers with an empty object for each id asked for: "Q1|Q2" gives {"entities": {"Q1": {}, "Q2":
// {}}}, which is enough for the query to count two items.
HttpResponse entitiesFor(const HttpRequest &request)
{
    QJsonObject entities;
    for (const QString &id : idsOf(request)) {
        entities.insert(id, QJsonObject());
    }
    return {.body = QJsonDocument(QJsonObject{{"entities", entities}}).toJson()};
}

// Counts from Q1, on which the check of the first URL in batches() relies.
std::vector<Q> firstIds(quint64 count)
{
    std::vector<Q> ids;
    for (quint64 i = 1; i <= count; ++i) {
        ids.emplace_back(i);
    }
    return ids;
}

}

class WikidataTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void claims()
    {
        // In P1 the preferred statement displaces the normal one. In P2 the deprecated one is
        // dropped and the preferred one has no value, so the normal Q5 remains.
        const Item item{Q(1), QJsonDocument::fromJson(R"({"claims": {
            "P1": [{"rank": "normal", "mainsnak": {"datavalue": {"type": "string", "value": "a"}}},
                   {"rank": "preferred", "mainsnak": {"datavalue": {"type": "string", "value": "b"}}}],
            "P2": [{"rank": "deprecated", "mainsnak": {"datavalue": {"type": "string", "value": "c"}}},
                   {"rank": "preferred", "mainsnak": {}},
                   {"rank": "normal", "mainsnak": {"datavalue": {"type": "wikibase-entityid", "value": {"id": "Q5"}}}}]
            }})")
                                  .object()};
        QCOMPARE(item.values(1), std::vector<QVariant>{u"b"_s});
        QCOMPARE(item.values(2), std::vector{QVariant::fromValue(Q(5))});
        QVERIFY(!item.value(3).isValid());
        // Only "Q" followed by digits may parse. The last text has twenty digits and exceeds the
        // largest 64-bit number, 18446744073709551615.
        for (const QString text : {"", "Q", "P5", "Q+5", "Q5;Q6", "Q99999999999999999999"}) {
            QVERIFY2(Q::fromString(text).isNull(), qPrintable(text));
        }
    }

    void batches_data()
    {
        // A status of 0 lets the second request be answered like the others.
        QTest::addColumn<int>("secondStatus");
        QTest::addColumn<QList<qsizetype>>("batchSizes");
        QTest::addColumn<int>("itemCount");
        QTest::newRow("all answered") << 0 << QList<qsizetype>{50, 50, 20} << 120;
        // A second answer that is not JSON costs its own 50 items but does not stop the query: 50
        // + 20 = 70.
        QTest::newRow("no JSON") << 200 << QList<qsizetype>{50, 50, 20} << 70;
        // An HTTP error ends the query: the third batch is never requested, and the 50 items of
        // the first stay available.
        QTest::newRow("failure") << 500 << QList<qsizetype>{50, 50} << 50;
    }
    void batches()
    {
        QFETCH(int, secondStatus);
        // The name and version make up the start of the User-Agent header that is compared at the
        // end.
        QCoreApplication::setApplicationName("MyApp");
        QCoreApplication::setApplicationVersion("1.0");
        // Declared before the server, whose handler writes to it, so that it is destroyed after
        // the server.
        QList<qsizetype> sizes;
        const HttpServer server(
            [&](const HttpRequest &request) {
                // The size is recorded before the count is tested, so a count of 2 means that this
                // is the second request.
                sizes.append(idsOf(request).size());
                return sizes.size() == 2 && secondStatus ? HttpResponse{secondStatus, "<html>"} : entitiesFor(request);
            },
            HttpServer::Https);
        QueryManager manager;
        manager.setServer(server.url());
        manager.setUserAgentEmailAddress("me@example.org");
        EntitiesQuery query;
        query.setItems(firstIds(120));
        QSignalSpy partial(&query, &EntitiesQuery::partialResult);
        QSignalSpy finished(&query, &Query::finished);

        manager.execute(&query);
        QVERIFY(finished.wait(60'000));
        QTEST(sizes, "batchSizes");
        QTEST(int(query.takeResult().size()), "itemCount");
        QCOMPARE(query.hasError(), secondStatus == 500);
        // Each batch reports a partial result, even the one without JSON; after the error only the
        // first has done so.
        QCOMPARE(partial.size(), query.hasError() ? 1 : 3);
        QCOMPARE(finished.size(), 1);
        const HttpRequest &first = server.requests().first();
        QVERIFY(first.url.toString().startsWith("/w/api.php?format=json&action=wbgetentities&props=claims&ids=Q1"));
        QCOMPARE(first.headers.value("user-agent"), "MyApp/1.0 (me@example.org)");
    }

    void stalledCrawlingAndResetServersFail_data()
    {
        // The 0.5 s in the warnings is the 500ms that the test below passes to boundFromRequest().
        QTest::addColumn<HttpResponse>("response");
        QTest::addColumn<QString>("warning");
        QTest::newRow("stalled") << HttpResponse{.held = true}
                                 << "127.0.0.1 did not answer within 0.5 s, or answered too slowly; the download was "
                                    "given up";
        // A byte announced and none sent: whether a part of the body would come before the bound is the machine's
        // choice.
        QTest::newRow("stalled midway") << HttpResponse{.body = "x", .stallMidway = true}
                                        << "No data came from 127.0.0.1 for 0.5 s; the download was given up";
        QTest::newRow("trickled headers") << HttpResponse{.trickle = HttpResponse::TrickledHeaders}
                                          << "127.0.0.1 did not answer within 0.5 s, or answered too slowly; the "
                                             "download was given up";
        QTest::newRow("trickled body") << HttpResponse{.body = "{\"entities\": ", .trickle = HttpResponse::TrickledBody}
                                       << "Data came from 127.0.0.1 too slowly, less than 1 KiB in 0.5 s; the "
                                          "download was given up";
        QTest::newRow("reset") << HttpResponse{.resetConnection = true} << "127.0.0.1: Connection closed";
    }

    /** And the next query to a server in order succeeds. */
    void stalledCrawlingAndResetServersFail()
    {
        QFETCH(HttpResponse, response);
        QFETCH(QString, warning);
        const std::chrono::milliseconds defaultBound = OSM::transferTimeout();
        // A failed check returns from the test at once, so a guard puts the bound back for the
        // tests that follow.
        const auto restore = qScopeGuard([defaultBound] { OSM::setTransferTimeout(defaultBound); });
        // Only where the bound ends the query, and only once it has reached the server.
        const HttpServer::Handler answer = [&response](const HttpRequest &) { return response; };
        HttpServer server(response.resetConnection ? answer : boundFromRequest(500ms, answer));
        QueryManager manager;
        manager.setServer(server.url());
        manager.setUserAgentEmailAddress("me@example.org");
        EntitiesQuery query;
        query.setItems(firstIds(1));
        // Registered before the query starts, and anchored at both ends so that the whole message
        // must match. The test also fails if the message never comes.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u'^' + warning + u'$'));
        manager.execute(&query);
        // The spy exists only after execute() has returned, so finished must be emitted later,
        // from the event loop.
        QVERIFY(QSignalSpy(&query, &Query::finished).wait(60'000));
        QVERIFY(query.hasError());

        // The short bound must not cut off the next query, which uses the same manager and server
        // to show that the failure left both usable.
        OSM::setTransferTimeout(defaultBound);
        server.setHandler(entitiesFor);
        EntitiesQuery next;
        next.setItems(firstIds(1));
        manager.execute(&next);
        QVERIFY(QSignalSpy(&next, &Query::finished).wait(60'000));
        QVERIFY(!next.hasError());
        QCOMPARE(next.takeResult().size(), 1u);
    }

    void failsWithoutContact()
    {
        const HttpServer server(entitiesFor);
        QueryManager manager;
        manager.setServer(server.url());
        EntitiesQuery query;
        QTest::ignoreMessage(QtCriticalMsg, "User-Agent email address not set!");
        // No email address was set, so the query is refused locally. Even then finished has to
        // come after execute() returns, or the wait below would miss it.
        manager.execute(&query);
        QVERIFY(QSignalSpy(&query, &Query::finished).wait(60'000));
        QVERIFY(query.hasError());
        QVERIFY(server.requests().isEmpty());
    }
};

QTEST_GUILESS_MAIN(WikidataTest)
#include "wikidatatest.moc"
