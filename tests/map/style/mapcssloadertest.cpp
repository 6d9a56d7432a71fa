/*
 * Drives MapCSSLoader through name resolution, HTTPS downloads, caching and failures, with an
 * HttpServer in the test process playing the remote side. Nearly every download goes through
 * loadWithReason(), which turns the outcome into one string; load() shortens that string where the
 * reason does not matter. The server's request count and the files at MapCSSLoader::toLocalFile()
 * show what was fetched and what was kept. The cache, the working directory, the palette and the
 * transfer timeout outlive a single load, so tests use separate URLs or put the old values back
 * where a later step depends on them.
 */
#include <support/httpserver.h>
#include <support/mapcsshelpers.h>
#include <support/testfiles.h>
#include <support/transferbound.h>

#include <nimbor/map/loader/networkaccess.h>
#include <nimbor/map/style/mapcssloader.h>
#include <nimbor/osm/network_p.h>

#include <QDir>
#include <QGuiApplication>
#include <QPalette>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace NimborIndoorMap;
using namespace TestSupport;
using namespace std::chrono_literals;

namespace {

/** The rules that a load gives, or "error: " and why it did not give any. */
QString loadWithReason(const QUrl &url)
{
    MapCSSLoader loader(url, defaultNetworkAccessManagerFactory);
    // The spy has to exist before start(), because a load that needs no network may finish inside
    // that call.
    QSignalSpy finished(&loader, &MapCSSLoader::finished);
    loader.start();
    // Waits only if nothing has come yet: wait() looks for a further signal, so after an early
    // finish it would sit out the whole minute.
    if (finished.isEmpty()) {
        finished.wait(60000);
    }
    // Gives a second, queued finished() the chance to arrive, so that the count below catches a
    // loader that reports twice.
    QCoreApplication::processEvents();
    if (finished.size() != 1) {
        return "did not finish once";
    }
    // An error without a message falls through to the text of the style, so a test that expects
    // "error" fails if the loader cannot say what went wrong.
    if (loader.hasError() && !loader.errorMessage().isEmpty()) {
        return "error: " + loader.errorMessage();
    }
    // simplified() folds line breaks and indentation into single spaces, which is why the expected
    // texts read like "way { } node { }".
    return QString::fromUtf8(toText(loader.takeStyle()).simplified());
}

// For tests that care only whether a load failed: any reason is cut down to the bare word "error",
// and the rules pass through unchanged.
QString load(const QUrl &url)
{
    const QString result = loadWithReason(url);
    return result.startsWith("error: ") ? "error" : result;
}

// Makes a cached sheet look as if it had been stored that many hours ago; 48 hours move its
// modification time back by 172800 seconds.
void setAge(const QUrl &url, int hours)
{
    QFile file(MapCSSLoader::toLocalFile(url));
    // setFileTime() needs an open file, and Append opens it without emptying the sheet that a
    // later load is to read.
    QVERIFY(file.open(QIODevice::Append));
    QVERIFY(file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-3600 * hours), QFile::FileModificationTime));
}

}

class MapCSSLoaderTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void resolvesNames()
    {
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)
                               + "/org.zarvo.nimborindoormap/assets/css/";
        QVERIFY(QDir().mkpath(folder));
        writeFile(folder + "ombrel-dark.mapcss", "node {}");
        // "default" picks its sheet by the palette, so a dark one is set first to make the choice
        // ombrel-dark on every desktop.
        QGuiApplication::setPalette(QPalette(Qt::black));
        QCOMPARE(MapCSSLoader::resolve("default"), QUrl::fromLocalFile(folder + "ombrel-dark.mapcss"));
        // No file of this name was written to the folder, so the name leads to the sheet compiled
        // into the resources.
        QCOMPARE(MapCSSLoader::resolve("input-filter"),
                 QUrl("qrc:/org.zarvo.nimborindoormap/assets/css/input-filter.mapcss"));
        QCOMPARE(MapCSSLoader::resolve("http://localhost/a.mapcss"), QUrl());
        QCOMPARE(MapCSSLoader::resolve("unknown"), QUrl());
    }

    void refusedAndMissingNamesSayWhy()
    {
        QTemporaryDir directory;
        writeFile(directory.filePath("sub/own.mapcss"), "area {}");
        const QString previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(directory.path()));
        // The working directory belongs to the whole process, so it is put back even if a check
        // returns early. Being declared after the temporary directory, the guard also runs first,
        // and the process has left the directory before it is deleted.
        const auto restore = qScopeGuard([&previous] { QDir::setCurrent(previous); });

        QString refusal;
        QCOMPARE(MapCSSLoader::resolve("sub/own.mapcss", {}, &refusal),
                 QUrl::fromLocalFile(directory.filePath("sub/own.mapcss")));
        QCOMPARE(refusal, "");
        QCOMPARE(MapCSSLoader::resolve("sub/missing.mapcss", {}, &refusal), QUrl());
        QCOMPARE(refusal, "No stylesheet sub/missing.mapcss, neither in the working directory " + QDir::currentPath()
                              + " nor among the installed ones");
        QCOMPARE(MapCSSLoader::resolve("http://localhost/a.mapcss", {}, &refusal), QUrl());
        QCOMPARE(refusal,
                 "Not loading the stylesheet http://localhost/a.mapcss: http can be altered on its way, use https");

        // The URL is empty, as after a refused resolve(). The refusal handed over is then the
        // error, and it is there as soon as start() returns, without any wait.
        MapCSSLoader loader({}, defaultNetworkAccessManagerFactory);
        loader.setRefusal(refusal);
        loader.start();
        QVERIFY(loader.hasError());
        QCOMPARE(loader.errorMessage(), refusal);
    }

    void downloadedSheetsImportOnlyRemoteAndBuiltInOnes()
    {
        QTemporaryDir directory;
        const QString secret = directory.filePath("secret");
        writeFile(secret, "root:x:0:0:root:/root:/bin/sh");
        QByteArray sheet;
        // The handler holds the sheet by reference, so each assignment below changes what the
        // server sends next.
        HttpServer server([&sheet](const HttpRequest &) { return HttpResponse{.body = sheet}; }, HttpServer::Https);

        // The same local file written as a plain path and as a file URL: both have to be refused,
        // and both are reported in the URL form.
        for (const QString &local : {secret, QUrl::fromLocalFile(secret).toString()}) {
            sheet = "@import url('" + local.toUtf8() + "'); node {}";
            // A path of its own for each spelling keeps one load from meeting anything cached by
            // the other.
            const QUrl url = server.url("/" + QString::number(qHash(local)) + ".mapcss");
            const QString result = loadWithReason(url);
            QVERIFY2(result.startsWith("error: the downloaded stylesheet " + url.toString()
                                       + " may import only https and built-in stylesheets, not file://" + secret),
                     qPrintable(result));
            // The message may name the file but must show nothing of its content, which begins
            // with "root".
            QVERIFY(!result.contains("root"));
            QVERIFY(!QFile::exists(MapCSSLoader::toLocalFile(url)));
        }
        sheet = "@import url('input-filter'); node {}";
        QVERIFY(!load(server.url("/builtin.mapcss")).startsWith("error"));
    }

    void downloadsImportsAndCachesThemForADay()
    {
        HttpServer server(
            [](const HttpRequest &request) {
                return HttpResponse{.body = request.url.path() == "/css/b.mapcss" ? "way {}"
                                                                                  : "@import url('b.mapcss'); node {}"};
            },
            HttpServer::Https);
        // The import is relative, so b.mapcss has to be looked up next to a.mapcss, under /css/.
        // Its rule comes out first because the import stands before node {}.
        const QUrl url = server.url("/css/a.mapcss");
        QCOMPARE(load(url), "way { } node { }");
        QCOMPARE(load(url), "way { } node { }");
        // The first load asks for both sheets and the second for none, which leaves the count at
        // 2.
        QCOMPARE(server.requests().size(), 2);

        // At one hour old, a.mapcss survives expire(), while b.mapcss at 48 hours does not. The
        // third load therefore fetches one sheet, and the count goes from 2 to 3.
        setAge(url, 1);
        setAge(server.url("/css/b.mapcss"), 48);
        MapCSSLoader::expire();
        QCOMPARE(load(url), "way { } node { }");
        QCOMPARE(server.requests().size(), 3);
    }

    void keepsNothingOfAFailedDownload_data()
    {
        QTest::addColumn<HttpResponse>("response");
        QTest::addColumn<QString>("error");
        QTest::newRow("not found") << HttpResponse{.status = 404} << "error: Error transferring";
        // A beginning of this body such as "node {}" is a valid sheet by itself, so only the
        // closed connection tells that something is lacking.
        QTest::newRow("cut") << HttpResponse{.body = "node {} way {}  ", .cutMidway = true}
                             << "error: 127.0.0.1: Connection closed";
        QTest::newRow("reset") << HttpResponse{.resetConnection = true} << "error: 127.0.0.1: Connection closed";
        QTest::newRow("stalled") << HttpResponse{.held = true}
                                 << "error: 127.0.0.1 did not answer within 0.5 s, or answered too slowly";
        // A byte announced and none sent: whether a part of the body would come before the bound is the machine's
        // choice.
        QTest::newRow("stalled midway") << HttpResponse{.body = "x", .stallMidway = true}
                                        << "error: No data came from 127.0.0.1 for 0.5 s";
        QTest::newRow("trickled headers") << HttpResponse{.trickle = HttpResponse::TrickledHeaders}
                                          << "error: 127.0.0.1 did not answer within 0.5 s, or answered too slowly";
        QTest::newRow("trickled body") << HttpResponse{.body = "node {} ", .trickle = HttpResponse::TrickledBody}
                                       << "error: Data came from 127.0.0.1 too slowly, less than 1 KiB in 0.5 s";
        // The transfer itself succeeds here and the parser is what fails, so a sheet may stay in
        // the cache only once it has been parsed.
        QTest::newRow("login page") << HttpResponse{.body = "<html><body>Log in first</body></html>"}
                                    << "error: syntax error";
    }

    /** And the next load of the sheet, from a server in order, succeeds. */
    void keepsNothingOfAFailedDownload()
    {
        QFETCH(HttpResponse, response);
        QFETCH(QString, error);
        const std::chrono::milliseconds defaultBound = OSM::transferTimeout();
        const auto restore = qScopeGuard([defaultBound] { OSM::setTransferTimeout(defaultBound); });
        // Only where the bound ends the download, and only once it has reached the server: a handshake under
        // emulation can take longer.
        const bool isBounded = response.held || response.stallMidway || response.trickle != HttpResponse::WholeAtOnce;
        const HttpServer::Handler answer = [&response](const HttpRequest &) { return response; };
        HttpServer server(isBounded ? boundFromRequest(500ms, answer) : answer, HttpServer::Https);
        const QString result = loadWithReason(server.url("/failing"));
        // The expected text is a pattern for the beginning of the message, so whatever follows it,
        // such as a URL, need not be listed.
        QVERIFY2(result.contains(QRegularExpression(u'^' + error)), qPrintable(result));
        QVERIFY(!QFile::exists(MapCSSLoader::toLocalFile(server.url("/failing"))));

        // Lifts the short bound right away instead of at the end of the test, or the good download
        // below would have only half a second too.
        OSM::setTransferTimeout(defaultBound);
        // Same URL as before: had anything of the failed answer been kept, the load would read
        // that instead of this body.
        server.setHandler([](const HttpRequest &) { return HttpResponse{.body = "node {}"}; });
        QCOMPARE(load(server.url("/failing")), "node { }");
    }

    void failsWhenTheCacheCannotBeWritten()
    {
        HttpServer server({}, HttpServer::Https);
        const QUrl url = server.url("/blocked");
        // Set after construction because the handler needs the URL, which only the running server
        // can give.
        server.setHandler([&url](const HttpRequest &) {
            // A directory now stands where the cached file should go. It is made while answering,
            // when the loader has already found no cached copy and sent its request.
            QDir().mkpath(MapCSSLoader::toLocalFile(url));
            return HttpResponse{.body = "node {}"};
        });
        QCOMPARE(load(url), "error");
    }
};

QTEST_MAIN(MapCSSLoaderTest)
#include "mapcssloadertest.moc"
