/*
 * Loads a station from a local server's tiles and checks that joining them restores what the uncut
 * file holds. initTestCase() fills the two maps once, and the tests then compare them: the site's
 * box, the nodes of each way and the platforms found. Parts outside the loaded box are left out of
 * the comparison, because the uncut file reaches further than the tiles that were fetched.
 */
#include <support/httpserver.h>
#include <support/mapfixtures.h>

#include <nimbor/map/content/platformfinder.h>
#include <nimbor/map/loader/maploader.h>

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <map>
#include <set>

using namespace NimborIndoorMap;
using namespace TestSupport;

namespace {

/** A ring may come back with another first node, and tiles wind all rings the same way. */
bool isSamePath(const OSM::Way &a, const OSM::Way &b)
{
    // An open way has to match node for node in the same direction; the tolerance below is for
    // rings.
    if (!a.isClosed() || !b.isClosed() || a.nodes.size() != b.nodes.size()) {
        return a.nodes == b.nodes;
    }
    // The ring is laid out twice without repeating the joint, so that each starting point appears
    // as a run: A B C A becomes A B C A B C A, which contains B C A B. Searching for the reversed
    // nodes covers the other winding.
    std::vector<OSM::Id> twice(a.nodes.begin(), a.nodes.end() - 1);
    twice.insert(twice.end(), a.nodes.begin(), a.nodes.end());
    return std::search(twice.begin(), twice.end(), b.nodes.begin(), b.nodes.end()) != twice.end()
           || std::search(twice.begin(), twice.end(), b.nodes.rbegin(), b.nodes.rend()) != twice.end();
}

/** Such as "1 level 0, stop 12, edge 34, area 56, 2 sections, lines RE 1/S 1". */
QStringList describeRailPlatforms(const MapData &data, OSM::BoundingBox area)
{
    QStringList descriptions;
    for (const Platform &platform : PlatformFinder().find(data)) {
        if (platform.mode() == Platform::Rail && OSM::contains(area, platform.position())) {
            descriptions.append(QString("%1 level %2, stop %3, edge %4, area %5, %6 sections, lines %7")
                                    .arg(platform.name())
                                    .arg(platform.level())
                                    .arg(platform.stopPoint().id())
                                    .arg(platform.edge().id())
                                    .arg(platform.area().id())
                                    .arg(platform.sections().size())
                                    .arg(platform.lines().join('/')));
        }
    }
    return descriptions;
}

bool isInOneTile(OSM::BoundingBox box)
{
    // The corner of least latitude and longitude picks the tile. If the opposite corner is in it
    // as well, so is the whole box.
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
        // The spy is made after the load has started, so done must come from the event loop; the
        // local server also needs that loop to answer.
        QVERIFY(QSignalSpy(&loader, &MapLoader::done).wait(120'000));
        QCOMPARE(loader.errorMessage(), "");
        m_tiled = loader.takeData();
        m_uncut = mapFromSite("magdeburg-hbf");
        qInfo() << server.requests().size() << "tiles for" << m_tiled.boundingBox();
    }

    /** The loaded box holds the surroundings too; the map frames only the site. */
    void knowsTheSiteWithinTheLoadedBox()
    {
        const OSM::BoundingBox site = m_tiled.siteBoundingBox();
        const OSM::BoundingBox loaded = m_tiled.boundingBox();
        QVERIFY(OSM::contains(site, OSM::Coordinate(52.1305, 11.6270)));
        QVERIFY(OSM::contains(loaded, site.min) && OSM::contains(loaded, site.max));
        QCOMPARE_LT(site.max.longitude - site.min.longitude, loaded.max.longitude - loaded.min.longitude);
    }

    void waysKeepTheirNodes()
    {
        // A way can come back in several pieces with ids of their own, so their nodes are gathered
        // under the id of the way they were cut from.
        std::map<OSM::Id, std::set<OSM::Id>> nodesBySource;
        for (const OSM::Way &way : m_tiled.dataSet().ways) {
            nodesBySource[OSM::Element(&way).sourceId()].insert(way.nodes.begin(), way.nodes.end());
        }

        int cut = 0;
        int whole = 0;
        for (const OSM::Way &way : m_uncut.dataSet().ways) {
            OSM::Element(&way).recomputeBoundingBox(m_uncut.dataSet());
            const OSM::BoundingBox loaded = m_tiled.boundingBox();
            // Ways that leave the loaded box are passed over, as some of their nodes may lie in
            // tiles that were never fetched.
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
        // Without enough cut ways the share below would mean little. Not each has to be joined
        // into one: of 200 cut ways, 190 must come back whole.
        QVERIFY(cut > 100);
        QVERIFY(whole >= cut * 0.95);
    }

    void platformsAreThoseOfTheUncutFile()
    {
        // The file also reaches the next station down the line.
        const QStringList platforms = describeRailPlatforms(m_tiled, m_tiled.boundingBox());
        QCOMPARE(platforms, describeRailPlatforms(m_uncut, m_tiled.boundingBox()));
        for (int number = 1; number <= 9; ++number) {
            // Guards against two lists that are equal but both wrong. The space after the number
            // keeps "1" from matching platform 10 or 11.
            QCOMPARE(platforms.filter(QRegularExpression(QString("^%1 ").arg(number))).size(), 1);
        }
    }

private:
    MapData m_tiled;
    MapData m_uncut;
};

QTEST_GUILESS_MAIN(TiledSiteTest)
#include "tiledsitetest.moc"
