/*
 * Checks how level tags are read, how elements are sorted into floors, and what a map tells of its
 * region, extent and site. The first tests call the level parser directly; the later ones build a
 * map from XML and compare its level map as a string. Numeric levels are tenths of a floor
 * throughout. Elements without a level, buildings that span several and absurd numbers are covered
 * too, because map data is entered by hand.
 */
#include <support/mapfixtures.h>

#include <nimbor/map/loader/levelparser.h>

#include <QLineF>
#include <QRegularExpression>
#include <QTest>

using namespace NimborIndoorMap;
using namespace TestSupport;
using namespace Qt::StringLiterals;
using Levels = QList<int>;

namespace {

/** From "key=value key=value". */
QByteArray tagsXml(const QByteArray &tags)
{
    QByteArray xml;
    for (const QByteArray &tag : tags.split(' ')) {
        // Spaces part the tags, so a value can hold neither a space nor an equals sign.
        xml += "<tag k='" + tag.split('=').first() + "' v='" + tag.split('=').last() + "'/>";
    }
    return xml;
}

/** Closed ways with the ids 1, 2 and so on. */
QByteArray areas(const QByteArrayList &tagLists)
{
    // All areas share this triangle, so they differ in id and tags alone. It spans 0.002 degrees
    // each way.
    QByteArray xml = "<node id='1' lat='50' lon='8'/><node id='2' lat='50.002' lon='8'/>"
                     "<node id='3' lat='50' lon='8.002'/>";
    int id = 0;
    for (const QByteArray &tags : tagLists) {
        xml += "<way id='" + QByteArray::number(++id) + "'><nd ref='1'/><nd ref='2'/><nd ref='3'/><nd ref='1'/>"
               + tagsXml(tags) + "</way>";
    }
    return xml;
}

/** Such as "10(E1):1,2 0:3". */
QString describeLevels(const MapData &data)
{
    QStringList levels;
    for (const auto &[level, elements] : data.levelMap()) {
        QStringList ids;
        for (OSM::Element element : elements) {
            ids.append(QString::number(element.id()));
        }
        const QString name = level.hasName() ? '(' + level.name() + ')' : QString();
        levels.append(QString::number(level.numericLevel()) + name + ':' + ids.join(','));
    }
    return levels.join(' ');
}

}

class MapDataTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parsesLevels_data()
    {
        QTest::addColumn<Levels>("expected");
        QTest::newRow("-1") << Levels{-10};
        // A comma is read as a decimal point, not as a separator.
        QTest::newRow("1,5") << Levels{15};
        // Rounds to whole tenths, away from zero: 0.25 is 2.5 tenths and becomes 3, and -0.25
        // becomes -3.
        QTest::newRow("0.25;-0.25;.5;1.") << Levels{3, -3, 5, 10};
        QTest::newRow("-2-0") << Levels{-20, -10, 0};
        // The first minus is a sign, the second means a range and the third is a sign again. A
        // range that runs backwards gives its end alone, here -20, and 10 for 3-1 below.
        QTest::newRow("-1--2") << Levels{-20};
        // A range steps by 10 from its start, so after 15 the next would be 25, past the end at
        // 20.
        QTest::newRow("0.5-2") << Levels{5, 15};
        QTest::newRow("3-1;5") << Levels{10, 50};
        QTest::newRow("1;;2") << Levels{10, 20};
        // A range without an end gives nothing, and the parts after it are still read.
        QTest::newRow("1-;3") << Levels{30};
        QTest::newRow("B1; 2e 3") << Levels{10, 20};
        QTest::newRow("-") << Levels{0};
        QTest::newRow("roof;") << Levels{};
        // Levels reach to 500 floors either way, and a range is cut there: 4990 and 5000 remain.
        QTest::newRow("499-999999999999") << Levels{4990, 5000};
        // The start is cut to -4995, not -5000, so the half level is kept; one step on, -4985
        // would pass the end at -4990.
        QTest::newRow("-9999.5--499") << Levels{-4995};
        // Single levels beyond the limit are dropped, not moved to it.
        QTest::newRow("501;-501;1e300") << Levels{};
    }

    void parsesLevels()
    {
        Levels levels;
        LevelParser::parse(QTest::currentDataTag(), {}, [&](int level, OSM::Element) { levels.append(level); });
        QTEST(levels, "expected");
    }

    void levelsOfAnElementIncludeItsRepeats_data()
    {
        QTest::addColumn<QByteArray>("tags");
        QTest::addColumn<Levels>("expected");
        QTest::newRow("repeated above") << "door=yes level=0 repeat_on=1"_ba << Levels{0, 10};
        // The levels come sorted and without repeats, although 0 and 1 are in both tags.
        QTest::newRow("overlapping") << "level=1;0 repeat_on=0-2"_ba << Levels{0, 10, 20};
        QTest::newRow("repeats only") << "repeat_on=-1;0.5"_ba << Levels{-10, 5};
        QTest::newRow("neither") << "door=yes"_ba << Levels{};
    }

    void levelsOfAnElementIncludeItsRepeats()
    {
        QFETCH(QByteArray, tags);
        const MapData map = mapFromXml("<node id='1' lat='50' lon='8'>" + tagsXml(tags) + "</node>");
        const std::vector<int> levels = LevelParser::allLevelsOf(&map.dataSet().nodes.front());
        QTEST(Levels(levels.begin(), levels.end()), "expected");
    }

    void boundsRangesToPlausibleStoreys_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        // Of a longer range 170 storeys remain, those nearest to the ground. The range here is
        // lopped to both sides of 0, from -850 to 840, which is 1690 / 10 + 1 = 170 levels. A
        // range on one side of 0 keeps the end close to it.
        QTest::newRow("-99999-99999") << -850 << 840;
        QTest::newRow("0-300") << 0 << 1690;
        QTest::newRow("-300--1") << -1700 << -10;
        QTest::newRow("-0.5-999") << -5 << 1685;
    }
    void boundsRangesToPlausibleStoreys()
    {
        QFETCH(int, first);
        QFETCH(int, last);
        // Has to be set before the call that warns, and fails the test if no warning comes.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("level range of more than 170 storeys")));
        Levels levels;
        LevelParser::parse(QTest::currentDataTag(), {}, [&](int level, OSM::Element) { levels.append(level); });
        QCOMPARE(levels.size(), 170);
        QCOMPARE(levels.front(), first);
        QCOMPARE(levels.back(), last);
        // Looks for neighbours that are not 10 apart. Together with the size and both ends this
        // fixes the whole list.
        QVERIFY(std::ranges::adjacent_find(levels, [](int a, int b) { return b - a != 10; }) == levels.end());
    }

    void halfLevelsLieBetweenFullOnes()
    {
        const auto describe = [](int number) {
            const MapLevel level(number);
            return QString("%1 %2 %3").arg(level.fullLevelBelow()).arg(level.name()).arg(level.fullLevelAbove());
        };
        // Written as floor below, name, floor above. A half level takes the name of the full one
        // towards 0: 5 and -5 are both called 0, and -15 is called -1.
        QCOMPARE(describe(5), "0 0 10");
        QCOMPARE(describe(-5), "-10 0 0");
        QCOMPARE(describe(-15), "-20 -1 -10");
    }

    void sortsIntoFloors_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<QString>("expected");
        const auto relation = [](const QByteArray &role) {
            return "<relation id='7'><member type='way' ref='1' role='" + role + "'/>" + tagsXml("level=1 name=Deck")
                   + "</relation>";
        };

        // An element without a level goes to 0, and repeat_on counts like level.
        QTest::newRow("highest first") << areas({"name=a", "level=-1 repeat_on=1;2"}) << "20:2 10:2 0:1 -10:2";
        // Level 1, from the node alone, and 3, from the track alone, are not listed. The platform
        // makes floor 2, and the node joins it there.
        QTest::newRow("nodes and tracks make no floor")
            << "<node id='9' lat='50' lon='8'>" + tagsXml("level=1;2") + "</node>"
                   + areas({"railway=rail level=0;3", "railway=platform level=2"})
            << "20:2,9 0:1";
        QTest::newRow("gates do") << "<node id='9' lat='50' lon='8'>" + tagsXml("aeroway=gate level=1") + "</node>"
                                  << "10:9";
        QTest::newRow("building") << areas({"building:levels=3 building:min_level=-1", "level=-2;-1;2"})
                                  << "20:2 0:1 -10:1,2 -20:2";
        // The building joins -20, which the second area makes. Neither -10 nor 10 is listed for
        // it.
        QTest::newRow("basements") << areas({"building:levels:underground=2 level=1", "level=-2"}) << "-20:1,2";
        // Ten times these numbers does not fit in an int, and stepping through such a range would
        // take too long. The first area joins the floors there are; the third lies beyond the
        // limit and is on none.
        QTest::newRow("absurd building") << areas({"max_level=2000000000 building:levels:underground=4000000000",
                                                   "level=500", "building:levels=2000000000 level=2000000000"})
                                         << "5000:1,2 0:1";
        // The bare roof, the second tag set without a known use and the construction below ground
        // go. A roof with an amenity and construction on level 0 stay, as areas 2 and 5.
        QTest::newRow("dropped") << areas({"building=roof", "building=roof amenity=fuel", "vindle_land=yes",
                                           "railway=construction level=-1", "railway=construction level=0"})
                                 << "0:2,5";
        // G has no level with it and A;B is more than one name, so neither names a floor. Of E1
        // and E2 the first is taken.
        QTest::newRow("names") << areas(
            {"level:ref=G", "level=1 level:ref=A;B", "level=1 level:ref=E1", "level=1 level:ref=E2"})
                               << "10(E1):2,3,4 0:1";
        // A relation with a shell member names the floor and beats level:ref. With the role outer,
        // in the next row, its name is not used.
        QTest::newRow("level relation") << areas({"level=1 level:ref=E1"}) + relation("shell") << "10(Deck):7,1";
        QTest::newRow("other relation") << areas({"level=1 level:ref=E1"}) + relation("outer") << "10(E1):7,1";
    }

    void sortsIntoFloors()
    {
        QFETCH(QByteArray, xml);
        QTEST(describeLevels(mapFromXml(xml)), "expected");
    }

    void droppedElementGivesRegionButNoBox()
    {
        MapData data;
        // Taken before the data is set: a copy shares its content with the original, so the checks
        // below can ask the copy.
        const MapData copy = data;
        // The small letters of de are not accepted, and CH is taken before AT, although the roof
        // itself is dropped from the floors.
        data.setDataSet(dataSetFromXml(areas({"addr:country=de", "building=roof addr:country=CH", "addr:country=AT"})));
        QCOMPARE(copy.regionCode(), "CH");
        QVERIFY(QLineF(copy.center(), {8.001, 50.001}).length() < 1e-6);
        // Half the diagonal of the box: about 222 metres north and 143 east at this latitude give
        // 264, and half of that is 132.
        QCOMPARE(qRound(copy.radius()), 132);

        data.setDataSet(dataSetFromXml(areas({"building=roof"})));
        QVERIFY(copy.isEmpty());
        QVERIFY(!copy.boundingBox().isValid());
        // The new data names no country, so the earlier region stays.
        QCOMPARE(copy.regionCode(), "CH");
        QVERIFY(copy == data);
        QVERIFY(copy != MapData());
    }

    /** A track in a tunnel kilometres long, a room and two shops, each kept only when its tags are given. */
    void findsTheSite_data()
    {
        QTest::addColumn<QByteArray>("trackTags");
        QTest::addColumn<QByteArray>("roomTags");
        QTest::addColumn<QByteArray>("shopTags");
        QTest::addColumn<QString>("longitudes");
        // Rooms decide alone: the box ends at 8.051, before the shops at 8.052 and 8.053, and far
        // from the track.
        QTest::newRow("rooms") << "railway=rail level=-1"_ba
                               << "indoor=room level=0"_ba
                               << "shop=bakery level=0"_ba << u"8.0500 to 8.0510"_s;
        // Without a room the shops set the extent, because they have a level. In the next row they
        // have none, and the box covers the whole data, track included.
        QTest::newRow("places on a floor")
            << "railway=rail level=-1"_ba << QByteArray() << "shop=bakery level=0"_ba << u"8.0520 to 8.0530"_s;
        QTest::newRow("nothing of a floor")
            << "railway=rail level=-1"_ba << QByteArray() << "shop=bakery"_ba << u"8.0000 to 8.1000"_s;
    }
    void findsTheSite()
    {
        QFETCH(QByteArray, trackTags);
        QFETCH(QByteArray, roomTags);
        QFETCH(QByteArray, shopTags);
        QByteArray xml = "<node id='1' lat='50' lon='8'/><node id='2' lat='50.05' lon='8.1'/>"
                         "<node id='3' lat='50.05' lon='8.05'/><node id='4' lat='50.051' lon='8.05'/>"
                         "<node id='5' lat='50.051' lon='8.051'/>"
                         "<way id='1'><nd ref='1'/><nd ref='2'/>"
                         + tagsXml(trackTags) + "</way>";
        // Without tags the whole way is left out. Its nodes stay in the data, which does not widen
        // the site.
        if (!roomTags.isEmpty()) {
            xml += "<way id='2'><nd ref='3'/><nd ref='4'/><nd ref='5'/><nd ref='3'/>" + tagsXml(roomTags) + "</way>";
        }
        xml += "<node id='6' lat='50.05' lon='8.052'>" + tagsXml(shopTags)
               + "</node><node id='7' lat='50.05' lon='8.053'>" + tagsXml(shopTags) + "</node>";
        const OSM::BoundingBox site = mapFromXml(xml).siteBoundingBox();
        QTEST(u"%1 to %2"_s.arg(site.min.lonF(), 0, 'f', 4).arg(site.max.lonF(), 0, 'f', 4), "longitudes");
    }

    void realStationHasItsFloors()
    {
        SKIP_WITHOUT_TEST_DATA();
        const MapData data = mapFromSite("berlin-hbf");
        Levels fullLevels;
        for (const auto &entry : data.levelMap()) {
            // Half levels are passed over, so the list holds full floors, highest first.
            if (entry.first.isFullLevel()) {
                fullLevels.append(entry.first.numericLevel());
            }
        }
        QCOMPARE(fullLevels, (Levels{20, 10, 0, -10, -20}));
    }
};

QTEST_GUILESS_MAIN(MapDataTest)
#include "mapdatatest.moc"
