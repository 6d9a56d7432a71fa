/*
 * Runs the Overpass query manager against a local HTTP server whose handler decides each answer. A
 * Query is handed to execute(), the manager cuts its box into tiles and requests them from its
 * interpreters, and finished() reports the end, after which the error, the merged nodes and the
 * requests that the server recorded are compared. Most tests build on Interpreters, which bundles
 * server and manager, and on its run(), which also checks how the end is signalled. The transfer
 * timeout is global, so tests that change it restore it on leaving.
 */
#include <nimbor/osm/network_p.h>
#include <nimbor/osm/overpass/overpassquery.h>
#include <nimbor/osm/overpass/overpassquerymanager.h>
#include <support/httpserver.h>
#include <support/transferbound.h>

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

using namespace OSM;
using namespace TestSupport;
using namespace std::chrono_literals;

namespace {

const HttpResponse Timeout{.body = "<osm><remark>runtime error: Query Timed Out after 1 seconds.</remark></osm>"};

/** Two interpreters on one server, which by default answers each request with one new node. */
struct Interpreters {
    // Relies on the server being declared before the manager: it is constructed first, so that its
    // addresses exist here, and destroyed last.
    explicit Interpreters(std::chrono::milliseconds cooldown = 1ms)
        : manager({server.url("/first"), server.url("/second")}, cooldown)
    {
    }

    // The id is the number of requests so far, the current one included. Nodes of different tiles
    // thus stay distinct when they are merged, and their count tells how many answers arrived.
    HttpResponse newNode() const
    {
        return {.body = "<osm><node id='" + QByteArray::number(server.requests().size()) + "'/></osm>"};
    }

    /** The texts that reached the server, sorted. */
    QStringList queries() const
    {
        // Sorted because two interpreters work side by side and the order of arrival is not fixed.
        QStringList texts;
        for (const HttpRequest &request : server.requests()) {
            // In a form a plus stands for a space, which QUrlQuery does not undo. It is replaced
            // while the text is still encoded, since a real plus is then %2B and stays untouched.
            QString form = request.url.query(QUrl::FullyEncoded);
            texts.append(QUrlQuery(form.replace('+', ' ')).queryItemValue("data", QUrl::FullyDecoded));
        }
        texts.sort();
        return texts;
    }

    /** Whether the query ends, later than the call and with a single signal. */
    bool run(OverpassQuery &query)
    {
        QSignalSpy finished(&query, &OverpassQuery::finished);
        manager.execute(&query);
        // A signal already there when execute() returns counts as a failure, since callers may
        // connect only after the call.
        const bool hasEnded = finished.isEmpty() && finished.wait(30'000);
        // Gives a second signal, if one is queued, the chance to arrive and be counted.
        QCoreApplication::processEvents();
        return hasEnded && finished.size() == 1;
    }

    HttpServer server{[this](const HttpRequest &) { return newNode(); }};
    OverpassQueryManager manager;
};

// A query with a text of its own. The default tile size covers the whole world, so the default box
// goes out as a single request.
struct Query : OverpassQuery {
    explicit Query(const QRectF &box = {0, 0, 2, 2}, QSizeF tileSize = {360, 180})
    {
        // The disk cache outlives a test function, and ports get reused.
        static int count = 0;
        // The running number makes each text new, so that no answer cached for an earlier query
        // can stand in for a request.
        setQuery("{{bbox}};" + QString::number(++count));
        setBoundingBox(box);
        setTileSize(tileSize);
    }
};

// Cuts the running number off the texts and leaves the boxes, as "0,0,2,2;7" becomes "0,0,2,2".
QStringList boxesOf(QStringList queries)
{
    return queries.replaceInStrings(QRegularExpression(";.*"), "");
}

}

class OverpassTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The box is 10 degrees wide and 4 high. With tiles of 3 degrees it is divided into three
    // equal columns of 3.33333 and one row of 4, so a tile may come out larger than asked for.
    // Each placeholder in the text is replaced, in the order south, west, north, east.
    void sendsOneRequestForEachTile()
    {
        Interpreters interpreters;
        Query query({0, 50, 10, 4}, {3, 3});
        // These characters have a meaning in URLs or forms and must reach the server unchanged.
        query.setQuery("{{bbox}} [a~'+&%20#'] {{bbox}}");
        QVERIFY(interpreters.run(query));
        QCOMPARE(query.error(), OverpassQuery::NoError);
        QCOMPARE(interpreters.queries(), QStringList({"50,0,54,3.33333 [a~'+&%20#'] 50,0,54,3.33333",
                                                      "50,3.33333,54,6.66667 [a~'+&%20#'] 50,3.33333,54,6.66667",
                                                      "50,6.66667,54,10 [a~'+&%20#'] 50,6.66667,54,10"}));
        QCOMPARE(query.takeResult().nodes.size(), 3u);
    }

