/*
 * Checks the basic containers of OSM data: coordinates, bounding boxes, and the DataSet that owns
 * elements and interned strings. The DataSet tests concentrate on what callers rely on without
 * seeing it, such as which element wins for a repeated id, how long a key stays valid and which
 * internal ids are handed out.
 */
#include <nimbor/osm/dataset.h>
#include <support/osmfixtures.h>

#include <QTest>

using namespace OSM;
using namespace TestSupport;

class DataSetTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void encodesCoordinates()
    {
        QCOMPARE(Coordinate(-90, -180), Coordinate::fromFixedPoint(0, 0));
        // Coordinates are stored from the south-west corner in steps of 1e-7 degrees, so 360
        // degrees make 3'600'000'000, which fits only an unsigned 32-bit number.
        QCOMPARE(Coordinate(90, 180), Coordinate::fromFixedPoint(1'800'000'000, 3'600'000'000));
        for (const Coordinate bad :
             {Coordinate(), Coordinate(NAN, 0), Coordinate(0, INFINITY), Coordinate(90.1, 0), Coordinate(0, -181)}) {
            QVERIFY(!bad.isValid());
        }
    }

    void combinesBoxes()
    {
        const BoundingBox box({10, 170}, {20, 180});
        QCOMPARE(box.center(), Coordinate(15, 175));
        QVERIFY(!BoundingBox().center().isValid());
        // An invalid box is neutral in a union, which lets a loop start with an empty one.
        QCOMPARE(unite(box, {}), box);
        QCOMPARE(unite({}, box), box);
        QCOMPARE(unite(box, {{-5, 171}, {15, 172}}), BoundingBox({-5, 170}, {20, 180}));
        QVERIFY(contains(box, box.min) && contains(box, box.max) && !contains(box, {21, 175}));
        QCOMPARE(QDebug::toString(box), "[10,170|20,180]");
    }

    void keepsTheFirstElementOfAnId()
    {
        DataSet dataSet;
        dataSet.addNode({5, {1, 1}});
        dataSet.addNode({-3, {1, 1}});
        dataSet.addNode({5, {2, 2}});
        // A batch may be unsorted and repeat ids, its own or those already present. The nodes
        // still end up ordered by id, each as it was first added.
        dataSet.addElements({.nodes = {{9, {3, 3}}, {5, {3, 3}}, {1, {3, 3}}, {9, {4, 4}}}});
        QCOMPARE(describe(dataSet), QStringList({"n-3 1,1 []", "n1 3,3 []", "n5 1,1 []", "n9 3,3 []"}));
    }

    void prefersOwnNodesToTransientOnes()
    {
        DataSet dataSet = dataSetFromXml("<node id='2'/>");
        QVERIFY(!dataSet.node(1));
        const std::vector<Node> lent{{1}, {2}};
        // The data set only borrows this vector, which therefore has to stay alive and in place
        // while it is set.
        dataSet.transientNodes = &lent;
        QCOMPARE(dataSet.node(1), &lent[0]);
        QCOMPARE(dataSet.node(2), &dataSet.nodes[0]);
    }

    void internsKeysForItsWholeLife()
    {
        DataSet first;
        const TagKey longer = first.makeTagKey("level:ref", StringMemory::Persistent);
        // The string is gone after this statement, so the key has to keep a copy for name() to
        // read at the end.
        const TagKey level = first.makeTagKey(std::string("level"));
        QVERIFY(level != longer);

        // Keys made before the move stay valid and now belong to second, while first no longer
        // knows them.
        DataSet second = std::move(first);
        QVERIFY(first.tagKey("level").isNull());
        QVERIFY(second.makeTagKey("level") == level);
        // tagKey() only looks up, and a mere beginning of a known key must not be found.
        QVERIFY(second.tagKey("lev").isNull());
        QCOMPARE(level.name(), "level");
    }

    void membersSurviveRolesAtOddAddresses()
    {
        // Starting at the second character of an aligned array gives the role an odd address. Type
        // and role must both come back intact, even if they are packed together.
        alignas(4) static constexpr char text[] = "_outer";
        DataSet dataSet;
        const Member member(1, Type::Way, dataSet.makeRole(text + 1, StringMemory::Persistent));
        QCOMPARE(member.type(), Type::Way);
        QCOMPARE(member.role().name(), "outer");
    }

    void internalIdsSkipThoseInUse()
    {
        QCOMPARE(DataSet().nextInternalId(), -1);
        QCOMPARE(dataSetFromXml("<node id='-2'/><way id='-3'/><relation id='-4'/>").nextInternalId(), -5);
        // The counter is shared by all data sets and goes on from -5, so these three checks depend
        // on their order and on no id having been drawn earlier in the process.
        QCOMPARE(DataSet().nextInternalId(), -6);
    }
};

QTEST_GUILESS_MAIN(DataSetTest)
#include "datasettest.moc"
