/*
 * Checks how platforms are put together from the stops, tracks, edges, areas, signs and routes of
 * a map. Small helpers write OSM XML with positions in metres, each data row joins such pieces,
 * and the platforms found are turned into short strings and compared in order. The distances are
 * chosen to fall just inside or just outside what the finder still joins. The tests on real
 * stations come last and check names and lines over a whole site.
 */
#include <nimbor/map/content/platformfinder.h>
#include <support/mapfixtures.h>

#include <QMetaEnum>
#include <QTest>

using namespace NimborIndoorMap;
using namespace TestSupport;

namespace {

// Commas part the tags, so a value may hold semicolons but no comma. Empty parts are skipped
// because track() leaves a trailing comma when the stop has no further tags.
QString tags(const QString &list)
{
    QString xml;
    for (const QString &tag : list.split(',', Qt::SkipEmptyParts)) {
        xml += QString("<tag k='%1' v='%2'/>").arg(tag.section('=', 0, 0), tag.section('=', 1));
    }
    return xml;
}

/** Positions are metres, on the equator. */
QString node(int id, double east, double north, const QString &list = {})
{
    // A degree on the equator is about 111195 metres, so 50 metres become 0.0004497. Seven
    // decimals keep the error near a centimetre, which the cases close to a limit need.
    return QString("<node id='%1' lat='%2' lon='%3'>")
               .arg(id)
               .arg(north / 111'195, 0, 'f', 7)
               .arg(east / 111'195, 0, 'f', 7)
           + tags(list) + "</node>";
}

QString way(int id, const QList<int> &nodes, const QString &list)
{
    QString xml = QString("<way id='%1'>").arg(id);
    for (const int node : nodes) {
        xml += QString("<nd ref='%1'/>").arg(node);
    }
    return xml + tags(list) + "</way>";
}

/** Way @p id from west to east, over the nodes id to id + 2, of which the middle one is a stop. */
QString track(int id, double north, const QString &stopTags, const QString &wayTags = "railway=rail")
{
    // Takes up three node ids, so tracks in one map need ids at least three apart; the rows below
    // step by ten.
    return node(id, 0, north) + node(id + 1, 50, north, "public_transport=stop_position," + stopTags)
           + node(id + 2, 100, north) + way(id, {id, id + 1, id + 2}, wayTags);
}

/** The corners of an island from 2 to 10 metres north, and a section sign on its southern side. */
const QString IslandNodes =
    node(1, 0, 2) + node(2, 20, 2, "railway:platform:section=A") + node(3, 100, 2) + node(4, 100, 10) + node(5, 0, 10);

QString island(const QString &list)
{
    // Uses way id 1 and brings its own nodes. The area is 100 metres long and 8 wide, and closes
    // by repeating node 1.
    return IslandNodes + way(1, {1, 2, 3, 4, 5, 1}, "railway=platform," + list);
}

QString route(int id, const char *memberType, int member, const QString &list)
{
    return QString("<relation id='%1'><member type='%2' ref='%3'/>").arg(id).arg(memberType).arg(member) + tags(list)
           + "</relation>";
}

QString describe(const Platform &platform)
{
    QStringList parts{QMetaEnum::fromType<Platform::Mode>().valueToKey(platform.mode()), platform.name()};
    if (platform.hasLevel()) {
        parts.append("level " + QString::number(platform.level()));
    }
    // The word area appears for an area that is not also the edge, and the word edge for an edge
    // that is not also the stop. A platform known from its stop alone therefore shows neither.
    if (platform.area() != platform.edge()) {
        parts.append("area");
    }
    if (platform.edge() != platform.stopPoint()) {
        parts.append("edge");
    }
    // A section is written with the id of the node that marks it, so A@2 is the sign in
    // IslandNodes.
    for (const PlatformSection &section : platform.sections()) {
        parts.append(section.name() + '@' + QString::number(section.position().id()));
    }
    return (parts + platform.lines()).join(' ');
}

}

class PlatformFinderTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void prefersNamesThatLookLikeNumbers()
    {
        // Up to three digits pass, as do two digits with one small letter, or one capital. The
        // second list goes just past each of these.
        for (const QString name : {"1", "123", "12a", "A"}) {
            QVERIFY(Platform::isPlausibleName(name));
        }
        for (const QString name : {"", "1234", "12A", "12ab", "AB", "a", "Gleis 1"}) {
            QVERIFY(!Platform::isPlausibleName(name));
        }
        QCOMPARE(Platform::preferredName("AB", "123"), "123");
        // Both are plausible here, and the first one stays. In the last case neither is, and the
        // second one is taken.
        QCOMPARE(Platform::preferredName("34", "4"), "34");
        QCOMPARE(Platform::preferredName("", "Gleis 4"), "Gleis 4");
        QCOMPARE(Platform::preferredName("Gleis 12", "Voie 12"), "Voie 12");
    }

    void assemblesPlatforms_data()
    {
        QTest::addColumn<QString>("xml");
        QTest::addColumn<QStringList>("platforms");
        // The edge is the southern side of the island, 2 metres north. Added to island(), it
        // writes nodes 1 to 5 twice, with equal content.
        const QString edge = IslandNodes + way(2, {1, 2, 3}, "railway=platform_edge,ref=3");

        // The track name GLEIS 10 yields 10 and beats the stop's Central. Light rail counts as
        // Rail, and the modes of the last stop overrule its track. Rows sort by mode, then by
        // number, so 2 precedes 10.
        QTest::newRow("names, modes and order")
            << track(10, 0, "name=Central", "railway=rail,name=GLEIS 10")
                   + track(20, 20, "", "railway=light_rail,railway:track_ref=2")
                   + track(30, 40, "ref=1", "railway=tram") + track(40, 60, "ref=1,subway=yes,rail=no")
            << QStringList{"Rail 2", "Rail 10", "Subway 1", "Tram 1"};
        // In turn: a bus stop, a buffer stop, two kinds of disused track, and a stop for which
        // neither node nor track has a name.
        QTest::newRow("what is no platform")
            << track(10, 0, "ref=1,bus=yes") + track(20, 20, "ref=2,railway=buffer_stop")
                   + track(30, 40, "ref=3", "railway=disused") + track(40, 60, "ref=4", "railway=rail,disused=yes")
                   + track(50, 80, "")
            << QStringList();
        // A half level is moved to a full floor: -0.5 goes to -10, where the room lies.
        QTest::newRow("levels") << track(10, 0, "ref=1", "railway=rail,level=0") + island("ref=2,level=-0.5")
                                       + way(90, {1, 3, 4}, "indoor=room,level=-1")
                                << QStringList{"Rail 1 level 0", "Rail 2 level -10 area A@2"};
        // Here 0.5 goes to 0, since there is no floor 1 to go to.
        QTest::newRow("half level beside the only floor")
            << track(10, 0, "ref=1", "railway=tram,level=0") + island("ref=2,level=0.5,tram=yes")
            << QStringList{"Tram 1 level 0", "Tram 2 level 0 area A@2"};
        // Both tracks run 2 metres from the area, one on each side, and each takes its own number
        // and the same area.
        QTest::newRow("island between two tracks") << island("ref=3;4") + track(10, 0, "ref=3") + track(20, 12, "ref=4")
                                                   << QStringList{"Rail 3 area A@2", "Rail 4 area A@2"};
        // The edge lies at 2, so this stop is 4.4 metres away and joins it, taking its name. In
        // the next row 4.6 metres are too far, and the edge alone makes no platform.
        QTest::newRow("stop beside an edge") << edge + track(10, -2.4, "") << QStringList{"Rail 3 edge A@2"};
        QTest::newRow("stop too far from the edge") << edge + track(10, -2.6, "ref=3") << QStringList{"Rail 3"};
        QTest::newRow("edge along an area")
            << edge + island("ref=3") + track(10, 0, "") << QStringList{"Rail 3 area edge A@2"};
        // The nearby stop has the same ref but another identifier and stays apart. The stop at 90
        // metres shares the identifier, so it gets the area, and its 5 wins over the area's 3.
        QTest::newRow("IFOPT of a platform decides")
            << island("ref=3,ref:IFOPT=de:1:2:3:4") + track(10, 0, "ref=3,ref:IFOPT=de:1:2:3:5")
                   + track(20, 90, "ref=5,ref:IFOPT=de:1:2:3:4")
            << QStringList{"Rail 3", "Rail 5 area A@2"};
        // Nord and Süd share an identifier of three parts and still stay two platforms. The two
        // with ref 7 are close to each other, but their identifiers differ, so they are not
        // joined.
        QTest::newRow("IFOPT of a stop area does not")
            << track(10, 30, "name=Nord,ref:IFOPT=de:05315:11212") + track(20, 50, "name=Süd,ref:IFOPT=de:05315:11212")
                   + track(30, 0, "ref=7,ref:IFOPT=de:05315:11213") + island("ref=7,ref:IFOPT=de:05315:11212:1")
            << QStringList{"Rail 7 area A@2", "Rail 7", "Rail Nord", "Rail Süd"};
        // The stops on each track are 1000 metres apart. They must neither lend each other their
        // names nor be merged, even where both have ref 1.
        QTest::newRow("stops of neighbouring stations on one track")
            << node(10, 0, 0) + node(11, 10, 0, "public_transport=stop_position,name=Adlerplatz")
                   + node(12, 1010, 0, "public_transport=stop_position,name=Brunnenweg") + node(13, 1020, 0)
                   + way(10, {10, 11, 12, 13}, "railway=tram") + node(20, 0, 20)
                   + node(21, 10, 20, "public_transport=stop_position,ref=1")
                   + node(22, 1010, 20, "public_transport=stop_position,ref=1") + node(23, 1020, 20)
                   + way(20, {20, 21, 22, 23}, "railway=rail")
            << QStringList{"Rail 1", "Rail 1", "Tram Adlerplatz", "Tram Brunnenweg"};
        QTest::newRow("refs of an area") << island("ref=3; 4") << QStringList{"Rail 3 area A@2", "Rail 4 area A@2"};
        // The ref of the area is no plausible number, so the name of the stop is kept.
        QTest::newRow("name for a ref") << island("ref=Technopark/Bstg. 5B") + track(10, 0, "name=Technopark")
                                        << QStringList{"Rail Technopark area A@2"};
        // Sign B is 4.9 metres from the edge and names platform 3 among others, so it counts; C is
        // 5.1 metres away and does not. The second A adds nothing, as the first one keeps its
        // place.
        QTest::newRow("signs near the edge")
            << edge + track(10, 0, "") + node(6, 70, 6.9, "pole=landmark_sign,platform:ref=3;9,ref=B")
                   + node(7, 90, 7.1, "railway=platform_marker,ref=C") + node(8, 22, 4, "railway=platform_marker,ref=A")
            << QStringList{"Rail 3 edge A@2 B@6"};
        // Route 1 holds the stop and route 3 reaches the track through relation 2, whose own ref
        // is no line. Relation 4 contains itself and must not make the search run forever. S2
        // comes twice but is listed once, and S2 sorts before S10.
        QTest::newRow("lines") << track(10, 0, "ref=1") + route(1, "node", 11, "route=train,ref=S10;S2")
                                      + route(2, "way", 10, "route=tracks,ref=3900")
                                      + route(3, "relation", 2, "route=train,ref=S2;RE1")
                                      + route(4, "relation", 4, "route=train,ref=loop")
                               << QStringList{"Rail 1 RE1 S2 S10"};
    }

    void assemblesPlatforms()
    {
        QFETCH(QString, xml);
        const MapData map = mapFromXml(xml.toUtf8());
        QStringList platforms;
        std::ranges::transform(PlatformFinder().find(map), std::back_inserter(platforms),
                               [](const Platform &p) { return describe(p); });
        QTEST(platforms, "platforms");
    }

    void findsFrankfurtsPlatforms()
    {
        SKIP_WITHOUT_TEST_DATA();
        const MapData map = mapFromSite("frankfurt-hbf");
        QStringList names;
        for (const Platform &platform : PlatformFinder().find(map)) {
            if (platform.mode() == Platform::Rail) {
                names.append(platform.name());
                QVERIFY2(!platform.lines().isEmpty(), qPrintable(platform.name()));
            }
        }
        QCOMPARE(names.join(' '), "1 1a 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 101 102 103 104");
    }

    void namesCityStopsAfterThemselves()
    {
        SKIP_WITHOUT_TEST_DATA();
        // Stops of neighbouring stations, and names in the refs of platform areas, once lent their names to others.
        for (const QString site : {"frankfurt-hbf", "magdeburg-hbf"}) {
            const MapData map = mapFromSite(site);
            int count = 0;
            for (const Platform &platform : PlatformFinder().find(map)) {
                if (platform.mode() == Platform::Tram || platform.mode() == Platform::Subway) {
                    // The name has to come from the stop's own tags, not from a neighbour or an
                    // area.
                    const OSM::Element stop = platform.stopPoint();
                    QVERIFY2(!stop.isNull() && platform.name() == stop.tagValue("local_ref", "ref", "name"),
                             qPrintable(site + ": " + platform.name() + " at " + stop.url()));
                    ++count;
                }
            }
            // Without this the loop would also pass on a site where no such platform is found.
            QVERIFY(count >= 10);
        }
    }
};

QTEST_GUILESS_MAIN(PlatformFinderTest)
#include "platformfindertest.moc"
