#include <support/httpserver.h>
#include <support/testfiles.h>

#include <nimbor/map/loader/tilecache_p.h>

#include <QDir>
#include <QSignalSpy>
#include <QSslConfiguration>
#include <QTest>

using namespace NimborIndoorMap;
using namespace TestSupport;

namespace {

QDateTime inHours(int hours)
{
    return QDateTime::currentDateTimeUtc().addSecs(hours * 3600);
}

int hoursLeft(const Tile &tile)
{
    return qRound(double(inHours(0).secsTo(QFileInfo(TileCache::tileFilePath(tile)).lastModified())) / 3600);
}

void createFile(const QString &path, const QDateTime &modified)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.setFileTime(modified, QFile::FileModificationTime));
}

}

class TileCacheTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        QVERIFY(QDir(QFileInfo(TileCache::tileFilePath({1, 0, 17})).path()).removeRecursively());
        qputenv("NIMBORINDOORMAP_TILESERVER", m_server.url("/tiles/").toEncoded());
    }

    void tileArithmetic()
    {
        const auto xy = [](const Tile &tile) { return QPoint(int(tile.x), int(tile.y)); };
        const Tile tile = Tile::fromCoordinate(52.5, 13.4, 17);
        QCOMPARE(xy(tile), QPoint(70414, 42997));
        QVERIFY(OSM::contains(tile.boundingBox(), {52.5, 13.4}));
        QCOMPARE(xy(Tile::fromCoordinate(-90, 180, 2)), QPoint(3, 3));
        QCOMPARE(xy(Tile::fromCoordinate(qQNaN(), -999, 2)), QPoint(0, 0));
        QCOMPARE(xy(Tile{3, 5, 15}.topLeftAtZ(17)), QPoint(12, 20));
        QCOMPARE(xy(Tile{3, 5, 15}.bottomRightAtZ(17)), QPoint(15, 23));
        QCOMPARE(xy(Tile{3, 5, 15}.bottomRightAtZ(14)), QPoint(1, 2));
        QCOMPARE(xy(Tile{3, 5, 60}.topLeftAtZ(1)), QPoint(0, 0));
    }

    void downloadsOnceAndKeepsExpiry()
    {
        TileCache cache(defaultNetworkAccessManagerFactory);
        QSignalSpy loaded(&cache, &TileCache::tileLoaded);
        cache.requestTile({1, 1, 17});
        cache.requestTile({1, 2, 17, inHours(48)});
        cache.requestTile({1, 3, 17, inHours(1)});
        QCOMPARE(cache.pendingCount(), 3);
        QTRY_COMPARE(loaded.size(), 3);
        QCOMPARE(readFile(TileCache::findCachedTile({1, 2, 17})), "/tiles/17/1/2.o5m");
        QCOMPARE(m_server.requests().last().headers["user-agent"], "tilecachetest/");
        QCOMPARE(hoursLeft({1, 1, 17}), 14 * 24);
        QCOMPARE(hoursLeft({1, 2, 17}), 48);
        QCOMPARE(hoursLeft({1, 3, 17}), 24);

        cache.requestTile({1, 1, 17, inHours(100)});
        cache.requestTile({1, 2, 17, inHours(100)});
        QCOMPARE(cache.pendingCount(), 0);
        QCOMPARE(hoursLeft({1, 1, 17}), 14 * 24);
        QCOMPARE(hoursLeft({1, 2, 17}), 100);
    }

    void failedDownloadsLeaveNoTileAndTheQueueGoesOn()
    {
        const auto partPath = [](uint32_t y) { return TileCache::tileFilePath({1, y, 17}) + ".part"; };
        QVERIFY(QDir().mkpath(partPath(1)));
        QVERIFY(QFile::link("/dev/full", partPath(2)));

        TileCache cache(defaultNetworkAccessManagerFactory);
        QSignalSpy loaded(&cache, &TileCache::tileLoaded);
        QSignalSpy failed(&cache, &TileCache::tileError);
        for (uint32_t y : {2, 1, 404, 206, 5}) {
            cache.requestTile({1, y, 17});
        }
        QTRY_COMPARE(loaded.size(), 1);
        QCOMPARE(failed.size(), 4);
        QCOMPARE(QFileInfo(partPath(1)).dir().entryList(QDir::Files | QDir::System), QStringList{"5.o5m"});
    }

    void untrustedServerIsRefusedWithTheReason()
    {
        const QSslConfiguration untrusting = QSslConfiguration::defaultConfiguration();
        HttpServer server(answer, HttpServer::Https);
        QSslConfiguration::setDefaultConfiguration(untrusting);
        qputenv("NIMBORINDOORMAP_TILESERVER", server.url().toEncoded());

        TileCache cache(defaultNetworkAccessManagerFactory);
        QSignalSpy failed(&cache, &TileCache::tileError);
        cache.requestTile({1, 1, 17});
        QVERIFY(failed.wait());
        QVERIFY(failed[0][1].toString().endsWith("untrusted)"));
    }

    void purgesWhatHasExpired()
    {
        const QString fresh = TileCache::tileFilePath({1, 1, 17});
        const QString expired = TileCache::tileFilePath({1, 1, 5});
        createFile(fresh, inHours(1));
        createFile(fresh + ".part", inHours(-1));
        createFile(expired, inHours(-1));
        createFile(expired + ".part", inHours(-25));

        TileCache::purgeExpired();
        QVERIFY(QFile::exists(fresh));
        QVERIFY(QFile::exists(fresh + ".part"));
        QVERIFY(!QFile::exists(expired.chopped(qstrlen("/1/1.o5m"))));
    }

private:
    static HttpResponse answer(const HttpRequest &request)
    {
        return {.status = request.url.fileName() == "404.o5m" ? 404 : 200,
                .body = request.url.path().toUtf8(),
                .cutMidway = request.url.fileName() == "206.o5m"};
    }

    HttpServer m_server{answer};
};

QTEST_GUILESS_MAIN(TileCacheTest)
#include "tilecachetest.moc"
