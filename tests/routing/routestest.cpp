#include "floorplans.h"

#include <support/mapfixtures.h>

#include <QTest>

using namespace NimborIndoorRouting;
using namespace TestSupport;

namespace {

std::vector<QLineF> legsOf(const Route &route)
{
    std::vector<QLineF> legs;
    for (std::size_t i = 1; i < route.steps().size(); ++i) {
        legs.emplace_back(Sketch::position(route.steps()[i - 1].coordinate),
                          Sketch::position(route.steps()[i].coordinate));
    }
    return legs;
}

bool crosses(const Route &route, QLineF line)
{
    return std::ranges::any_of(legsOf(route),
                               [line](QLineF leg) { return leg.intersects(line) == QLineF::BoundedIntersection; });
}

/** How far east the route first leaves its level. */
int changesLevelAt(const Route &route)
{
    const auto step = std::ranges::adjacent_find(route.steps(), std::not_equal_to(), &RouteStep::level);
    return step == route.steps().end() ? -1 : qRound(Sketch::position(step->coordinate).x());
}

/** Steps from the ground floor at (x, 15) up to (x, 25), with a footway at each end that tells its level. */
void addSteps(Sketch &sketch, double x, const QByteArray &tags)
{
    sketch.way({{x, 13}, {x, 15}}, "highway=footway,level=0")
        .way({{x, 15}, {x, 25}}, "highway=steps,level=0;1," + tags)
        .way({{x, 25}, {x, 27}}, "highway=footway,level=1");
}

}

class RoutesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void goesThroughTheDoor_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QByteArray>("door");
        QTest::addColumn<double>("halfGap");
        QTest::newRow("ground floor") << 0 << QByteArray("door=yes") << 1.0;
        QTest::newRow("top floor") << 10 << QByteArray("door=yes") << 1.0;
        QTest::newRow("wide") << 0 << QByteArray("door=yes,width=1.5") << 1.5;
        QTest::newRow("private") << 0 << QByteArray("door=yes,access=private") << 0.0;
        QTest::newRow("emergency exit") << 10 << QByteArray("door=yes,exit=emergency") << 0.0;
    }

    void goesThroughTheDoor()
    {
        QFETCH(int, level);
        QFETCH(QByteArray, door);
        QFETCH(double, halfGap);
        Sketch sketch = twoFloors();
        sketch.wayNode({40, 25}, door)
            .way({{40, 5}, {40, 25}, {40, 35}}, "indoor=wall,level=" + QByteArray::number(level / 10));

        const Route route = findRoute(buildMesh(sketch.mapData()), at(35, 14, level), at(45, 14, level));
        QCOMPARE(arrives(route, at(45, 14, level)), halfGap > 0);
        QVERIFY(!route.steps().empty());
        QVERIFY(!crosses(route, {40, 0, 40, 25 - halfGap}));
        // It hugs the door post, which shows how wide the gap is.
        QCOMPARE(crosses(route, {40, 25 - halfGap, 40, 25 - halfGap + 0.7}), halfGap > 0);
    }

    void goesAroundAHole()
    {
        Sketch sketch;
        sketch.box({10, 10, 60, 40})
            .box({30, 15, 20, 25})
            .multipolygon({{1, "outer"}, {2, "inner"}}, "indoor=area,level=0");
        const Route route = findRoute(buildMesh(sketch.mapData()), at(20, 30), at(60, 30));
        QVERIFY(arrives(route, at(60, 30)));
        QVERIFY(!crosses(route, {40, 15, 40, 40}));
    }

    void noWallJoinsTheRingsOfARoom()
    {
        Sketch sketch;
        sketch.box({20, 18, 5, 5})
            .box({55, 18, 5, 5})
            .multipolygon({{1, "outer"}, {2, "outer"}}, "indoor=room,level=0");
        sketch.box({10, 10, 60, 20}, "indoor=area,level=0");
        const Route route = findRoute(buildMesh(sketch.mapData()), at(40, 12), at(40, 28));
        QVERIFY(arrives(route, at(40, 28)));
        QVERIFY(crosses(route, {35, 18, 45, 18}));
    }

    void escalatorsRunOneWay_data()
    {
        QTest::addColumn<QByteArray>("tags");
        QTest::addColumn<bool>("goesUp");
        QTest::addColumn<bool>("goesDown");
        QTest::newRow("stairs") << QByteArray() << true << true;
        QTest::newRow("forward") << QByteArray("conveying=forward") << true << false;
        QTest::newRow("backward") << QByteArray("conveying=backward") << false << true;
        QTest::newRow("reversible") << QByteArray("conveying=reversible") << true << true;
        QTest::newRow("broken") << QByteArray("conveying=forward,qv:realtime_status=0") << false << false;
        QTest::newRow("private") << QByteArray("access=private") << false << false;
    }

    void escalatorsRunOneWay()
    {
        QFETCH(QByteArray, tags);
        Sketch sketch = twoFloors();
        addSteps(sketch, 30, tags);
        const NavMesh mesh = buildMesh(sketch.mapData());
        const RouteStep below = at(20, 20, 0);
        const RouteStep above = at(60, 20, 10);
        QTEST(arrives(findRoute(mesh, below, above), above), "goesUp");
        QTEST(arrives(findRoute(mesh, above, below), below), "goesDown");
    }

    void profileChoosesTheWayUp()
    {
        Sketch sketch = twoFloors();
        addSteps(sketch, 20, "");
        addSteps(sketch, 26, "conveying=yes");
        sketch.box({39, 19, 2, 2}, "highway=elevator,level=0;1,qv:realtime_status=0")
            .box({59, 19, 2, 2}, "highway=elevator,level=0;1");
        const NavMesh mesh = buildMesh(sketch.mapData());
        RoutingProfile profile;
        const auto wayUp = [&] { return changesLevelAt(findRoute(mesh, at(23, 13, 0), at(23, 27, 10), profile)); };

        QCOMPARE(wayUp(), 26);
        profile.setCost(AreaType::Escalator, 50);
        QCOMPARE(wayUp(), 20);
        profile.setFlags(AreaFlag::Walkable | AreaFlag::Elevator);
        QCOMPARE(wayUp(), 60);
        profile.setFlags(AreaFlag::Walkable);
        QCOMPARE(wayUp(), -1);
    }

    void crossesTileBorders()
    {
        // Tiles are 204.8 metres wide. The second border runs through the steps.
        Sketch sketch;
        sketch.way({{5, 20}, {300, 30}, {405, 20}}, "highway=footway,level=0")
            .way({{405, 20}, {415, 20}}, "highway=steps,level=0;1")
            .way({{415, 20}, {450, 20}}, "highway=footway,level=1");
        NimborIndoorMap::MapData map = sketch.mapData();
        map.setBoundingBox({Sketch::coordinate({0, 50}), Sketch::coordinate({500, 0})});
        const NavMesh mesh = buildMesh(map);
        QVERIFY(arrives(findRoute(mesh, at(6, 20), at(449, 20, 10)), at(449, 20, 10)));
        QVERIFY(arrives(findRoute(mesh, at(449, 20, 10), at(6, 20)), at(6, 20)));
    }

    void findsTheEndOfAMaze()
    {
        constexpr int Walls = 160;
        Sketch sketch;
        sketch.box({10, 10, 3 * Walls + 6, 10}, "indoor=area,level=0");
        for (int i = 0; i < Walls; ++i) {
            sketch.way({{13.0 + 3 * i, i % 2 ? 5.0 : 13.0}, {13.0 + 3 * i, i % 2 ? 17.0 : 25.0}},
                       "indoor=wall,level=0");
        }
        // So large a box leaves no bits for the polygons, unless its empty tiles don't count.
        NimborIndoorMap::MapData map = sketch.mapData();
        map.setBoundingBox({Sketch::coordinate({0, 30'000}), Sketch::coordinate({30'000, 0})});
        const RouteStep end = at(3 * Walls + 14, 15);
        const Route route = findRoute(buildMesh(map), at(11, 15), end);
        QVERIFY(arrives(route, end));
        QCOMPARE_GT(route.steps().size(), 256u);
    }

    void arrivesOnRealSites_data()
    {
        QTest::addColumn<RouteStep>("from");
        QTest::addColumn<RouteStep>("to");
        QTest::newRow("frankfurt-hbf") << RouteStep{{50.1071, 8.6637}, 0} << RouteStep{{50.1071, 8.66231}, -30};
        QTest::newRow("berlin-hbf") << RouteStep{{52.52503, 13.36925}, 0} << RouteStep{{52.52558, 13.36927}, -20};
        QTest::newRow("dresden-university-apb")
            << RouteStep{{51.02583, 13.72259}, 0} << RouteStep{{51.02511, 13.72313}, 20};
    }

    void arrivesOnRealSites()
    {
        SKIP_WITHOUT_TEST_DATA();
        QFETCH(RouteStep, from);
        QFETCH(RouteStep, to);
        QVERIFY(arrives(findRoute(buildMesh(mapFromSite(QTest::currentDataTag())), from, to), to));
    }

    void needsFloorAtBothEnds()
    {
        const NavMesh mesh = buildMesh(twoFloors().mapData());
        QVERIFY(findRoute(mesh, at(20, 20), at(150, 150)).steps().empty());
        QVERIFY(findRoute(mesh, at(20, 20, 50), at(30, 20)).steps().empty());
        QVERIFY(findRoute({}, at(20, 20), at(30, 20)).steps().empty());
    }
};

QTEST_GUILESS_MAIN(RoutesTest)
#include "routestest.moc"
