/*
 * Drives MapLoader from outside, with a local HTTP server in place of the tile server and a
 * temporary directory as the tile cache. Before a test runs, both are created afresh and announced
 * through environment variables, so a load started in the test finds them there. The usual path is
 * to queue change sets, start a load, let WatchedLoader spin the event loop until done() has come,
 * and then look at the error, the data taken and the requests the server has counted. Environment
 * and transfer timeout belong to the whole process, which is why they are set again for every
 * test.
 */
#include <nimbor/addresses_p.h>
#include <support/httpserver.h>
#include <support/mapfixtures.h>
#include <support/transferbound.h>

#include <nimbor/map/loader/maploader.h>
#include <nimbor/map/loader/tilecache_p.h>
#include <nimbor/osm/io/io.h>
#include <nimbor/osm/network_p.h>
#include <support/testfiles.h>

#include <QBuffer>
#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace NimborIndoorMap;
using namespace Qt::StringLiterals;
using namespace TestSupport;
using namespace std::chrono_literals;

namespace {

const Tile SomeTile = Tile::fromCoordinate(50, 8, 17);
// Has no root element on purpose: benchFile() wraps it in one, while the malformed and unknown
// rows use it as it is or with an unclosed root.
const QByteArray Bench = "<node id='1' lat='50' lon='8'><tag k='name' v='bench'/></node>";

/** Every tile holds one node, whose id is made of the tile's column and row. */
HttpResponse answerWithTile(const HttpRequest &request)
{
    // "/17/1/1.o5m" loses its suffix and splits into "", "17", "1" and "1", so column and row are
    // at 2 and 3, and the node gets the id 11.
    const QStringList path = request.url.path().chopped(4).split('/');
    const QString node = QString("<node id='%1%2' lat='50' lon='8'><tag k='a' v='b'/></node>").arg(path[2], path[3]);
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    // The name given here is just a suffix that selects the o5m writer; the bytes go into the
    // buffer, not to disk.
    std::ignore = OSM::IO::writerForFileName(u".o5m")->write(dataSetFromXml(node.toUtf8()), &file);
    return {.body = file.data()};
}

QByteArray renaming(const QByteArray &name)
{
    // Aims at node 1, the id used in Bench, so whether a change set was applied can be read from
    // nodeName(). The name is pasted in unescaped and must not contain quotes or markup.
    return "<osmChange><modify><node id='1'><tag k='name' v='" + name + "'/></node></modify></osmChange>";
}

// Keeps one entry per done(), so that a test can tell a load that ends twice, or not at all, from
// one that ends properly. Taking the outcomes empties the list, hence each check covers just what
// came since the previous one.
class WatchedLoader : public MapLoader
{
public:
    WatchedLoader()
    {
        // Connected in the constructor and so called before any receiver a test adds later. The
        // outcome is therefore recorded even if such a receiver starts another load or deletes the
        // loader.
        connect(this, &MapLoader::done, this, [this] { m_outcomes.push_back(hasError() ? errorMessage() : "ok"); });
    }

    /** Whether done() has come exactly once since the last call, and nothing is left to do. */
    [[nodiscard]] bool endsOnce() { return takeOutcomes(1).size() == 1 && !isLoading(); }

