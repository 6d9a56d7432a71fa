/*
 * Tests TileCache and MapLoader against a local HTTP server that picks its answer by the row in
 * the requested tile name, so a test chooses success, failure or a stall through its tile
 * coordinates. The modification time of a tile's file is its expiry, which the helpers set and
 * read. init() selects the default cache and the shared server before each test; a test that needs
 * others overrides the environment variables before it makes its cache or loader. For the sharing
 * test this executable starts itself again as a child, which loads one area and prints the
 * outcome.
 */
#include <support/httpserver.h>
#include <support/osmfixtures.h>
#include <support/testfiles.h>
#include <support/transferbound.h>

#include <nimbor/map/loader/maploader.h>
#include <nimbor/map/loader/tilecache_p.h>
#include <nimbor/osm/io/io.h>
#include <nimbor/osm/network_p.h>

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QSignalSpy>
#include <QSslConfiguration>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>

using namespace std::chrono_literals;

using namespace NimborIndoorMap;
using namespace TestSupport;

namespace {

QDateTime inHours(int hours)
{
    return QDateTime::currentDateTimeUtc().addSecs(hours * 3600);
}

// Rounding absorbs the time that passes between setting the expiry and checking it: 47.99 hours
// left count as 48.
int hoursLeft(const Tile &tile)
{
    return qRound(double(inHours(0).secsTo(QFileInfo(TileCache::tileFilePath(tile)).lastModified())) / 3600);
}

/** A zoom-17 tile of one node, whose id is made of the tile's column and row. */
QByteArray tileOfOneNode(const QString &path)
{
    // Takes a URL path or a cache file path, since just the last two parts count:
    // "/tiles/17/32/20.o5m" gives node 3220. verifyWholeCache() relies on this to tell from a
    // file's place what it must contain.
    const QStringList parts = path.chopped(4).split('/');
    const QString node = QString("<node id='%1%2' lat='50' lon='8'/>").arg(parts.value(parts.size() - 2), parts.last());
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    std::ignore = OSM::IO::writerForFileName(u".o5m")->write(dataSetFromXml(node.toUtf8()), &file);
    return file.data();
}

// Two zoom levels down these are columns 32 to 35 and rows 20 to 23. The node ids made from them,
// 3220 to 3523, are all different, so a complete load counts 16 nodes.
const Tile SharedArea{8, 5, 15}; // 16 tiles at zoom 17.

/** The other side of loadsShareOneCache(): loads the shared area and tells the number of nodes or the error. */
int loadSharedArea()
{
    MapLoader loader;
    QObject::connect(&loader, &MapLoader::done, [&loader] {
        QTextStream out(stdout);
        if (loader.hasError()) {
            out << "error: " << loader.errorMessage();
            QCoreApplication::exit(1);
        } else {
            out << "nodes: " << loader.takeData().dataSet().nodes.size();
            QCoreApplication::exit(0);
        }
    });
    // exit() has no effect before exec() runs, so the result has to arrive from the event loop and
    // not from within this call.
    loader.loadForTile(SharedArea);
    return QCoreApplication::exec();
}

// The file stays empty, as its time is what counts: the expiry of a tile or the age of a partial
// download. A failed QVERIFY is recorded, but returns just from this helper and not from the test.
void createFile(const QString &path, const QDateTime &modified)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.setFileTime(modified, QFile::FileModificationTime));
}

/** Makes a directory look as if nothing had changed in it for more than a day. */
void ageDirectory(const QString &path)
{
    // QFile sets the time of open files, which a directory can't be. Adding an entry renews a
    // directory's time, so call this after the last file has been put in.
    std::filesystem::last_write_time(QFile::encodeName(path).toStdString(),
                                     std::filesystem::file_time_type::clock::now() - std::chrono::hours(25));
}

}

class TileCacheTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // The variable goes first because tileFilePath() depends on it; otherwise the cache of an
        // earlier test would be emptied. Just column 1 of zoom 17 is removed, and it need not
        // exist for that to succeed.
        qunsetenv("NIMBORINDOORMAP_CACHE_PATH");
        QVERIFY(QDir(QFileInfo(TileCache::tileFilePath({1, 0, 17})).path()).removeRecursively());
        qputenv("NIMBORINDOORMAP_TILESERVER", m_server.url("/tiles/").toEncoded());
    }

    void tileArithmetic()
    {
        const auto xy = [](const Tile &tile) { return QPoint(int(tile.x), int(tile.y)); };
        const Tile tile = Tile::fromCoordinate(52.5, 13.4, 17);
        QCOMPARE(xy(tile), QPoint(70414, 42997));
        QVERIFY(OSM::contains(tile.boundingBox(), {52.5, 13.4}));
        // The pole has no finite Mercator row, and longitude 180 would give column 4, one past the
        // last at zoom 2. Both are clamped to 3.
        QCOMPARE(xy(Tile::fromCoordinate(-90, 180, 2)), QPoint(3, 3));
        QCOMPARE(xy(Tile::fromCoordinate(qQNaN(), -999, 2)), QPoint(0, 0));
        QCOMPARE(xy(Tile{3, 5, 15}.topLeftAtZ(17)), QPoint(12, 20));
        // The last of the 4 by 4 tiles inside: 3 * 4 + 3 = 15 and 5 * 4 + 3 = 23. Going up
        // instead, 3 and 5 are halved and rounded down to 1 and 2.
        QCOMPARE(xy(Tile{3, 5, 15}.bottomRightAtZ(17)), QPoint(15, 23));
        QCOMPARE(xy(Tile{3, 5, 15}.bottomRightAtZ(14)), QPoint(1, 2));
        // 59 levels up is more than a 32-bit number has bits, where a plain shift would be
        // undefined; the result still has to be 0.
        QCOMPARE(xy(Tile{3, 5, 60}.topLeftAtZ(1)), QPoint(0, 0));
    }

    void downloadsOnceAndKeepsExpiry()
    {
        TileCache cache(defaultNetworkAccessManagerFactory);
        QSignalSpy loaded(&cache, &TileCache::tileLoaded);
        // The three differ in the expiry they ask for: none gives the default of 14 days, 48 hours
        // are taken as they are, and 1 hour is raised to the minimum of 24.
        cache.requestTile({1, 1, 17});
        cache.requestTile({1, 2, 17, inHours(48)});
        cache.requestTile({1, 3, 17, inHours(1)});
        QCOMPARE(cache.pendingCount(), 3);
        QTRY_COMPARE_WITH_TIMEOUT(loaded.size(), 3, 60'000);
        QCOMPARE(readFile(TileCache::tileFilePath({1, 2, 17})), QByteArray("/tiles/17/1/2.o5m").repeated(100));
        QCOMPARE(m_server.requests().last().headers["user-agent"], "tilecachetest/");
        QCOMPARE(hoursLeft({1, 1, 17}), 14 * 24);
        QCOMPARE(hoursLeft({1, 2, 17}), 48);
        QCOMPARE(hoursLeft({1, 3, 17}), 24);

        // Both tiles are cached now, so nothing is queued. A request can still move the expiry,
        // but just to a later time: 100 hours leave the 336 of the first tile alone and extend the
        // 48 of the second.
        cache.requestTile({1, 1, 17, inHours(100)});
        cache.requestTile({1, 2, 17, inHours(100)});
        QCOMPARE(cache.pendingCount(), 0);
        QCOMPARE(hoursLeft({1, 1, 17}), 14 * 24);
        QCOMPARE(hoursLeft({1, 2, 17}), 100);
    }

    void failedDownloadsLeaveNoTileAndTheQueueGoesOn()
    {
        // A file where the directory of column 2 belongs.
        createFile(QFileInfo(TileCache::tileFilePath({2, 1, 17})).path(), inHours(1));
        // The stalled tiles have a tight bound from when their request comes; the others, and the connections, have
        // the usual bound, which a busy machine needs.
        m_server.setHandler([this](const HttpRequest &request) {
            const QString name = request.url.fileName();
            const bool isStalled =
                name == QString::number(Stalled) + ".o5m" || name == QString::number(StalledMidway) + ".o5m";
            OSM::setTransferTimeout(isStalled ? 200ms : m_defaultTimeout);
            return answer(request);
        });
        // Also runs when a failed check returns early, so that neither the short bound nor this
        // handler reaches the tests that follow.
        const auto restore = qScopeGuard([this] {
            OSM::setTransferTimeout(m_defaultTimeout);
            m_server.setHandler(answer);
        });

        TileCache cache(defaultNetworkAccessManagerFactory);
        QSignalSpy loaded(&cache, &TileCache::tileLoaded);
        QSignalSpy failed(&cache, &TileCache::tileError);
        cache.requestTile({2, 1, 17});
        // Errors come in the order of the requests: the blocked column, status 404, the body cut
        // short, then the two stalls as failed[3] and failed[4]. Row 5 is last and works, so once
        // it has loaded, the five errors are in.
        for (uint32_t y : {404u, 206u, Stalled, StalledMidway, 5u}) {
            cache.requestTile({1, y, 17});
        }
        QTRY_COMPARE_WITH_TIMEOUT(loaded.size(), 1, 60'000);
        QCOMPARE(failed.size(), 5);
        QCOMPARE(failed[3][1].toString(),
                 "127.0.0.1 did not answer within 0.2 s, or answered too slowly; the download was given up");
        QCOMPARE(failed[4][1].toString(), "No data came from 127.0.0.1 for 0.2 s; the download was given up");
        QCOMPARE(QDir(QFileInfo(TileCache::tileFilePath({1, 5, 17})).path())
                     .entryList(QDir::Files | QDir::System | QDir::Hidden),
                 QStringList{"5.o5m"});
    }

    void crawlingAndResetDownloadsEnd_data()
    {
        QTest::addColumn<HttpResponse>("response");
        QTest::addColumn<std::chrono::milliseconds>("bound");
        QTest::addColumn<QString>("error");
        // The trickles differ in what is complete when the bound strikes: without full headers the
        // server counts as not having answered, with them the rate of the body is judged.
        QTest::newRow("trickled headers")
            << HttpResponse{.trickle = HttpResponse::TrickledHeaders} << 500ms
            << "127.0.0.1 did not answer within 0.5 s, or answered too slowly; the download was given up";
        QTest::newRow("trickled body")
            << HttpResponse{.trickle = HttpResponse::TrickledBody} << 500ms
            << "Data came from 127.0.0.1 too slowly, less than 1 KiB in 0.5 s; the download was given up";
        // A bound far beyond the wait, which must not come into it.
        QTest::newRow("reset") << HttpResponse{.resetConnection = true} << 600'000ms << "127.0.0.1: Connection closed";
    }

    void crawlingAndResetDownloadsEnd()
    {
        QFETCH(HttpResponse, response);
        QFETCH(std::chrono::milliseconds, bound);
        const auto restore = qScopeGuard([this] { OSM::setTransferTimeout(m_defaultTimeout); });
        m_server.setHandler(boundFromRequest(bound, [&response](const HttpRequest &) { return response; }));
        TileCache cache(defaultNetworkAccessManagerFactory);
        QSignalSpy failed(&cache, &TileCache::tileError);
        cache.requestTile({1, 1, 17});
        QVERIFY(failed.wait(30'000));
        QTEST(failed[0][1].toString(), "error");
        const QString column = QFileInfo(TileCache::tileFilePath({1, 1, 17})).path();
        QCOMPARE(QDir(column).entryList(QDir::Files | QDir::System | QDir::Hidden), QStringList());

        OSM::setTransferTimeout(m_defaultTimeout);
        m_server.setHandler(answer);
        QSignalSpy loaded(&cache, &TileCache::tileLoaded);
        cache.requestTile({1, 1, 17});
        QVERIFY(loaded.wait(60'000));
    }

    void refusedConnectionEndsAtOnce()
    {
        // Ten minutes, against a wait of 30 seconds, so that the error can come just from the
        // refusal and not from the time limit.
        OSM::setTransferTimeout(600'000ms);
        const auto restore = qScopeGuard([this] { OSM::setTransferTimeout(m_defaultTimeout); });
        // Listening and closing again yields a port on which nothing listens, so the system
        // refuses the connection.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const quint16 port = closed.serverPort();
        closed.close();
        qputenv("NIMBORINDOORMAP_TILESERVER", QString("http://127.0.0.1:%1/tiles/").arg(port).toUtf8());

        TileCache cache(defaultNetworkAccessManagerFactory);
        QSignalSpy failed(&cache, &TileCache::tileError);
        cache.requestTile({1, 1, 17});
        QVERIFY(failed.wait(30'000));
        QCOMPARE(failed[0][1].toString(), "127.0.0.1: Connection refused");
    }

    void refusesAnOversizedBody()
    {
        TileCache cache(defaultNetworkAccessManagerFactory);
        QSignalSpy failed(&cache, &TileCache::tileError);
        cache.requestTile({1, Oversized, 17});
        QVERIFY(failed.wait(60'000));
        QCOMPARE(failed[0][1].toString(),
                 "The tile at " + m_server.url("/tiles/17/1/302.o5m").toString() + " is larger than 64 MiB");
        QCOMPARE(QDir(QFileInfo(TileCache::tileFilePath({1, 5, 17})).path())
                     .entryList(QDir::Files | QDir::System | QDir::Hidden),
                 QStringList());
    }

    /** Two apps load the same area into one cache. Neither may spoil what the other writes. */
    void loadsShareOneCache()
    {
        QTemporaryDir cache;
        qputenv("NIMBORINDOORMAP_CACHE_PATH", QFile::encodeName(cache.path() + '/'));
        HttpServer server({});
        // The arguments are in the order that main() expects. The name becomes the start of the
        // child's user agent, by which the first handler tells the two apps apart.
        const auto runChild = [&server](const QString &name) {
            return std::make_unique<TestSupport::BackgroundProgram>(
                QCoreApplication::applicationFilePath(),
                QStringList{"--load-shared-area", name, server.url("/tiles/").toString(),
                            qEnvironmentVariable("NIMBORINDOORMAP_CACHE_PATH")});
        };
        const auto output = [](TestSupport::BackgroundProgram &child) {
            // The server answers from this event loop.
            const bool ended = QTest::qWaitFor([&child] { return child.hasEnded(); }, 60'000);
            return ended ? child.output().trimmed() : "still running";
        };

        // The first app's download breaks off while the second one fetches the same tile.
        server.setHandler([](const HttpRequest &request) {
            return HttpResponse{.body = tileOfOneNode(request.url.path()),
                                .cutMidway = request.headers["user-agent"].startsWith("first"),
                                .held = true};
        });
        auto first = runChild("first");
        // Waiting for one held request and then for two makes sure that both apps are in the
        // middle of a download before the first one's breaks off.
        QTRY_COMPARE_WITH_TIMEOUT(server.heldCount(), 1, 60'000);
        auto second = runChild("second");
        QTRY_COMPARE_WITH_TIMEOUT(server.heldCount(), 2, 60'000);
        server.releaseHeld(1);
        QVERIFY(output(*first).startsWith("error:"));
        // Goes in before the second app's answer is released, because its further requests must
        // not be held or they would wait forever.
        server.setHandler(
            [](const HttpRequest &request) { return HttpResponse{.body = tileOfOneNode(request.url.path())}; });
        server.releaseHeld();
        QCOMPARE(output(*second), "nodes: 16");
        verifyWholeCache(cache.path());

        // Both succeed, however their steps interleave.
        for (int round = 0; round < 10; ++round) {
            QTemporaryDir roundCache;
            qputenv("NIMBORINDOORMAP_CACHE_PATH", QFile::encodeName(roundCache.path() + '/'));
            const qsizetype requestsBefore = server.requests().size();
            first = runChild("first");
            // Shifts the start of the second app: after at least 1 request of the first in round
            // 0, after 8 in round 7, and after 1 again in round 8. The server keeps the requests
            // of earlier rounds, hence the difference.
            QTRY_VERIFY_WITH_TIMEOUT(server.requests().size() > requestsBefore + round % 8, 60'000);
            second = runChild("second");
            QCOMPARE(output(*first), "nodes: 16");
            QCOMPARE(output(*second), "nodes: 16");
            verifyWholeCache(roundCache.path());
        }
    }

    void untrustedServerIsRefusedWithTheReason()
    {
        // Taken before the HTTPS server exists and set again after, so that whatever its set-up
        // may add to the default configuration, such as trust in its certificate, doesn't apply to
        // the cache.
        const QSslConfiguration untrusting = QSslConfiguration::defaultConfiguration();
        HttpServer server(answer, HttpServer::Https);
        QSslConfiguration::setDefaultConfiguration(untrusting);
        qputenv("NIMBORINDOORMAP_TILESERVER", server.url().toEncoded());

        TileCache cache(defaultNetworkAccessManagerFactory);
        QSignalSpy failed(&cache, &TileCache::tileError);
        cache.requestTile({1, 1, 17});
        QVERIFY(failed.wait(60'000));
        QVERIFY(failed[0][1].toString().endsWith("untrusted)"));
    }

    void fetchesAnExpiredTileAgain()
    {
        QTemporaryDir directory;
        qputenv("NIMBORINDOORMAP_CACHE_PATH", QFile::encodeName(directory.path() + '/'));
        const QString path = TileCache::tileFilePath({1, 1, 17});
        createFile(path, inHours(-1));

        TileCache cache(defaultNetworkAccessManagerFactory);
        QSignalSpy loaded(&cache, &TileCache::tileLoaded);
        cache.requestTile({1, 1, 17, inHours(100)});
        QCOMPARE(cache.pendingCount(), 1);
        QVERIFY(loaded.wait(60'000));
        QCOMPARE(readFile(path), QByteArray("/tiles/17/1/1.o5m").repeated(100));
        QCOMPARE(hoursLeft({1, 1, 17}), 100);
    }

    void purgesWhatHasExpired_data()
    {
        QTest::addColumn<QString>("base"); // In a temporary directory; none for the default cache.
        QTest::newRow("default cache") << QString();
        QTest::newRow("set, with its separator") << "tiles/";
        QTest::newRow("set, without it") << "tiles";
    }

    /** Every new loader purges the cache, wherever it is, and leaves alone what is not the cache's, however old. */
    void purgesWhatHasExpired()
    {
        QFETCH(QString, base);
        QTemporaryDir directory;
        if (!base.isEmpty()) {
            qputenv("NIMBORINDOORMAP_CACHE_PATH", QFile::encodeName(directory.filePath(base)));
        }
        const QString fresh = TileCache::tileFilePath({1, 1, 17});
        const QString expired = TileCache::tileFilePath({1, 1, 5});
        const QString abandoned = TileCache::tileFilePath({1, 2, 17}) + ".a1B2c3.part";
        const QString cacheBase = fresh.chopped(qstrlen("17/1/1.o5m"));
        createFile(fresh, inHours(1));
        // The time of a partial file tells when it was last written, not when it expires. At an
        // hour old it may belong to a running download and must stay, while a tile that expired an
        // hour ago goes.
        createFile(fresh + ".a1B2c3.part", inHours(-1));
        createFile(expired, inHours(-1));
        createFile(expired + ".part", inHours(-25));
        createFile(abandoned, inHours(-25));
        // Near misses of the cache's naming: another ending, a column or zoom level that isn't a
        // number, and a directory whose name merely ends in 17.
        const QStringList others{QFileInfo(fresh).path() + "/notes.txt", QFileInfo(fresh).path() + "/1.o5m.bak",
                                 cacheBase + "17/x/1.o5m", cacheBase + "x/1/1.o5m",
                                 directory.filePath("other17/1/1.o5m")};
        for (const QString &other : others) {
            createFile(other, inHours(-25));
        }
        // Empty directories are removed too, but not recent ones. Creating the files renewed the
        // times of these two, so they are aged last.
        ageDirectory(QFileInfo(expired).path());
        ageDirectory(QFileInfo(QFileInfo(expired).path()).path());
        // Another loader may just have made an empty one for a download.
        const QString newColumn = cacheBase + "17/7";
        QVERIFY(QDir().mkpath(newColumn));

        const MapLoader loader;
        QVERIFY(QFileInfo(newColumn).isDir());
        QVERIFY(QFile::exists(fresh));
        QVERIFY(QFile::exists(fresh + ".a1B2c3.part"));
        QVERIFY(!QFile::exists(abandoned));
        // This is the directory of zoom level 5: the tile, its old partial file and both
        // directories have to go in a single purge.
        QVERIFY(!QFile::exists(expired.chopped(qstrlen("/1/1.o5m"))));
        for (const QString &other : others) {
            QVERIFY2(QFile::exists(other), qPrintable(other));
        }
    }

private:
    static constexpr uint32_t Stalled = 300;
    static constexpr uint32_t StalledMidway = 301;
    static constexpr uint32_t Oversized = 302;

    // An ordinary body repeats the request's path 100 times, so that the contents of a stored file
    // tell which tile it came from.
    static HttpResponse answer(const HttpRequest &request)
    {
        const auto is = [&request](uint32_t y) { return request.url.fileName() == QString::number(y) + ".o5m"; };
        if (is(Oversized)) {
            return {.body = QByteArray(64 * 1024 * 1024 + 1, 'x')};
        }
        // Stalled midway, the answer announces a byte and sends none, so that no data comes in the body.
        return {.status = request.url.fileName() == "404.o5m" ? 404 : 200,
                .body = is(StalledMidway) ? "x" : request.url.path().toUtf8().repeated(100),
                .cutMidway = request.url.fileName() == "206.o5m",
                .stallMidway = is(StalledMidway),
                .held = is(Stalled)};
    }

    /** Every file is a whole tile, and none is left half written. */
    static void verifyWholeCache(const QString &directory)
    {
        int tiles = 0;
        for (QDirIterator file(directory, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
             file.hasNext();) {
            const QString path = file.next();
            QVERIFY2(path.endsWith(".o5m"), qPrintable(path));
            QCOMPARE(readFile(path), tileOfOneNode(path));
            ++tiles;
        }
        QCOMPARE(tiles, 16);
    }

    HttpServer m_server{answer};
    const std::chrono::milliseconds m_defaultTimeout = OSM::transferTimeout();
};

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    // The child of loadsShareOneCache(). Name, server and cache have to be set before the load
    // begins, since its requests and file paths depend on them.
    if (argc == 5 && qstrcmp(argv[1], "--load-shared-area") == 0) {
        QCoreApplication::setApplicationName(QString::fromLocal8Bit(argv[2]));
        qputenv("NIMBORINDOORMAP_TILESERVER", argv[3]);
        qputenv("NIMBORINDOORMAP_CACHE_PATH", argv[4]);
        return loadSharedArea();
    }
    TileCacheTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tilecachetest.moc"
