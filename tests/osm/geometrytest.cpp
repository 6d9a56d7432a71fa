/*
 * Checks distances, the joining of outer ways into rings, and bounding boxes against small data
 * sets whose answers can be worked out by hand. multipolygonOf() supplies the data for the
 * distance and joining tests, while the box tests build theirs from XML or in a loop. Each test
 * makes a fresh data set, so no state passes between them.
 */
#include <nimbor/osm/boundingboxupdater.h>
#include <nimbor/osm/geometry.h>
#include <support/osmfixtures.h>

#include <QTest>

using namespace OSM;
using namespace TestSupport;

namespace {

// One degree of a great circle on a sphere of radius 6371 km: 6371000 * pi / 180.
constexpr double MetresPerDegree = 111'194.93;

/** Nodes 1 to 9 on the equator, node n at longitude n, and a multipolygon of the given ways. */
DataSet multipolygonOf(const QList<QList<Id>> &ways)
{
    DataSet dataSet = dataSetFromXml("<relation id='1'><tag k='type' v='multipolygon'/></relation>");
    for (Id id = 1; id <= 9; ++id) {
        dataSet.addNode({id, {0, double(id)}});
    }
    for (const auto &nodes : ways) {
        // Taken before the way is added, so ids start at 0 and match the order of the list.
        const Id id = std::ssize(dataSet.ways);
        dataSet.addWay({.id = id, .nodes = {nodes.begin(), nodes.end()}});
        dataSet.relations[0].members.emplace_back(id, Type::Way, dataSet.makeRole("outer"));
    }
    return dataSet;
}

}

class GeometryTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void measuresDistances()
    {
        QCOMPARE_LT(std::abs(distance(0, 0, 0, 1) - MetresPerDegree), 0.1);
        // At 60 degrees north a degree of longitude is half as long, so 0.002 degrees come to
        // 0.001 of a great circle, about 111 m.
        QCOMPARE_LT(std::abs(distance(60, 5, 60, 5.002) - MetresPerDegree / 1000), 0.01);
        // Antipodes, half a circle apart. A NaN from rounding would fail here too, since it
        // compares false.
        QCOMPARE_LT(std::abs(distance(-48.7, -170, 48.7, 10) - 180 * MetresPerDegree), 2.0);

        // The path is 1 2 1 6 6 8 6: two closed rings, the second with a segment of length zero.
        const DataSet dataSet = multipolygonOf({{1, 2, 1}, {6, 6, 8, 6}});
        const auto rings = Element(&dataSet.relations[0]).outerPath(dataSet);
        QCOMPARE(distance(std::vector<const Node *>(), {0, 0}), std::numeric_limits<double>::max());
        QCOMPARE(distance({rings[0]}, {0, 0}), distance(0, 0, 0, 1));
        QCOMPARE(distance(rings, {1, 1.5}), distance(0, 0, 1, 0)); // Beside a segment.
        QCOMPARE(distance(rings, {0, 3}), distance(0, 2, 0, 3));   // Under the jump between the rings.
    }

    void joinsOuterWays_data()
    {
        using Ways = QList<QList<Id>>;
        QTest::addColumn<Ways>("ways");
        QTest::addColumn<QString>("path");

        // A joint shows twice because both ways keep their end node: 1 2 3, then 1 4 3 turned
        // round as 3 4 1.
        QTest::newRow("second way reversed") << Ways{{1, 2, 3}, {1, 4, 3}} << "123341";
        QTest::newRow("two rings, shuffled") << Ways{{1, 2}, {5, 6, 7, 5}, {3, 1}, {2, 3}} << "1223315675";
        // After 1 2, the way 4 2 is listed before 2 1 and is taken reversed. The path then ends at
        // 4, where 2 1 does not fit, so that way is appended unjoined.
        QTest::newRow("first fitting way wins") << Ways{{1, 2}, {4, 2}, {2, 1}} << "122421";
        QTest::newRow("empty way, missing node") << Ways{{}, {1, 77, 2}, {2, 1}} << "1221";
    }

    void joinsOuterWays()
    {
        QFETCH(QList<QList<Id>>, ways);
        const DataSet dataSet = multipolygonOf(ways);
        QString path;
        for (const Node *node : Element(&dataSet.relations[0]).outerPath(dataSet)) {
            path += QString::number(node->id);
        }
        QTEST(path, "path");
    }

    void recomputesBoxesFromWhatIsThere()
    {
        const DataSet dataSet = dataSetFromXml(R"(
            <node id='1' lat='1' lon='2'/><node id='2' lat='3' lon='1'/><node id='3' lat='0' lon='5'/><node id='4' lat='99'/>
            <way id='1'><nd ref='1'/><nd ref='9'/><nd ref='4'/><nd ref='2'/></way>
            <way id='2'><nd ref='9'/><tag k='bBox' v='7,7,8,8'/></way>
            <relation id='1'><member type='relation' ref='2'/><member type='node' ref='3'/><member type='way' ref='9'/></relation>
            <relation id='2'><member type='relation' ref='1'/><member type='way' ref='1'/><member type='way' ref='2'/></relation>)");
        Element(&dataSet.relations[0]).recomputeBoundingBox(dataSet);
        // Node 3 gives 0,5 and way 1, reached through relation 2, spans 1,1 to 3,2. Relation 2
        // also holds relation 1, so the walk must end despite the cycle.
        QCOMPARE(dataSet.relations[0].bbox, BoundingBox({0, 1}, {3, 5}));
        QCOMPARE(dataSet.ways[0].bbox, BoundingBox({1, 1}, {3, 2}));
        // The way's single node is absent, so the box from its tag is dropped, not kept.
        QVERIFY(!dataSet.ways[1].bbox.isValid());
    }

    void survivesALongChainOfDiamonds()
    {
        // Each relation holds the one before it twice: too deep to recurse into, and 2^n paths.
        DataSet dataSet = dataSetFromXml("<node id='1' lat='1' lon='2'/>");
        dataSet.addRelation({.id = 0, .members = {{1, Type::Node, {}}}});
        for (Id id = 1; id < 200'000; ++id) {
            dataSet.addRelation({.id = id, .members = {{id - 1, Type::Relation, {}}, {id - 1, Type::Relation, {}}}});
        }
        Element(&dataSet.relations.back()).recomputeBoundingBox(dataSet);
        QCOMPARE(dataSet.relations.back().bbox.center(), Coordinate(1, 2));

        // Built before the node moves, so a box remembered from this point would show the old 1,2.
        // One updater serves every call: walking the chain anew for each relation would take about
        // 2 * 10^10 steps.
        BoundingBoxUpdater updater(dataSet);
        dataSet.nodes[0].coordinate = {3, 4};
        for (const Relation &relation : dataSet.relations) {
            updater.update(&relation);
        }
        QCOMPARE(dataSet.relations.back().bbox.center(), Coordinate(3, 4));
    }
};

QTEST_GUILESS_MAIN(GeometryTest)
#include "geometrytest.moc"