    void answersFromTheCacheWhileCoolingDown()
    {
        // The first interpreter misses the cache and rests; the second fetches and rests too.
        Interpreters interpreters(1h);
        Query query;
        QVERIFY(interpreters.run(query));
        QCOMPARE(interpreters.server.requests().first().url.path(), "/second");

        // A second manager that knows only the interpreter whose answer is in the cache. Its
        // cooldown outlasts the waits below, so the second round can only succeed if a cached
        // answer does not start a rest.
        OverpassQueryManager manager({interpreters.server.url("/second")}, 1h);
        for (int round = 0; round < 2; ++round) {
            Query repeated;
            // The constructor has numbered this query anew; only the same text finds the cached
            // answer.
            repeated.setQuery(query.query());
            manager.execute(&repeated);
            QVERIFY(QSignalSpy(&repeated, &OverpassQuery::finished).wait(60'000));
            QCOMPARE(repeated.result().nodes.size(), 1u);
        }
        // Still the one request of the first query: both rounds were served without the network.
        QCOMPARE(interpreters.server.requests().size(), 1);
    }

    // Requests 1 and 2 are refused and the third is answered. Each refusal doubles the cooldown,
    // from 10 ms to 20 and then 40, and the query ends without an error.
    void backsOffWhenRateLimited()
    {
        HttpServer server([&server](const HttpRequest &) {
            return server.requests().size() < 3 ? HttpResponse{.status = 429}
                                                : HttpResponse{.body = "<osm><node/></osm>"};
        });
        OverpassQueryManager manager({server.url()}, 10ms);
        Query query;
        QTest::ignoreMessage(QtDebugMsg, "rate limit error, increasing cooldown time to 0.02 seconds");
        QTest::ignoreMessage(QtDebugMsg, "rate limit error, increasing cooldown time to 0.04 seconds");
        manager.execute(&query);
        QVERIFY(QSignalSpy(&query, &OverpassQuery::finished).wait(60'000));
        QCOMPARE(query.error(), OverpassQuery::NoError);
        QCOMPARE(query.result().nodes.size(), 1u);
    }

    // Only the first request, for the whole box of 2 by 2 degrees, times out. It is replaced by
    // its four quarters, whose answers make up the result, so five boxes reach the server but four
    // nodes come back.
    void splitsTilesThatTimeOut()
    {
        Interpreters interpreters;
        interpreters.server.setHandler([&](const HttpRequest &) {
            return interpreters.server.requests().size() == 1 ? Timeout : interpreters.newNode();
        });
        Query query;
        QVERIFY(interpreters.run(query));
        QCOMPARE(query.error(), OverpassQuery::NoError);
        QCOMPARE(boxesOf(interpreters.queries()), QStringList({"0,0,1,1", "0,0,2,2", "0,1,1,2", "1,0,2,1", "1,1,2,2"}));
        QCOMPARE(query.result().nodes.size(), 4u);
    }

    // Each row is an answer given to every request of the query, with the error that the query
    // must end with.
    void givesUp_data()
    {
        QTest::addColumn<HttpResponse>("response");
        QTest::addColumn<OverpassQuery::Error>("error");

        // The tiles of givesUp() are not split any further, so here a timeout is final.
        QTest::newRow("timeout at the minimum size") << Timeout << OverpassQuery::QueryTimeout;
        QTest::newRow("bad query") << HttpResponse{.body = "<osm><remark>parse error</remark></osm>"}
                                   << OverpassQuery::QueryError;
        // The transfer itself succeeds with a page that is no map data, so this counts as an error
        // of the query and not of the network.
        QTest::newRow("page in place of data")
            << HttpResponse{.body = "<html><body>Please log in.</body></html>"} << OverpassQuery::QueryError;
        QTest::newRow("not found") << HttpResponse{.status = 404} << OverpassQuery::NetworkFailure;
        // What arrives before the cut must not pass for a complete, empty answer.
        QTest::newRow("connection cut") << HttpResponse{.body = "<osm></osm>", .cutMidway = true}
                                        << OverpassQuery::NetworkFailure;
        QTest::newRow("reset") << HttpResponse{.resetConnection = true} << OverpassQuery::NetworkFailure;
        QTest::newRow("stalled") << HttpResponse{.held = true} << OverpassQuery::NetworkFailure;
        // A byte announced and none sent: whether a part of the body would come before the bound is the machine's
        // choice.
        QTest::newRow("stalled midway") << HttpResponse{.body = "x", .stallMidway = true}
                                        << OverpassQuery::NetworkFailure;
        QTest::newRow("trickled headers")
            << HttpResponse{.trickle = HttpResponse::TrickledHeaders} << OverpassQuery::NetworkFailure;
        QTest::newRow("trickled body") << HttpResponse{.body = "<osm> ", .trickle = HttpResponse::TrickledBody}
                                       << OverpassQuery::NetworkFailure;
    }

    void givesUp()
    {
        QFETCH(HttpResponse, response);
        const std::chrono::milliseconds defaultBound = transferTimeout();
        // The bound is global: without this, a check that fails halfway would leave the short one
        // to the tests that follow.
        const auto restore = qScopeGuard([defaultBound] { setTransferTimeout(defaultBound); });
        // The bound's message shows that the bound ended the request, and not the default one.
        const bool isBounded = response.held || response.stallMidway || response.trickle != HttpResponse::WholeAtOnce;
        if (isBounded) {
            // The message tells three cases apart: a body that comes too slowly, a body that
            // stops, and an answer that does not begin in time. The last covers both held requests
            // and trickled headers.
            const char *reason = response.trickle == HttpResponse::TrickledBody
                                     ? "Data came from 127.0.0.1 too slowly, less than 1 KiB in 0.5 s"
                                 : response.stallMidway
                                     ? "No data came from 127.0.0.1 for 0.5 s"
                                     : "127.0.0.1 did not answer within 0.5 s, or answered too slowly";
            QTest::ignoreMessage(QtDebugMsg,
                                 QRegularExpression(QString::fromLatin1(reason) + "; the download was given up"));
        }
        Interpreters interpreters;
        // Only where the bound ends the request, and only once it has reached the server.
        interpreters.server.setHandler(isBounded
                                           ? boundFromRequest(500ms, [&](const HttpRequest &) { return response; })
                                           : HttpServer::Handler([&](const HttpRequest &) { return response; }));
        // 20 tiles of one degree each.
        Query query({0, 0, 20, 1}, {1, 1});
        QVERIFY(interpreters.run(query));
        QTEST(query.error(), "error");
        // Far fewer requests than tiles: the first failure ends the query, and the remaining tiles
        // are not requested.
        QCOMPARE_LT(interpreters.server.requests().size(), 10);

        // The manager goes on with the next query.
        setTransferTimeout(defaultBound);
        interpreters.server.setHandler([&](const HttpRequest &) { return interpreters.newNode(); });
        Query next({0, 0, 1, 1});
        QVERIFY(interpreters.run(next));
        QCOMPARE(next.error(), OverpassQuery::NoError);
    }

    /** The answer still to come on the other interpreter is not waited for: its connection is closed at once. */
    void abortsRequestsInFlightAfterAFailure()
    {
        // A bound far beyond the wait, which must not come into it.
        const auto restore = qScopeGuard([timeout = transferTimeout()] { setTransferTimeout(timeout); });
        setTransferTimeout(600s);
        Interpreters interpreters;
        // The first request is held open and the second fails at once, so one answer is still
        // outstanding when the query fails.
        interpreters.server.setHandler([&](const HttpRequest &) {
            return interpreters.server.requests().size() == 1 ? HttpResponse{.body = "<osm><node/></osm>", .held = true}
                                                              : HttpResponse{.status = 500};
        });
        Query query({0, 0, 2, 1}, {1, 1});
        // Leaves room to split the tiles, so that the count of requests below also shows that a
        // status of 500 leads neither to a split nor to a retry.
        query.setMinimumTileSize({0.1, 0.1});
        QVERIFY(interpreters.run(query));
        QCOMPARE(query.error(), OverpassQuery::NetworkFailure);
        QTRY_COMPARE_WITH_TIMEOUT(interpreters.server.openConnections(), 0, 60'000);
        QCOMPARE(interpreters.server.requests().size(), 2);
    }

    void abortsTheRequestsOfADeletedQuery()
    {
        Interpreters interpreters;
        interpreters.server.setHandler([](const HttpRequest &) { return HttpResponse{.held = true}; });
        auto query = std::make_unique<Query>(QRectF(0, 0, 2, 1), QSizeF(1, 1));
        interpreters.manager.execute(query.get());
        // Both tiles must be in flight before the query goes, or there would be nothing to abort.
        QTRY_COMPARE_WITH_TIMEOUT(interpreters.server.heldCount(), 2, 60'000);
        query.reset();
        QTRY_COMPARE_WITH_TIMEOUT(interpreters.server.openConnections(), 0, 60'000);
    }

    // The server calls its error answer fresh for an hour. With a single interpreter the retry
    // asks for the same address, so it would get the old error back if that had stayed in the
    // cache.
    void retriesAnErrorOnTheNetwork()
    {
        HttpServer server([&server](const HttpRequest &) {
            if (server.requests().size() == 1) {
                // Fresh for an hour, as a server may well say of an error too.
                const QString now =
                    QLocale::c().toString(QDateTime::currentDateTimeUtc(), "ddd, dd MMM yyyy hh:mm:ss 'GMT'");
                return HttpResponse{.body = "<osm><remark>runtime error: out of memory</remark></osm>",
                                    .headers = {{"Cache-Control", "max-age=3600"}, {"Date", now.toLatin1()}}};
            }
            return HttpResponse{.body = "<osm><node id='1'/></osm>"};
        });
        OverpassQueryManager manager({server.url("/only")}, 1ms);
        Query failing;
        manager.execute(&failing);
        QVERIFY(QSignalSpy(&failing, &OverpassQuery::finished).wait(60'000));
        QCOMPARE(failing.error(), OverpassQuery::QueryError);

        Query retry;
        // The same text, and so the same address, as the failing query.
        retry.setQuery(failing.query());
        manager.execute(&retry);
        QVERIFY(QSignalSpy(&retry, &OverpassQuery::finished).wait(60'000));
        QCOMPARE(retry.error(), OverpassQuery::NoError);
        QCOMPARE(retry.result().nodes.size(), 1u);
        QCOMPARE(server.requests().size(), 2);
    }

    /** A page that a proxy or a login portal sends in place of the answer is no empty area, and the server is named. */
    void namesTheServerOfAPageInPlaceOfData()
    {
        HttpServer server([](const HttpRequest &) { return HttpResponse{.body = "<!DOCTYPE html>\n<html></html>"}; });
        OverpassQueryManager manager({server.url("/only")}, 1ms);
        // The root element stands at the start of the second line, after the document type, hence
        // 2:1. The address is escaped because its dots would match any character.
        const QString error = QRegularExpression::escape(server.url("/only").toDisplayString())
                              + ":2:1: not an OSM document: its root element is <html>";
        // The anchors make sure that the message begins with the plain address of the interpreter,
        // without the text of the query.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^" + error + "$"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Query error: \"" + error + "\"$"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Request:"));
        Query query;
        manager.execute(&query);
        QVERIFY(QSignalSpy(&query, &OverpassQuery::finished).wait(60'000));
        QCOMPARE(query.error(), OverpassQuery::QueryError);
        QVERIFY(query.result().nodes.empty());
    }

    void refusesInvalidQueries()
    {
        Interpreters interpreters;
        // In turn: a text emptied below, a box without width, a width that is no number, tiles
        // without width, and tiles so small that one square degree would need about 1e18 of them.
        Query queries[] = {Query(), Query({0, 0, 0, 1}), Query({0, 0, NAN, 1}), Query({0, 0, 1, 1}, {0, 1}),
                           Query({0, 0, 1, 1}, {1e-9, 1e-9})};
        queries[0].setQuery({});
        for (Query &query : queries) {
            // Refusal takes the same path as any other end: a single signal, after the call has
            // returned.
            QVERIFY(interpreters.run(query));
            QCOMPARE(query.error(), OverpassQuery::QueryError);
        }
        QVERIFY(interpreters.server.requests().isEmpty());
    }

    void dropsADestroyedQuery()
    {
        Interpreters interpreters;
        // The temporary pointer deletes the query at the end of this statement, before the event
        // loop can run and send anything.
        interpreters.manager.execute(std::make_unique<Query>(QRectF(0, 0, 5, 1), QSizeF(1, 1)).get());
        Query next;
        QVERIFY(interpreters.run(next));
        // Only the default box of the next query arrives; a tile of the destroyed one would show
        // up as a box one degree wide.
        QCOMPARE(boxesOf(interpreters.queries()), QStringList{"0,0,2,2"});
    }
};

QTEST_GUILESS_MAIN(OverpassTest)
#include "overpasstest.moc"
