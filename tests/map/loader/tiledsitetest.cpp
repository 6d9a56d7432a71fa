#include <support/httpserver.h>
#include <support/mapfixtures.h>

#include <nimbor/map/loader/maploader.h>

#include <QSignalSpy>
#include <QTest>

#include <map>
#include <set>

using namespace NimborIndoorMap;
using namespace TestSupport;

namespace {

/** A ring may come back with another first node, and tiles wind all rings the same way. */
bool isSamePath(const OSM::Way &a, const OSM::Way &b)
{
    if (!a.isClosed() || !b.isClosed() || a.nodes.size() != b.nodes.size()) {
        return a.nodes == b.nodes;
    }
    std::vector<OSM::Id> twice(a.nodes.begin(), a.nodes.end() - 1);
    twice.insert(twice.end(), a.nodes.begin(), a.nodes.end());
    return !std::ranges::search(twice, b.nodes).empty()
           || std::search(twice.begin(), twice.end(), b.nodes.rbegin(), b.nodes.rend()) != twice.end();
}

bool isInOneTile(OSM::BoundingBox box)
{
    return OSM::contains(Tile::fromCoordinate(box.min.latF(), box.min.lonF(), 17).boundingBox(), box.max);
}

}

/** Compares a real station that is loaded from tiles with the file that the tiles were cut from. */
class TiledSiteTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        SKIP_WITHOUT_TEST_DATA();
        const HttpServer server(HttpServer::serveDirectory(testDataPath("tiles")));
        qputenv("NIMBORINDOORMAP_TILESERVER", server.url().toEncoded());
        MapLoader loader;
        loader.loadForCoordinate(52.1305, 11.6270);
        QVERIFY(QSignalSpy(&loader, &MapLoader::done).wait(120'000));
        QCOMPARE(loader.errorMessage(), "");
        m_tiled = loader.takeData();
        m_uncut = mapFromSite("magdeburg-hbf");
        qInfo() << server.requests().size() << "tiles for" << m_tiled.boundingBox();
    }

    void waysKeepTheirNodes()
    {
        std::map<OSM::Id, std::set<OSM::Id>> nodesBySource;
        for (const OSM::Way &way : m_tiled.dataSet().ways) {
            nodesBySource[OSM::Element(&way).sourceId()].insert(way.nodes.begin(), way.nodes.end());
        }

        int cut = 0;
        int whole = 0;
        for (const OSM::Way &way : m_uncut.dataSet().ways) {
            OSM::Element(&way).recomputeBoundingBox(m_uncut.dataSet());
            const OSM::BoundingBox loaded = m_tiled.boundingBox();
            if (!OSM::contains(loaded, way.bbox.min) || !OSM::contains(loaded, way.bbox.max)) {
                continue;
            }
            for (OSM::Id node : way.nodes) {
                QVERIFY2(nodesBySource[way.id].contains(node), qPrintable(way.url()));
            }
            if (!isInOneTile(way.bbox)) {
                ++cut;
                whole += isSamePath(way, *m_tiled.dataSet().way(way.id));
            }
        }
        qInfo() << whole << "of" << cut << "cut ways came back whole";
        QVERIFY(cut > 100);
        QVERIFY(whole >= cut * 0.95);
    }

private:
    MapData m_tiled;
    MapData m_uncut;
};

QTEST_GUILESS_MAIN(TiledSiteTest)
#include "tiledsitetest.moc"