    /** What each done() since the last call said, once @p count have come: "ok" or the error. */
    [[nodiscard]] QStringList takeOutcomes(qsizetype count)
    {
        // A timeout needs no handling here: the list is then shorter than expected and the
        // caller's comparison fails.
        std::ignore = QTest::qWaitFor([&] { return m_outcomes.size() >= count; }, 60'000);
        // One more round of events lets a surplus done() that is already queued arrive, so that it
        // is counted too.
        QCoreApplication::processEvents();
        return std::exchange(m_outcomes, {});
    }

    // endsOnce() has to come first, as it does the waiting; before that, hasError() would not yet
    // speak of this load.
    [[nodiscard]] bool succeeds() { return endsOnce() && !hasError(); }
    [[nodiscard]] bool fails() { return endsOnce() && hasError(); }
    [[nodiscard]] int nodeCount() { return int(takeData().dataSet().nodes.size()); }
    [[nodiscard]] QByteArray nodeName() { return OSM::Element(takeData().dataSet().node(1)).tagValue("name"); }

private:
    QStringList m_outcomes;
};

}

// Qt Test calls init() before every test function and data row. A slot ending in _data fills the
// table for the test of the same name.
class MapLoaderTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // A test that lowers the timeout and then stops at a failed check would otherwise pass the
        // short bound on to the next one.
        OSM::setTransferTimeout(m_defaultTimeout);
        // Replacing the server also discards the requests counted by the previous test, so the
        // request counts below start from zero.
        m_server.emplace(answerWithTile);
        qputenv("NIMBORINDOORMAP_TILESERVER", m_server->url().toEncoded());
        // With this prefix a tile requested as /17/X/Y.o5m is cached under the same path inside
        // the directory. coordinateLoadCoversTheMargin() and recoversFromABadTile() rely on that
        // match. The old directory is deleted with its contents, so no cached tile survives into
        // the next test.
        qputenv("NIMBORINDOORMAP_CACHE_PATH", QFile::encodeName(m_directory.emplace().path() + '/'));
    }

    void badFilesFail_data()
    {
        // The row name serves as the file name as well, so its suffix decides which reader gets
        // the content.
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("empty.osm") << QByteArray();
        QTest::newRow("empty.o5m") << QByteArray();
        QTest::newRow("malformed.osm") << "<osm>" + Bench;
        // A valid tile that lacks its last three bytes, so the error can only be noticed at the
        // end of the data.
        QTest::newRow("truncated.o5m") << answerWithTile({QUrl("/17/1/1.o5m")}).body.chopped(3);
        QTest::newRow("unknown.txt") << Bench;
    }

    void badFilesFail()
    {
        QFETCH(QByteArray, content);
        WatchedLoader loader;
        // Queued for a load that fails. The final load must yield "bench" and not "stale", which
        // shows that a failed load takes its change sets with it.
        loader.addChangeSet(file("dropped.osc", renaming("stale")));
        loader.loadFromFile(file(QTest::currentDataTag(), content).toLocalFile());
        QVERIFY(loader.fails());
        QVERIFY(loader.takeData().isEmpty());
        loader.loadFromFile("missing.osm");
        QVERIFY(loader.fails());

        // The same loader must still work after two failures in a row.
        loader.loadFromFile(benchFile());
        QVERIFY(loader.succeeds());
        QCOMPARE(loader.nodeName(), "bench");
    }

    void fileErrorsSayWhatToDo_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("error");
        // In the expected texts %1 stands for the temporary directory, whose path is known only
        // when the test runs.
        QTest::newRow("missing") << "missing.osm" << QByteArray()
                                 << "Cannot open %1/missing.osm: No such file or directory";
        QTest::newRow("pbf") << "station.osm.pbf" << Bench
                             << "%1/station.osm.pbf is a PBF file, which cannot be read. Convert it first: osmconvert "
                                "station.osm.pbf --drop-version -o=station.o5m";
        QTest::newRow("unknown")
            << "station.txt" << Bench
            << "%1/station.txt is not in a format that can be read. Readable are: .o5m, .osc, .osm, "
               ".xml";
        // The position is line and column where the parser stopped: the third line is "</way>",
        // six characters long, hence 3:6.
        QTest::newRow("malformed") << "station.osm"
                                   << "<osm>\n" + Bench + "\n</way>"
                                   << "%1/station.osm:3:6: Opening and ending tag mismatch.";
        QTest::newRow("empty") << "station.o5m" << QByteArray() << "%1/station.o5m is empty.";
        QTest::newRow("page") << "page.osm"
                              << "<html><body>Not found</body></html>"_ba
                              << "%1/page.osm:1:1: not an OSM document: its root element is <html>";
    }

    void fileErrorsSayWhatToDo()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(QString, error);
        // The missing file must not be created; the directory is new for every row, so nothing
        // else can have put it there.
        if (name != "missing.osm") {
            file(name, content);
        }
        WatchedLoader loader;
        loader.loadFromFile(m_directory->filePath(name));
        QCOMPARE(loader.takeOutcomes(1), QStringList{error.arg(m_directory->path())});
    }

    void mapWithoutElementsLoads()
    {
        WatchedLoader loader;
        // A root element without children is a valid, empty map, unlike a file of zero bytes,
        // which badFilesFail() expects to be refused.
        loader.loadFromFile(file("empty.osm", "<?xml version='1.0'?>\n<osm version='0.6'/>").toLocalFile());
        QVERIFY(loader.succeeds());
        QCOMPARE(loader.nodeCount(), 0);
    }

    void sitesWithVersionsLoad()
    {
        const QByteArray versioned = readFile(sourcePath("tests/osm/io/versioned.o5m"));
        // The same bytes go through both ways in, first as a downloaded tile and then as a local
        // file, and must give the same three nodes. The handler refers to a local variable, so
        // requests have to end within this test.
        m_server->setHandler([&](const HttpRequest &) { return HttpResponse{.body = versioned}; });
        WatchedLoader loader;
        loader.loadForTile(SomeTile);
        QVERIFY(loader.succeeds());
        QCOMPARE(loader.nodeCount(), 3);
        loader.loadFromFile(sourcePath("tests/osm/io/versioned.o5m"));
        QVERIFY(loader.succeeds());
        QCOMPARE(loader.nodeCount(), 3);
    }

    void impossibleAreasFailWithoutRequests()
    {
        WatchedLoader loader;
        // Not a number, beyond the roughly 85.05 degrees where Web Mercator tiles end, and beyond
        // the pole.
        for (double lat : {qQNaN(), 86.0, -91.0}) {
            loader.loadForCoordinate(lat, 8);
            QVERIFY(loader.fails());
        }
        // The box starts at latitude 50: its upper edge is not a number, lies below the lower one,
        // or is 30 degrees away, which is far too much to download.
        for (double maxLat : {qQNaN(), 49.0, 80.0}) {
            loader.loadForBoundingBox(50, 8, maxLat, 8.1);
            QVERIFY(loader.fails());
        }
        // Tiles are given as column, row and zoom. Zoom 0 and 10 cover too much, as one tile of
        // zoom 10 holds 128 x 128 = 16384 of zoom 17. Columns of zoom 17 end at 131071, so 1 << 17
        // is one too far, and zoom 99 does not exist.
        for (const Tile &tile : {Tile{0, 0, 0}, Tile{0, 0, 10}, Tile{1 << 17, 0, 17}, Tile{0, 0, 99}}) {
            loader.loadForTile(tile);
            QVERIFY(loader.fails());
        }
        // Failing is not enough: the areas must be refused before anything is asked of the server.
        QCOMPARE(m_server->requests().size(), 0);
    }

    /** Without a tile server, what is cached still loads, and a load that needs a download fails at once. */
    void placeholderTileHostSaysWhatToSet()
    {
        if (Nimbor::Addresses::tileHost != Nimbor::Addresses::placeholderTileHost) {
            QSKIP("This build names a tile server.");
        }
        WatchedLoader loader;
        // Puts the tile into the cache while the test server is still set; the loads in the loop
        // depend on it.
        loader.loadForTile(SomeTile);
        QVERIFY(loader.succeeds());
        const QString error = "No tile server is set: the build's NIMBOR_TILE_HOST is the placeholder "
                              + Nimbor::Addresses::placeholderTileHost
                              + ". Set NIMBORINDOORMAP_TILESERVER to the URL that Z/X/Y.o5m is appended to, or "
                                "build with -DNIMBOR_TILE_HOST=HOST.";
        // Five columns away, so that even with its margin a load there does not reach the one
        // cached tile.
        const OSM::BoundingBox elsewhere = Tile{SomeTile.x + 5, SomeTile.y, 17}.boundingBox();
        // An empty variable has to count as not set.
        for (const bool isSet : {false, true}) {
            if (isSet) {
                qputenv("NIMBORINDOORMAP_TILESERVER", "");
            } else {
                qunsetenv("NIMBORINDOORMAP_TILESERVER");
            }
            loader.loadForTile(SomeTile);
            QVERIFY(loader.succeeds());
            loader.loadForCoordinate(elsewhere.center().latF(), elsewhere.center().lonF());
            QCOMPARE(loader.takeOutcomes(1), QStringList{error});
            loader.loadForBoundingBox(elsewhere);
            QCOMPARE(loader.takeOutcomes(1), QStringList{error});
            QVERIFY(!loader.isLoading());
        }
        // The one request is from the first load, so the cached loads and the failing ones sent
        // none.
        QCOMPARE(m_server->requests().size(), 1);
    }

    void downloadsThenUsesTheCache()
    {
        WatchedLoader loader;
        QSignalSpy loadingChanged(&loader, &MapLoader::isLoadingChanged);
        // The tile two zoom levels up covers 4 x 4 tiles of zoom 17, each with one node, hence 16
        // nodes and 16 requests.
        loader.loadForTile(SomeTile.topLeftAtZ(15));
        QVERIFY(loader.isLoading());
        QVERIFY(loader.succeeds());
        // Once when loading begins and once when it ends, however many tiles were fetched in
        // between.
        QCOMPARE(loadingChanged.size(), 2);
        QCOMPARE(loader.nodeCount(), 16);

        // A box without any extent, at the corner where four tiles of zoom 17 meet. One of them is
        // enough to cover it.
        const OSM::BoundingBox box(SomeTile.topLeftAtZ(16).boundingBox().center(),
                                   SomeTile.topLeftAtZ(16).boundingBox().center());
        loader.loadForBoundingBox(box);
        // The tile is cached already, so starting this load has not emitted isLoadingChanged.
        QCOMPARE(loadingChanged.size(), 2);
        QVERIFY(loader.succeeds());
        QCOMPARE(loader.nodeCount(), 1);
        QCOMPARE(loader.takeData().boundingBox(), box);
        QCOMPARE(m_server->requests().size(), 16);

        loader.loadFromFile(benchFile());
        QVERIFY(loader.succeeds());
        // The box asked for in the previous load must not stick: for a file it comes from the
        // data, here the bench itself.
        QCOMPARE(loader.takeData().boundingBox().min, OSM::Coordinate(50, 8));
    }

    void coordinateLoadCoversTheMargin()
    {
        // At this latitude a tile is 196 m wide, so the margin reaches into all neighbours.
        const OSM::Coordinate middle = SomeTile.boundingBox().center();
        WatchedLoader loader;
        loader.loadForCoordinate(middle.latF(), middle.lonF());
        QVERIFY(loader.succeeds());
        // The tile in the middle and its eight neighbours.
        QCOMPARE(loader.nodeCount(), 9);
        // Half the diagonal of a box that reaches 100 m to each side: 100 times the square root of
        // 2 is about 141.4.
        QCOMPARE(qRound(loader.takeData().radius()), 141);

        // Tiles that cannot be opened do not make it grow for ever, nor does the edge of the map.
        for (const HttpRequest &request : m_server->requests()) {
            const QString path = m_directory->path() + request.url.path();
            // A directory in place of the cached file exists but cannot be opened as a tile,
            // whatever the user's permissions are.
            QVERIFY(QFile::remove(path) && QDir().mkdir(path));
        }
        loader.loadForCoordinate(middle.latF(), middle.lonF());
        QVERIFY(loader.succeeds());
        // Still the nine requests of the first load: what exists in the cache is not fetched
        // again, even if it cannot be read.
        QCOMPARE(m_server->requests().size(), 9);
        // The equator separates two rows, and there is no column east of 180 degrees, so two tiles
        // are loaded and none from the far side of the map.
        loader.loadForCoordinate(0, 180);
        QVERIFY(loader.succeeds());
        QCOMPARE(loader.nodeCount(), 2);
    }

    void recoversFromABadTile_data()
    {
        QTest::addColumn<HttpResponse>("response");
        const QByteArray tile = answerWithTile({QUrl("/17/1/1.o5m")}).body;
        // The body is a good tile, so nothing but the status can make this row fail.
        QTest::newRow("not found") << HttpResponse{.status = 404, .body = tile};
        QTest::newRow("connection cut") << HttpResponse{.body = tile, .cutMidway = true};
        QTest::newRow("stalled before the answer") << HttpResponse{.body = tile, .held = true};
        QTest::newRow("stalled within the body") << HttpResponse{.body = tile, .stallMidway = true};
        QTest::newRow("trickled headers") << HttpResponse{.trickle = HttpResponse::TrickledHeaders};
        QTest::newRow("trickled body") << HttpResponse{.body = tile, .trickle = HttpResponse::TrickledBody};
        QTest::newRow("reset") << HttpResponse{.resetConnection = true};
        QTest::newRow("truncated") << HttpResponse{.body = tile.chopped(3)};
        QTest::newRow("empty") << HttpResponse{};
        QTest::newRow("login page") << HttpResponse{.body = "<html>Please log in.</html>"};
    }

    void recoversFromABadTile()
    {
        QFETCH(HttpResponse, response);
        const Tile parent = SomeTile.topLeftAtZ(16);
        // The tile of zoom 16 consists of four of zoom 17. Three are answered well, and the bottom
        // right one gets the response under test.
        const QString badPath = TileCache::tileFilePath(parent.bottomRightAtZ(17));
        // The good tiles, and the connection for the bad one, have the usual bound, which a busy machine needs.
        const HttpServer::Handler bad = boundFromRequest(200ms, [&response](const HttpRequest &) { return response; });
        m_server->setHandler([&](const HttpRequest &request) {
            // The cache path ends in the path of the URL, which is how the request for the bad
            // tile is recognised.
            return badPath.endsWith(request.url.path()) ? bad(request) : answerWithTile(request);
        });
        WatchedLoader loader;
        // Would break the second load if the failed one left it in the queue.
        loader.addChangeSet(file("dropped.osc", "broken"));
        loader.loadForTile(parent);
        QVERIFY(loader.fails());
        // A bad answer must not stay in the cache, or the next load would read it from there
        // instead of asking again.
        QVERIFY(!QFile::exists(badPath));

        // With the usual bound and good answers, only something left behind by the failed load
        // could make the retry fail.
        OSM::setTransferTimeout(m_defaultTimeout);
        m_server->setHandler(answerWithTile);
        loader.loadForTile(parent.bottomRightAtZ(17));
        QVERIFY(loader.succeeds());
        QCOMPARE(loader.nodeCount(), 1);
    }

    void crawlingAndResetChangeSetsFail_data()
    {
        QTest::addColumn<HttpResponse>("response");
        QTest::addColumn<QString>("error");
        // The 0.5 s in these messages is the 500 ms bound set in the test; the two have to be
        // changed together.
        QTest::newRow("trickled headers")
            << HttpResponse{.trickle = HttpResponse::TrickledHeaders}
            << "127.0.0.1 did not answer within 0.5 s, or answered too slowly; the download was given up";
        QTest::newRow("trickled body")
            << HttpResponse{.body = renaming("slow"), .trickle = HttpResponse::TrickledBody}
            << "Data came from 127.0.0.1 too slowly, less than 1 KiB in 0.5 s; the download was given up";
        QTest::newRow("reset") << HttpResponse{.resetConnection = true} << "127.0.0.1: Connection closed";
    }

    void crawlingAndResetChangeSetsFail()
    {
        QFETCH(HttpResponse, response);
        QFETCH(QString, error);
        // Only where the bound ends the download, and only once the request has come: a handshake under emulation
        // can take longer.
        const bool isBounded = response.trickle != HttpResponse::WholeAtOnce;
        const HttpServer::Handler answer = [&response](const HttpRequest &) { return response; };
        HttpServer secure(isBounded ? boundFromRequest(500ms, answer) : answer, HttpServer::Https);
        WatchedLoader loader;
        loader.addChangeSet(secure.url("/changes.osc"));
        loader.loadFromFile(benchFile());
        QCOMPARE(loader.takeOutcomes(1), QStringList{error});
        QVERIFY(!loader.isLoading());
        // A change set that fails makes the load report an error, but the map read before it can
        // still be taken, unchanged.
        QCOMPARE(loader.nodeName(), "bench");

        OSM::setTransferTimeout(m_defaultTimeout);
        secure.setHandler([](const HttpRequest &) { return HttpResponse{.body = renaming("renamed")}; });
        loader.addChangeSet(secure.url("/changes.osc"));
        // The same address now answers properly, so the earlier failure must not have been
        // remembered for it.
        loader.loadFromFile(benchFile());
        QVERIFY(loader.succeeds());
        QCOMPARE(loader.nodeName(), "renamed");
    }

    void unwritableCacheFailsOnce()
    {
        // /dev/null is not a directory, so nothing can be created below it, not even by root. The
        // load needs four tiles, yet must report its failure once.
        qputenv("NIMBORINDOORMAP_CACHE_PATH", "/dev/null/");
        WatchedLoader loader;
        loader.loadForTile(SomeTile.topLeftAtZ(16));
        QVERIFY(loader.fails());
    }

    void appliesChangeSetsInOrder()
    {
        HttpServer secure(
            [files = HttpServer::serveDirectory(m_directory->path())](const HttpRequest &request) {
                return request.url.path() == "/stalled.osc" ? HttpResponse{.held = true} : files(request);
            },
            HttpServer::Https);
        // Written for the https server, which serves this directory; the local address returned is
        // not needed.
        file("second.osc", renaming("second"));
        WatchedLoader loader;
        loader.addChangeSet(file("first.osc", renaming("first")));
        loader.loadFromFile(benchFile());
        // Added after the load was started. It still belongs to that load, which cannot end before
        // the event loop runs, and it is applied after the first one, so its name wins.
        loader.addChangeSet(secure.url("/second.osc"));
        QVERIFY(loader.succeeds());
        QCOMPARE(loader.nodeName(), "second");

        const QUrl insecure = m_server->url("/insecure.osc");
        loader.addChangeSet(insecure);
        loader.loadFromFile(benchFile());
        QCOMPARE(
            loader.takeOutcomes(1),
            QStringList{"Change set " + insecure.toString()
                        + " refused: only local files and https are loaded, since http can be altered on its way"});
        // The change set over plain http was refused without contacting the server.
        QCOMPARE(m_server->requests().size(), 0);

        const QUrl stalled = secure.url("/stalled.osc");
        for (const QUrl &bad : {secure.url("/404.osc"), QUrl("file:///missing.osc"), file("bad.osc", "<"), stalled}) {
            // Only for the stalled server: a handshake under emulation can take longer.
            OSM::setTransferTimeout(bad == stalled ? 200ms : m_defaultTimeout);
            // The bad change set is put between two good ones. The name "first" then shows both
            // that what came before it was applied and that what came after it was not.
            loader.addChangeSet(file("first.osc", renaming("first")));
            loader.addChangeSet(bad);
            loader.addChangeSet(secure.url("/second.osc"));
            loader.loadFromFile(benchFile());
            QVERIFY(loader.fails());
            QCOMPARE(loader.nodeName(), "first");
        }
    }

    void unreadableChangeSetsFailNamingTheFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("error");
        // The last suffix counts, so ".osc.txt" is not taken for a change file.
        QTest::newRow("unknown suffix")
            << "changes.osc.txt" << renaming("second")
            << "%1/changes.osc.txt is not in a format that can be read. Readable are: .o5m, .osc, .osm, .xml";
        QTest::newRow("missing") << "missing.osc" << QByteArray()
                                 << "Cannot open %1/missing.osc: No such file or directory";
        // The second line has 8 characters for "<modify>" and 12 for "</osmChange>", so the
        // mismatch is reported at 2:20.
        QTest::newRow("malformed") << "changes.osc"
                                   << "<osmChange>\n<modify></osmChange>"_ba
                                   << "%1/changes.osc:2:20: Opening and ending tag mismatch.";
        QTest::newRow("empty") << "changes.osc" << QByteArray() << "%1/changes.osc is empty.";
        QTest::newRow("page") << "changes.osc"
                              << "<html><body>Not found</body></html>"_ba
                              << "%1/changes.osc:1:1: not an osmChange document: its root element is <html>";
    }

    /** The change sets before the bad one are kept, the ones after it are not applied, and the load fails. */
    void unreadableChangeSetsFailNamingTheFile()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(QString, error);
        const QUrl bad = name == "missing.osc" ? QUrl::fromLocalFile(m_directory->filePath(name)) : file(name, content);
        WatchedLoader loader;
        loader.addChangeSet(file("first.osc", renaming("first")));
        loader.addChangeSet(bad);
        loader.addChangeSet(file("second.osc", renaming("second")));
        loader.loadFromFile(benchFile());
        QCOMPARE(loader.takeOutcomes(1), QStringList{error.arg(m_directory->path())});
        QVERIFY(!loader.isLoading());
        QCOMPARE(loader.nodeName(), "first");
    }

    void downloadedPageInPlaceOfAChangeSetFails()
    {
        HttpServer secure([](const HttpRequest &) { return HttpResponse{.body = "<html>Please log in.</html>"}; },
                          HttpServer::Https);
        const QUrl url = secure.url("/changes.osc");
        WatchedLoader loader;
        loader.addChangeSet(url);
        // Good in itself, but queued after the bad one, so it must not be applied and the bench
        // keeps its name.
        loader.addChangeSet(file("renaming.osc", renaming("renamed")));
        loader.loadFromFile(benchFile());
        QCOMPARE(loader.takeOutcomes(1),
                 QStringList{url.toDisplayString() + ":1:1: not an osmChange document: its root element is <html>"});
        QCOMPARE(loader.nodeName(), "bench");
    }

    void unreadableDownloadedChangeSetIsNotFetched()
    {
        HttpServer secure(HttpServer::serveDirectory(m_directory->path()), HttpServer::Https);
        const QUrl url = secure.url("/changes.osc.txt");
        WatchedLoader loader;
        loader.addChangeSet(url);
        loader.loadFromFile(benchFile());
        QCOMPARE(
            loader.takeOutcomes(1),
            QStringList{url.toString() + " is not in a format that can be read. Readable are: .o5m, .osc, .osm, .xml"});
        // The suffix in the URL is enough to refuse the change set, so no download is started.
        QCOMPARE(secure.requests().size(), 0);
    }

    void newLoadReplacesTheRunningOne()
    {
        // Held until released, and then an error: if a replaced load still listened to its answer,
        // it would add an outcome of its own.
        const auto holdBack = [](const HttpRequest &) { return HttpResponse{.status = 500, .held = true}; };
        m_server->setHandler(holdBack);
        HttpServer secure(holdBack, HttpServer::Https);

        WatchedLoader loader;
        loader.loadForCoordinate(50, 8);
        // Waits until the request has reached the server, so that the load is replaced in the
        // middle of a download and not before it.
        QTRY_COMPARE_WITH_TIMEOUT(m_server->requests().size(), 1, 60'000);
        loader.loadFromFile(benchFile());
        // Keeps the file load busy, so that the next load interrupts it while it waits for a
        // change set.
        loader.addChangeSet(secure.url("/held.osc"));
        QTRY_COMPARE_WITH_TIMEOUT(secure.requests().size(), 1, 60'000);
        m_server->releaseHeld();
        secure.releaseHeld();
        loader.loadFromFile(benchFile());
        loader.loadFromFile(benchFile()); // Replaced before its queued step runs.

        m_server->setHandler(answerWithTile);
        loader.loadForTile(SomeTile);
        const QString replaced = "Replaced by a newer load";
        // Five loads were started: one by coordinate, three from the file and one by tile. The
        // first four each end with this error, in order, and the last succeeds.
        QCOMPARE(loader.takeOutcomes(5), QStringList({replaced, replaced, replaced, replaced, "ok"}));
        QCOMPARE(loader.nodeCount(), 1);
        // The tile's node has neither the id 1 nor a name, so nothing of the bench has remained.
        QCOMPARE(loader.nodeName(), "");
    }

    void receiverOfAReplacedLoadMayLoadAgainOrDeleteTheLoader()
    {
        auto loader = std::make_unique<WatchedLoader>();
        loader->loadFromFile(benchFile());
        const QString bench = benchFile();
        connect(
            loader.get(), &MapLoader::done, loader.get(), [&loader, bench] { loader->loadFromFile(bench); },
            Qt::SingleShotConnection);
        loader->loadForTile(SomeTile); // Replaces the file, whose receiver starts a load that the tile replaces too.
        const QString replaced = "Replaced by a newer load";
        QCOMPARE(loader->takeOutcomes(3), QStringList({replaced, replaced, "ok"}));
        QCOMPARE(loader->nodeCount(), 1);

        loader->loadFromFile(benchFile());
        // Destroys the loader while its own loadForTile() is still running, so that function must
        // not touch the object after emitting done().
        connect(loader.get(), &MapLoader::done, loader.get(), [&loader] { loader.reset(); });
        loader->loadForTile(SomeTile);
        // The event loop has not run since the call, so a replaced load reports its end directly
        // from within the new one.
        QVERIFY(!loader);
    }

    void twoLoadersShareTheCache()
    {
        WatchedLoader first;
        WatchedLoader second;
        first.loadForTile(SomeTile.topLeftAtZ(15));
        // Neither loader has returned to the event loop yet, so both are after the same 16 tiles
        // at once.
        second.loadForTile(SomeTile.topLeftAtZ(15));
        first.loadFromFile(benchFile()); // Cancels a download of the tile that the second one is fetching too.
        QCOMPARE(first.takeOutcomes(2), QStringList({"Replaced by a newer load", "ok"}));
        first.loadForTile(SomeTile.topLeftAtZ(15));
        QVERIFY(first.succeeds());
        QVERIFY(second.succeeds());
        // All 16 tiles arrive although the other loader gave up its download of the same files.
        QCOMPARE(second.nodeCount(), 16);
    }

private:
    QUrl file(const QString &name, const QByteArray &content)
    {
        writeFile(m_directory->filePath(name), content);
        return QUrl::fromLocalFile(m_directory->filePath(name));
    }

    // Gives a file: URL as text, while other tests pass plain paths, so loadFromFile() is used
    // with both forms.
    QString benchFile() { return file("bench.osm", "<osm>" + Bench + "</osm>").toString(); }

    // Optional so that init() can build a new server and directory for each test.
    std::optional<HttpServer> m_server;
    std::optional<QTemporaryDir> m_directory;
    // Read when the test object is created, before any test has changed the timeout.
    const std::chrono::milliseconds m_defaultTimeout = OSM::transferTimeout();
};

QTEST_GUILESS_MAIN(MapLoaderTest)
#include "maploadertest.moc"
