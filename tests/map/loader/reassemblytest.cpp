/*
 * Checks two steps of putting a map together from tiles: VindleGeometryAssembler joins ways and
 * relations that were cut at tile borders, and SiteExtentSearch decides how large an area a site
 * needs. For the first, makeTile() turns a short notation into tiles, which are merged one by one
 * and finalized, and the resulting data set is compared as text. For the second, wayAcross()
 * builds elements from distances in metres and neededMetres() turns the box found back into
 * metres. An assembler needs its data set before the first merge and finalize() after the last. A
 * search keeps its state from one query to the next, so the order of the checks matters.
 */
#include <support/osmfixtures.h>

#include <nimbor/map/loader/siteextentsearch_p.h>
#include <nimbor/map/loader/vindlegeometryassembler_p.h>
#include <nimbor/osm/geometry.h>

#include <QRect>
#include <QTest>

using namespace NimborIndoorMap;

namespace {

// New ids count upwards from here: -100, -99, -98. The tiles' own negative ids, -1 to -4, are far
// enough away not to be mistaken for them.
constexpr OSM::Id FirstNewId = -100;

/**
 * Reads a tile from a short notation, with elements separated by semicolons: "n ID X Y" in fixed-point units,
 * "w ID SOURCE NODE..." and "r ID SOURCE MEMBER..." for a multipolygon, where a member is "w-1" or "r-1" and source 0
 * means none. The real nodes 1 to 9 are in every tile.
 */
OSM::DataSetMergeBuffer makeTile(const QByteArray &notation, OSM::DataSet &dataSet)
{
    OSM::DataSetMergeBuffer tile;
    for (OSM::Id id = 1; id <= 9; ++id) {
        tile.nodes.push_back({id, {1.0, 1.0}});
    }
    for (const QByteArray &element : notation.split(';')) {
        // simplified() removes the blank that follows a semicolon, which would otherwise become an
        // empty first word.
        const QByteArrayList words = element.simplified().split(' ');
        const OSM::Id id = words[1].toLongLong();
        std::vector<OSM::Tag> tags;
        if (words[2] != "0") {
            OSM::setTagValue(tags, dataSet.makeTagKey("qv:oid"), words[2]);
        }
        if (words[0] == "n") {
            tile.nodes.push_back({id, OSM::Coordinate::fromFixedPoint(words[3].toUInt(), words[2].toUInt())});
        } else if (words[0] == "w") {
            tile.ways.push_back({.id = id, .tags = tags});
            for (const QByteArray &node : words.mid(3)) {
                tile.ways.back().nodes.push_back(node.toLongLong());
            }
        } else {
            OSM::setTagValue(tags, dataSet.makeTagKey("type"), "multipolygon");
            tile.relations.push_back({.id = id, .tags = tags});
            for (const QByteArray &member : words.mid(3)) {
                const auto type = member[0] == 'w' ? OSM::Type::Way : OSM::Type::Relation;
                // In "w-1" the first letter gives the type and the rest, "-1", the id.
                tile.relations.back().members.emplace_back(member.mid(1).toLongLong(), type, dataSet.makeRole("outer"));
            }
        }
    }
    return tile;
}

/** The diagonal of a box at the equator, in metres east and north of 0, 0. */
QByteArray wayAcross(int id, QRect metres, const QByteArray &key, const QByteArray &value)
{
    // Divides by the length of one degree at the equator. Seven decimals are about one centimetre,
    // so rounding to whole metres later restores the numbers put in.
    const auto degrees = [](int length) { return QString::number(length / OSM::distance(0, 0, 1, 0), 'f', 7); };
    return QString("<node id='%1' lon='%2' lat='%3'/><node id='-%1' lon='%4' lat='%5'/>"
                   "<way id='%1'><nd ref='%1'/><nd ref='-%1'/><nd ref='%1'/><tag k='%6' v='%7'/></way>")
        .arg(QString::number(id), degrees(metres.x()), degrees(metres.y()), degrees(metres.x() + metres.width()),
             degrees(metres.y() + metres.height()), QString(key), QString(value))
        .toUtf8();
}

// The rectangle holds west, south, width and height, so unlike on a screen its y grows northwards.
QRect neededMetres(SiteExtentSearch &search, const QByteArray &xml)
{
    const auto metres = [](double degrees) { return qRound(degrees * OSM::distance(0, 0, 1, 0)); };
    const OSM::BoundingBox box = search.neededBoundingBox(TestSupport::dataSetFromXml(xml));
    return {metres(box.min.lonF()), metres(box.min.latF()), metres(box.max.lonF() - box.min.lonF()),
            metres(box.max.latF() - box.min.latF())};
}

}

class ReassemblyTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void stitches_data()
    {
        QTest::addColumn<QByteArrayList>("tiles");
        QTest::addColumn<QStringList>("expected");
        using Tiles = QByteArrayList;

        const QByteArray left = "n -1 10 0; w -1 50 1 2 -1";
        // Its first cut node is 2 units off in both directions from the one in the left tile, and
        // the two are still joined. In "cuts too far apart" the distance is 3 units, and they are
        // not.
        const QByteArray middle = "n -1 12 2; n -2 20 0; w -1 50 -1 3 -2";
        const QByteArray right = "n -1 20 0; w -1 50 -1 4";
        const QStringList whole{"w50 1,2,3,4 []"};
        QTest::newRow("line, middle last") << Tiles{left, right, middle} << whole;
        QTest::newRow("line, middle first") << Tiles{middle, left, right} << whole;
        // Without the right tile the way keeps the cut node -2 as its end.
        QTest::newRow("line, far end missing") << Tiles{middle, left} << QStringList{"w50 1,2,3,-2 []"};
        QTest::newRow("line, fragments reversed")
            << Tiles{middle, "n -1 10 0; w -1 50 -1 2 1", "n -1 20 0; w -1 50 4 -1"} << whole;
        // The second piece stays a way of its own, with its source in a tag. Its node -1 clashes
        // with that of the first tile and becomes -100.
        QTest::newRow("cuts too far apart") << Tiles{left, "n -1 13 0; w -1 50 -1 3"}
                                            << QStringList{"w-1 -100,3 [qv:oid=50]", "w50 1,2,-1 []"};
        QTest::newRow("duplicate") << Tiles{left + "; n -2 10 0; w -2 50 1 2 -2"} << QStringList{"w50 1,2,-1 []"};
        // Way 50 passes through the first tile twice, and both pieces consist of cut nodes alone.
        // It runs from 1 along y = 0 to 2 and back along y = 9 to 3; if one piece were dropped as
        // a duplicate, the way would fall apart.
        QTest::newRow("two crossings are no duplicates")
            << Tiles{"n -1 10 0; n -2 20 0; n -3 20 9; n -4 10 9; w -1 50 -1 -2; w -2 50 -3 -4",
                     "n -1 10 0; n -2 10 9; w -1 50 1 -1; w -2 50 -2 3", "n -1 20 0; n -2 20 9; w -1 50 -1 2 -2"}
            << QStringList{"w50 1,2,3 []"};

        const QByteArray cuts = "n -1 10 0; n -2 10 9;";
        // Both halves are closed along the cut from -1 to -2. Joining them removes that edge and
        // leaves the ring 1, 2, 3, 4, 1.
        QTest::newRow("ring") << Tiles{cuts + "w -1 50 1 -1 -2 4 1", cuts + "w -1 50 -1 2 3 -2 -1"}
                              << QStringList{"w50 1,2,3,4,1 []"};
        QTest::newRow("ring that starts at the cut")
            << Tiles{cuts + "w -1 50 -2 4 1 -1 -2", cuts + "w -1 50 2 3 -2 -1 2"} << QStringList{"w50 4,1,2,3,4 []"};
        // These ways have no source and are joined through relation 70. In the second tile the cut
        // nodes become -100 and -99 and the way -98; its nodes move to way -1, and it stays behind
        // empty.
        QTest::newRow("multipolygon")
            << Tiles{cuts + "w -1 0 1 -1 -2 4 1; r -1 70 w-1", cuts + "w -1 0 -1 2 3 -2 -1; r -1 70 w-1"}
            << QStringList{"w-98  []", "w-1 1,2,3,4,1 []", "r70 w-1@outer [type=multipolygon]"};
        QTest::newRow("member that is joined late")
            << Tiles{left, right + "; r -1 70 w-1", middle + "; r -1 70 w-1"}
            << whole + QStringList{"r70 w50@outer [type=multipolygon]"};
        // Relation 5 names its member r-1 before that relation appears in the tile, and must still
        // end up with the new id -99.
        QTest::newRow("clashing ids") << Tiles{"w -1 0 1 2; r -1 0 w-1", "w -1 0 3 4; r 5 0 r-1; r -1 0 w-1"}
                                      << QStringList{"w-100 3,4 []", "w-1 1,2 []",
                                                     "r-99 w-100@outer [type=multipolygon]",
                                                     "r-1 w-1@outer [type=multipolygon]",
                                                     "r5 r-99@outer [type=multipolygon]"};
    }

    void stitches()
    {
        QFETCH(QByteArrayList, tiles);
        // The counter is shared by all assemblers, so without this reset the expected ids would
        // depend on the rows run before.
        VindleGeometryAssembler::s_nextInternalId = FirstNewId;
        OSM::DataSet dataSet;
        VindleGeometryAssembler assembler;
        assembler.setDataSet(&dataSet);
        for (const QByteArray &notation : tiles) {
            OSM::DataSetMergeBuffer tile = makeTile(notation, dataSet);
            assembler.merge(&tile);
        }
        assembler.finalize();

        // Every tile brings its own copy of node 1, and merging must keep a single one.
        QCOMPARE(std::ranges::count(dataSet.nodes, 1, &OSM::Node::id), 1);
        dataSet.nodes.clear();
        QTEST(TestSupport::describe(dataSet), "expected");
    }

    void findsSiteExtent()
    {
        SiteExtentSearch search;
        search.start({0.0, 0.0});
        // The mall lies from 50 to 550 m and does not contain the starting point, so the box stays
        // at 100 m to each side.
        QCOMPARE(neededMetres(search, wayAcross(1, {50, 50, 500, 500}, "shop", "mall")), QRect(-100, -100, 200, 200));
        const QByteArray mall = wayAcross(1, {-10, -10, 60, 60}, "shop", "mall");
        // This mall contains the starting point. It reaches from -10 to 50 m, and with 100 m added
        // on both sides that is -110 to 150, a width of 260.
        QCOMPARE(neededMetres(search, mall), QRect(-110, -110, 260, 260));

        // A platform that touches the site is needed, but neither one that touches only that, nor a later building.
        const QByteArray neighbours = wayAcross(2, {40, 0, 300, 10}, "railway", "platform")
                                      + wayAcross(3, {330, 0, 300, 10}, "railway", "platform")
                                      + wayAcross(4, {0, 0, 10, 900}, "building", "yes");
        // The first platform extends the site to 340 m, so the box runs from -110 to 440, a width
        // of 550. The second platform would have taken it to 730 m.
        QCOMPARE(neededMetres(search, mall + neighbours), QRect(-110, -110, 550, 260));
        // Asking again with the same data must not let the site grow further, for instance by the
        // platform that now touches it.
        QCOMPARE(neededMetres(search, mall + neighbours), QRect(-110, -110, 550, 260));

        // With its margin the aerodrome would be 3000 m wide, from -1100 to 1900. The width is
        // held to 2000 m around its middle at 400, giving -600 to 1400, while the height of 1010 m
        // is kept.
        QCOMPARE(neededMetres(search, wayAcross(1, {-1000, -10, 2800, 810}, "aeroway", "aerodrome")),
                 QRect(-600, -110, 2000, 1010));
    }
};

QTEST_GUILESS_MAIN(ReassemblyTest)
#include "reassemblytest.moc"
