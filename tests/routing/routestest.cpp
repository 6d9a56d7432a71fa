/*
 * Draws small floor plans, builds navigation meshes from them and checks where routes go and
 * whether they arrive. A Sketch takes positions in metres, with y growing southwards, and tags as
 * text; buildMesh() turns its map into a mesh, and findRoute() searches that between two
 * RouteSteps. Levels in tags are plain, but those of route steps count in tenths, so level=1 is 10
 * and level=0.5 is 5. The helpers below look at a route from above, as lines in metres, to tell
 * which wall or outline it crosses and where it changes floor.
 */
#include "floorplans.h"

#include <nimbor/map/content/equipmentmodel.h>
#include <support/mapfixtures.h>

#include <QTest>

using namespace NimborIndoorRouting;
using namespace TestSupport;

namespace {

// A route of n steps gives n - 1 legs. Starting at 1 also makes an empty route or a single step
// give none. The levels are dropped, so a ride straight up becomes a leg without length.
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
    // Only a crossing within both lines counts, not one where they would meet if drawn on. An
    // empty route crosses nothing, so a check that a route avoids a wall also needs one that there
    // is a route.
    return std::ranges::any_of(legsOf(route),
                               [line](QLineF leg) { return leg.intersects(line) == QLineF::BoundedIntersection; });
}

/** How far east the route first leaves its level. */
int changesLevelAt(const Route &route)
{
    // Finds the first two neighbouring steps on different levels and takes the earlier one, the
    // last step on the starting floor. A route that stays on its level gives -1.
    const auto step = std::ranges::adjacent_find(route.steps(), std::not_equal_to(), &RouteStep::level);
    return step == route.steps().end() ? -1 : qRound(Sketch::position(step->coordinate).x());
}

/** Three halls of 60 by 20 metres, one above the other. */
Sketch threeFloors()
{
    Sketch sketch = twoFloors();
    // Shifted by a metre again, as the second hall is from the first, so no two halls have a
    // corner in common.
    sketch.box({12, 12, 60, 20}, "indoor=area,level=2");
    return sketch;
}

RoutingProfile stepFree()
{
    RoutingProfile profile;
    // Stairs and escalators are left out, so a change of floor needs an elevator.
    profile.setFlags(AreaFlag::Walkable | AreaFlag::Elevator);
    return profile;
}

/** Steps from the ground floor at (x, 15) up to (x, 25), with a footway at each end that tells its level. */
void addSteps(Sketch &sketch, double x, const QByteArray &tags)
{
    // The steps are drawn from the foot to the top, so conveying=forward means up. With no extra
    // tags the list just ends in a comma.
    sketch.way({{x, 13}, {x, 15}}, "highway=footway,level=0")
        .way({{x, 15}, {x, 25}}, "highway=steps,level=0;1," + tags)
        .way({{x, 25}, {x, 27}}, "highway=footway,level=1");
}

/**
 * A walled room with a door on its south or east side, in a loop of footway @p margin from its walls, and a footway
 * from the loop's north-east corner east to x = 58, for a hall there. A footway leads from the door to the loop.
 */
void addRoomInLoop(Sketch &sketch, const QRectF &room, QPointF door, double margin, const QByteArray &roomTags,
                   const QByteArray &level)
{
    // The door has to lie exactly on the east or south wall. Anything that isn't on the east wall
    // is taken to be on the south one.
    const bool isEast = qFuzzyCompare(door.x(), room.right());
    // For a car at (39, 19) of 1.5 by 2 metres and a margin of 2, the loop runs from (37, 17) to
    // (42.5, 23). A door at (39.75, 21) then gets its landing at (39.75, 23).
    const QRectF loop = room.adjusted(-margin, -margin, margin, margin);
    const QPointF landing = isEast ? QPointF(loop.right(), door.y()) : QPointF(door.x(), loop.bottom());
    Sketch::Points outline{room.topLeft(), room.topRight(), room.bottomRight(), room.bottomLeft(), room.topLeft()};
    // The door goes between the two corners of its wall: before the bottom right one on the east
    // side, and after it on the south side. This makes it a point of the outline, which it shares
    // with the footway to the landing.
    outline.insert(outline.begin() + (isEast ? 2 : 3), door);
    // Split at the landing, as a closed footway would be a floor.
    Sketch::Points toLanding{{58, loop.top()}, loop.topRight(), loop.topLeft(), loop.bottomLeft()};
    // The two ways meet at the north-east corner and at the landing, and together close the loop.
    // The bottom right corner belongs to the first way if the door is on the east side, and else
    // to the second.
    Sketch::Points fromLanding{landing, loop.topRight()};
    if (isEast) {
        toLanding.push_back(loop.bottomRight());
    } else {
        fromLanding.insert(fromLanding.begin() + 1, loop.bottomRight());
    }
    toLanding.push_back(landing);
    const QByteArray footway = "highway=footway," + level;
    sketch.wayNode(door, "door=yes")
        .way(outline, "indoor=room," + roomTags)
        .way(toLanding, footway)
        .way(fromLanding, footway)
        .way({door, landing}, footway);
}

}

// Most tests ask for routes with the default profile; those about elevators use stepFree(), so
// that no stairs can stand in for them.
class RoutesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void goesThroughTheDoor_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QByteArray>("wall");
        QTest::addColumn<QByteArray>("door");
        // How far the wall opens to either side of the door at y = 25, in metres. 0 means that the
        // door lets nobody through.
        QTest::addColumn<double>("halfGap");
        const QByteArray wall = "indoor=wall";
        const QByteArray fence = "barrier=fence";
        QTest::newRow("ground floor") << 0 << wall << QByteArray("door=yes") << 1.0;
        QTest::newRow("top floor") << 10 << wall << QByteArray("door=yes") << 1.0;
        // The width given is what opens to each side: 1.5 metres here, against 1 for a door
        // without a width.
        QTest::newRow("wide") << 0 << wall << QByteArray("door=yes,width=1.5") << 1.5;
        QTest::newRow("private") << 0 << wall << QByteArray("door=yes,access=private") << 0.0;
        QTest::newRow("emergency exit") << 10 << wall << QByteArray("door=yes,exit=emergency") << 0.0;
        // The wall is on both floors but the door only on the lower one, so the upper wall stays
        // closed.
        QTest::newRow("door on the floor below") << 10 << wall << QByteArray("door=yes,level=0") << 0.0;
        QTest::newRow("door repeated above") << 10 << wall << QByteArray("door=yes,level=0,repeat_on=1") << 1.0;
        QTest::newRow("wicket gate") << 0 << fence << QByteArray("barrier=wicket_gate") << 1.0;
        QTest::newRow("wide gate") << 0 << fence << QByteArray("barrier=gate,width=1.5") << 1.5;
        QTest::newRow("sliding gate") << 0 << fence << QByteArray("barrier=sliding_gate") << 1.0;
        QTest::newRow("locked gate") << 0 << fence << QByteArray("barrier=wicket_gate,locked=yes") << 0.0;
        QTest::newRow("private gate") << 0 << fence << QByteArray("barrier=swing_gate,access=private") << 0.0;
        QTest::newRow("turnstile") << 0 << fence << QByteArray("barrier=turnstile") << 0.0;
        QTest::newRow("kissing gate") << 0 << fence << QByteArray("barrier=kissing_gate") << 0.0;
    }

    void goesThroughTheDoor()
    {
        QFETCH(int, level);
        QFETCH(QByteArray, wall);
        QFETCH(QByteArray, door);
        QFETCH(double, halfGap);
        Sketch sketch = twoFloors();
        // The wall runs beyond the hall at both ends, so there is no way around it. Start and end
        // are at y = 14, north of the door, which draws the route to the door's northern post.
        sketch.wayNode({40, 25}, door).way({{40, 5}, {40, 25}, {40, 35}}, wall + ",level=" + (level ? "0;1" : "0"));

        const Route route = findRoute(buildMesh(sketch.mapData()), at(35, 14, level), at(45, 14, level));
        QCOMPARE(arrives(route, at(45, 14, level)), halfGap > 0);
        // With a closed door the route stops short but must not be empty, or the checks on
        // crossings would say nothing.
        QVERIFY(!route.steps().empty());
        QVERIFY(!crosses(route, {40, 0, 40, 25 - halfGap}));
        // It hugs the door post, which shows how wide the gap is.
        QCOMPARE(crosses(route, {40, 25 - halfGap, 40, 25 - halfGap + 0.7}), halfGap > 0);
    }

    void goesAroundAHole()
    {
        Sketch sketch;
        // Members are named by the order in which they were drawn: 1 is the outer ring and 2 the
        // hole, which spans x = 30 to 50 and y = 15 to 40. The straight line between start and end
        // runs through it.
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
        // The rings are 30 metres apart. If the end of one were joined to the start of the next, a
        // wall would cut across the way south at x = 40.
        sketch.box({20, 18, 5, 5})
            .box({55, 18, 5, 5})
            .multipolygon({{1, "outer"}, {2, "outer"}}, "indoor=room,level=0");
        sketch.box({10, 10, 60, 20}, "indoor=area,level=0");
        const Route route = findRoute(buildMesh(sketch.mapData()), at(40, 12), at(40, 28));
        QVERIFY(arrives(route, at(40, 28)));
        // Going around a ring would also arrive. Crossing y = 18 near the middle shows that
        // nothing stands between the two.
        QVERIFY(crosses(route, {35, 18, 45, 18}));
    }

    void escalatorsRunOneWay_data()
    {
        QTest::addColumn<QByteArray>("tags");
        QTest::addColumn<bool>("goesUp");
        QTest::addColumn<bool>("goesDown");
        QTest::newRow("stairs") << QByteArray() << true << true;
        // The flight is drawn upwards, so forward runs up and backward runs down.
        QTest::newRow("forward") << QByteArray("conveying=forward") << true << false;
        QTest::newRow("backward") << QByteArray("conveying=backward") << false << true;
        QTest::newRow("reversible") << QByteArray("conveying=reversible") << true << true;
        // Equipment that is out of order is closed in both directions, and not treated as stairs
        // that stand still.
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
        // The route starts and ends at x = 23, 3 metres from the stairs at 20 and from the
        // escalator at 26. With equal distances, the costs alone choose between the two.
        addSteps(sketch, 20, "");
        addSteps(sketch, 26, "conveying=yes");
        sketch.box({39, 19, 2, 2}, "highway=elevator,level=0;1,qv:realtime_status=0")
            .box({59, 19, 2, 2}, "highway=elevator,level=0;1");
        const NavMesh mesh = buildMesh(sketch.mapData());
        RoutingProfile profile;
        // Takes the profile by reference, so each call sees the changes made so far. The result is
        // the x at which the route leaves the ground floor.
        const auto wayUp = [&] { return changesLevelAt(findRoute(mesh, at(23, 13, 0), at(23, 27, 10), profile)); };

        QCOMPARE(wayUp(), 26);
        profile.setCost(AreaType::Escalator, 50);
        QCOMPARE(wayUp(), 20);
        profile.setFlags(AreaFlag::Walkable | AreaFlag::Elevator);
        // The elevator at x = 40 is nearer but out of order, so the route goes on to the one at
        // 60.
        QCOMPARE(wayUp(), 60);
        profile.setFlags(AreaFlag::Walkable);
        // With no way up allowed, the route stays on the ground floor and stops short.
        QCOMPARE(wayUp(), -1);
    }

    void connectorEndsKnowTheirLevels_data()
    {
        QTest::addColumn<QByteArray>("tags");
        QTest::newRow("stairs") << QByteArray("highway=steps");
        QTest::newRow("escalator") << QByteArray("highway=steps,conveying=forward");
    }

    /** Two basements whose floors carry their level only on a multipolygon, or whose connector ends carry their own. */
    void connectorEndsKnowTheirLevels()
    {
        QFETCH(QByteArray, tags);
        const RouteStep upper = at(15, 20, -10);
        const RouteStep lower = at(65, 20, -20);
        Sketch multipolygons;
        // The outlines have an extra point at (30, 20) and at (40, 20), where the connector starts
        // and ends. That shared point is what leads from a connector's end to its floor. The
        // second outline is member 3, as the first multipolygon took number 2.
        multipolygons.way({{10, 10}, {30, 10}, {30, 20}, {30, 30}, {10, 30}, {10, 10}})
            .multipolygon({{1, "outer"}}, "indoor=area,level=-1")
            .way({{40, 10}, {70, 10}, {70, 30}, {40, 30}, {40, 20}, {40, 10}})
            .multipolygon({{3, "outer"}}, "indoor=area,level=-2")
            .way({{30, 20}, {40, 20}}, tags + ",level=-1;-2");
        Sketch taggedEnds;
        // Here the ends lie inside the floors and not on an outline, so their own tags must tell
        // the level. The connector lists its levels the other way round, which must make no
        // difference.
        taggedEnds.box({10, 10, 20, 20}, "indoor=area,level=-1")
            .box({40, 10, 30, 20}, "indoor=area,level=-2")
            .wayNode({28, 20}, "level=-1")
            .wayNode({42, 20}, "level=-2")
            .way({{28, 20}, {42, 20}}, tags + ",level=-2;-1");
        for (Sketch *sketch : {&multipolygons, &taggedEnds}) {
            const NavMesh mesh = buildMesh(sketch->mapData());
            QVERIFY(arrives(findRoute(mesh, upper, lower), lower));
            // Which way an escalator runs follows from the levels of its ends.
            QCOMPARE(arrives(findRoute(mesh, lower, upper), upper), tags == "highway=steps");
        }
    }

    /** The foot of the stairs is also on a railing of the floor above, which once lifted it there. */
    void wayOnTheGroundFloorTellsTheFoot()
    {
        Sketch sketch = twoFloors();
        addSteps(sketch, 30, "");
        // The railing passes through (30, 15), the foot of the stairs. The level of the footway
        // that ends there has to win over that of the railing.
        sketch.way({{25, 15}, {30, 15}, {35, 15}}, "barrier=handrail,level=1");
        QVERIFY(arrives(findRoute(buildMesh(sketch.mapData()), at(20, 20, 0), at(60, 20, 10)), at(60, 20, 10)));
    }

    void longFlightsLinkTheirEnds_data()
    {
        QTest::addColumn<QByteArray>("tags");
        QTest::addColumn<bool>("goesDown");
        QTest::newRow("stairs") << QByteArray() << true;
        QTest::newRow("escalator") << QByteArray("conveying=forward") << false;
    }

    void longFlightsLinkTheirEnds()
    {
        QFETCH(QByteArray, tags);
        Sketch sketch = twoFloors();
        // The flight bends at two points between its ends. Those lie on neither floor, so the link
        // has to lead from the first point of the way to the last, over all three pieces.
        sketch.way({{30, 13}, {30, 15}}, "highway=footway,level=0")
            .way({{30, 15}, {33, 18}, {33, 22}, {30, 25}}, "highway=steps,level=0;1," + tags)
            .way({{30, 25}, {30, 27}}, "highway=footway,level=1");
        const NavMesh mesh = buildMesh(sketch.mapData());
        const RouteStep below = at(20, 20, 0);
        const RouteStep above = at(60, 20, 10);
        QVERIFY(arrives(findRoute(mesh, below, above), above));
        QTEST(arrives(findRoute(mesh, above, below), below), "goesDown");
    }

    /** Footways from the hall below and the one above meet at the elevator, which once made the lower one a ramp. */
    void elevatorNodesLinkTheirLevels_data()
    {
        QTest::addColumn<QByteArray>("levels");
        QTest::newRow("listed") << QByteArray("level=0;1;2");
        QTest::newRow("repeated") << QByteArray("level=0,repeat_on=1;2");
    }

    void elevatorNodesLinkTheirLevels()
    {
        QFETCH(QByteArray, levels);
        const auto build = [&levels](const QByteArray &status) {
            Sketch sketch = threeFloors();
            // The node is a point of both footways, which are on different floors and don't lie
            // over each other.
            sketch.node({40, 20}, "highway=elevator," + levels + status)
                .way({{30, 20}, {40, 20}}, "highway=footway,level=0")
                .way({{40, 20}, {50, 20}}, "highway=footway,level=1");
            return buildMesh(sketch.mapData());
        };
        const NavMesh mesh = build({});
        const RouteStep start = at(20, 20, 0);
        for (const RouteStep end : {at(60, 25, 10), at(60, 25, 20)}) {
            const Route route = findRoute(mesh, start, end, stepFree());
            QVERIFY(arrives(route, end));
            // The change must come at the elevator itself. A lower footway turned into a ramp
            // would leave the ground floor earlier, between x = 30 and 40.
            QCOMPARE(changesLevelAt(route), 40);
            QVERIFY(route.arrives());
        }
        RoutingProfile walking;
        // Has all the ways up but the elevator, so no ramp or other link may lead to the floor
        // above.
        walking.setFlags(AreaFlag::Walkable | AreaFlag::Stairs | AreaFlag::Escalator);
        QVERIFY(!arrives(findRoute(mesh, start, at(60, 25, 10), walking), at(60, 25, 10)));

        const NavMesh outOfService = build(",qv:realtime_status=0");
        for (const RouteStep end : {at(60, 25, 10), at(60, 25, 20)}) {
            QVERIFY(!arrives(findRoute(outOfService, start, end, stepFree()), end));
        }
    }

    void elevatorNodesPassLevelsWithoutFloor_data()
    {
        QTest::addColumn<QPointF>("elevator");
        // Each position is 0.2 metres outside the halls, which span x = 10 to 70 and y = 10 to 30.
        QTest::newRow("west of the halls") << QPointF(9.8, 20);
        QTest::newRow("east of the halls") << QPointF(70.2, 20);
        QTest::newRow("north of the halls") << QPointF(40, 9.8);
        QTest::newRow("south of the halls") << QPointF(40, 30.2);
    }

    /** Just outside the halls, on whichever side, an elevator node stops on the floors beside it and passes level 1. */
    void elevatorNodesPassLevelsWithoutFloor()
    {
        QFETCH(QPointF, elevator);
        Sketch sketch;
        sketch.box({10, 10, 60, 20}, "indoor=area,level=0").box({10, 10, 60, 20}, "indoor=area,level=2");
        // Level 1 is listed as a stop but has no floor there, so the links must join levels 0 and
        // 2 across it.
        sketch.node(elevator, "highway=elevator,level=0;1;2");
        const NavMesh mesh = buildMesh(sketch.mapData());
        const RouteStep end = at(60, 25, 20);
        QVERIFY(arrives(findRoute(mesh, at(20, 20), end, stepFree()), end));
        QVERIFY(arrives(findRoute(mesh, end, at(20, 20), stepFree()), at(20, 20)));
    }

    /** A shop without a door has no walls; a room with one is still entered by it alone. */
    void doorsDecideWhetherRoomsHaveWalls()
    {
        Sketch sketch;
        sketch.box({10, 10, 60, 20}, "indoor=area,level=0")
            .box({20, 12, 10, 6}, "indoor=room,shop=clothes,level=0")
            .wayNode({45, 12}, "door=yes")
            .way({{40, 12}, {45, 12}, {50, 12}, {50, 18}, {40, 18}, {40, 12}}, "indoor=room,level=0");
        const NavMesh mesh = buildMesh(sketch.mapData());

        const Route toShop = findRoute(mesh, at(25, 27), at(25, 15));
        QVERIFY(arrives(toShop, at(25, 15)));
        // Start and end are both at x = 25, so the direct way leads in over the south side, where
        // a wall would stand.
        QVERIFY(crosses(toShop, {20, 18, 30, 18}));
        // A shop is still a room, which costs more to walk through than the hall around it.
        QVERIFY(!crosses(findRoute(mesh, at(15, 15), at(35, 15)), {25, 12.5, 25, 17.5}));

        // The route starts south of the room, but the door is in the north wall. It has to go
        // around through the 2 metres between the hall's edge at y = 10 and the wall at y = 12.
        const Route toRoom = findRoute(mesh, at(45, 27), at(45, 15));
        QVERIFY(arrives(toRoom, at(45, 15)));
        // The door opens from x = 44 to 46. The pieces of the north wall end 0.1 metres short of
        // that, so a route that hugs a post doesn't count as crossing.
        for (const QLineF wall : {QLineF(40, 18, 50, 18), QLineF(40, 12, 40, 18), QLineF(50, 12, 50, 18),
                                  QLineF(40, 12, 43.9, 12), QLineF(46.1, 12, 50, 12)}) {
            QVERIFY(!crosses(toRoom, wall));
        }
    }

    /** The shop above the street door has a door of its own, or none at all. */
    void doorsCountOnTheirOwnFloor_data()
    {
        QTest::addColumn<QByteArray>("upstairsDoor");
        QTest::newRow("none") << QByteArray();
        QTest::newRow("elsewhere") << QByteArray("door=yes,level=1");
    }

    void doorsCountOnTheirOwnFloor()
    {
        QFETCH(QByteArray, upstairsDoor);
        Sketch sketch = twoFloors();
        // The street door of the ground floor is on the outline of the building, and so of the shop above it.
        sketch.wayNode({45, 11}, "door=yes,level=0")
            .wayNode({45, 17}, upstairsDoor)
            .way({{40, 11}, {45, 11}, {50, 11}, {50, 17}, {45, 17}, {40, 17}, {40, 11}},
                 "indoor=room,shop=clothes,level=1");
        const Route route = findRoute(buildMesh(sketch.mapData()), at(45, 27, 10), at(45, 14, 10));
        QVERIFY(arrives(route, at(45, 14, 10)));
        // Without a door upstairs the shop has no walls, as the street door doesn't count there.
        // With one in the south wall, that wall's 2 metre opening is the only way in.
        if (!upstairsDoor.isEmpty()) {
            for (const QLineF wall :
                 {QLineF(40, 17, 43.9, 17), QLineF(46.1, 17, 50, 17), QLineF(40, 11, 40, 17), QLineF(50, 11, 50, 17)}) {
                QVERIFY(!crosses(route, wall));
            }
        }
    }

    void repeatedNodesAreOnEachOfTheirFloors_data()
    {
        QTest::addColumn<QByteArray>("door");
        QTest::newRow("repeated") << QByteArray("door=yes,level=0,repeat_on=1");
        QTest::newRow("listed") << QByteArray("door=yes,level=0;1");
    }

    /** A footway on the upper floor ends at a door that the floor below has too: it is no ramp down to it. */
    void repeatedNodesAreOnEachOfTheirFloors()
    {
        QFETCH(QByteArray, door);
        Sketch sketch;
        sketch.box({10, 10, 60, 20}, "indoor=area,level=0")
            .box({10, 10, 25, 20}, "indoor=area,level=1")
            .wayNode({45, 20}, door)
            .way({{45, 10}, {45, 20}, {45, 30}, {70, 30}, {70, 10}, {45, 10}}, "indoor=room,level=0;1")
            .way({{35, 20}, {45, 20}}, "highway=footway,level=1");
        const Route route = findRoute(buildMesh(sketch.mapData()), at(20, 20, 10), at(60, 20, 10));
        QVERIFY(arrives(route, at(60, 20, 10)));
        // Asks the route itself as well, which must agree that it reached the end on the right
        // floor.
        QVERIFY(route.arrives());
    }

    void smallElevatorsKeepTheirFloor_data()
    {
        QTest::addColumn<QRectF>("car");
        QTest::addColumn<QPointF>("door");
        QTest::addColumn<double>("margin");
        const QRectF small(39, 19, 1.5, 2);
        const QRectF smallest(39, 19, 1, 1.25);
        // The middle of the south wall, for example (39.75, 21) for the car of 1.5 by 2 metres.
        const auto southCentre = [](QRectF car) { return QPointF(car.center().x(), car.bottom()); };
        QTest::newRow("3 square metres") << small << southCentre(small) << 2.0;
        QTest::newRow("smallest in the standards") << smallest << southCentre(smallest) << 2.0;
        QTest::newRow("roomy") << QRectF(39, 19, 2.5, 3) << QPointF(40.25, 22) << 2.0;
        // A 2 m strip along the loop, whose inner edge lies on the car's wall, or just off it or over it.
        QTest::newRow("strip on the wall") << small << southCentre(small) << 1.0;
        // The strip reaches 1 metre to either side of the loop. A margin of 1.1 leaves 0.1 metres
        // between it and the wall, and 0.9 makes it overlap the wall by as much.
        QTest::newRow("strip just off the wall") << small << southCentre(small) << 1.1;
        QTest::newRow("strip over the wall") << small << southCentre(small) << 0.9;
        QTest::newRow("smallest, strip on the wall") << smallest << southCentre(smallest) << 1.0;
        QTest::newRow("door by a corner") << small << QPointF(39.3, 21) << 1.0;
        QTest::newRow("door on the east side") << small << QPointF(40.5, 20.6) << 1.0;
    }

    /** The car opens onto a footway loop around it on the upper floor, `margin` metres from its walls. */
    void smallElevatorsKeepTheirFloor()
    {
        QFETCH(QRectF, car);
        QFETCH(QPointF, door);
        QFETCH(double, margin);
        Sketch sketch;
        // The upper floor starts at x = 55, so the loop's footway, which ends at 58, is the only
        // way from the car to it. Downstairs the hall lies all around the car.
        sketch.box({10, 10, 60, 20}, "indoor=area,level=0").box({55, 10, 15, 20}, "indoor=area,level=1");
        addRoomInLoop(sketch, car, door, margin, "highway=elevator,level=0;1", "level=1");
        const NavMesh mesh = buildMesh(sketch.mapData());
        const RouteStep end = at(60, 20, 10);
        // Both directions are checked, as the car must be entered and left on either floor.
        QVERIFY(arrives(findRoute(mesh, at(20, 20), end, stepFree()), end));
        QVERIFY(arrives(findRoute(mesh, end, at(20, 20), stepFree()), at(20, 20)));
    }

    void loopsRoundWallsStayWhole_data()
    {
        QTest::addColumn<QRectF>("room");
        QTest::addColumn<double>("margin");
        QTest::newRow("strip on the wall") << QRectF(39, 19, 2.5, 2) << 1.0;
        QTest::newRow("strip just off the wall") << QRectF(39, 19, 4.5, 2) << 1.1;
        QTest::newRow("strip over the wall") << QRectF(39.3, 19.3, 2.5, 2) << 0.9;
    }

    /** The same loop round a shop on one floor: the strip along its walls is the only way to its door. */
    void loopsRoundWallsStayWhole()
    {
        QFETCH(QRectF, room);
        QFETCH(double, margin);
        Sketch sketch;
        // The hall is well east of the loop, so the footway is the only way to the shop.
        sketch.box({55, 10, 15, 20}, "indoor=area,level=0");
        // The door goes in the middle of the south wall, on the far side from the footway's
        // corner, so the route has to follow the strip around the walls.
        addRoomInLoop(sketch, room, {room.center().x(), room.bottom()}, margin, "shop=kiosk,level=0", "level=0");
        const NavMesh mesh = buildMesh(sketch.mapData());
        const RouteStep inside = at(room.center().x(), room.center().y());
        QVERIFY(arrives(findRoute(mesh, at(60, 20), inside), inside));
        QVERIFY(arrives(findRoute(mesh, inside, at(60, 20)), at(60, 20)));
    }

    /** A landing smaller than any floor worth keeping joins two flights, and nothing else touches it. */
    void landingsJoinFlights()
    {
        Sketch sketch = twoFloors();
        // Under 2 square metres. It spans x = 29.3 to 30.7 and y = 17.3 to 18.7, and the flights
        // meet it at opposite corners, so a route has to walk across it.
        const QRectF landing(29.3, 17.3, 1.4, 1.4);
        sketch.box(landing, "indoor=area,level=0.5")
            .way({{29.3, 11}, {29.3, 13}}, "highway=footway,level=0")
            .way({{29.3, 13}, landing.topLeft()}, "highway=steps,level=0;0.5")
            .way({landing.bottomRight(), {30.7, 23}}, "highway=steps,level=0.5;1")
            .way({{30.7, 23}, {30.7, 25}}, "highway=footway,level=1");
        const NavMesh mesh = buildMesh(sketch.mapData());
        QVERIFY(arrives(findRoute(mesh, at(20, 20), at(60, 20, 10)), at(60, 20, 10)));
        QVERIFY(arrives(findRoute(mesh, at(60, 20, 10), at(20, 20)), at(20, 20)));
    }

    void elevatorsStopOnHalfLevels_data()
    {
        QTest::addColumn<QByteArray>("stops");
        QTest::addColumn<bool>("hasMezzanine");
        QTest::newRow("full floors") << QByteArray("0;1") << false;
        // Nothing to stand on at level 0.5, so the elevator has to pass it and still join 0 and 1.
        QTest::newRow("half level without floor") << QByteArray("0;0.5;1") << false;
        QTest::newRow("half level with floor") << QByteArray("0;0.5;1") << true;
    }

    /** An elevator drawn as a shaft and a node, which the equipment model merges into one. */
    void elevatorsStopOnHalfLevels()
    {
        QFETCH(QByteArray, stops);
        QFETCH(bool, hasMezzanine);
        Sketch sketch = twoFloors();
        // The node lies in the middle of the shaft and may list more stops than the shaft, whose
        // levels are always 0 and 1.
        sketch.box({39, 19, 2, 2}, "highway=elevator,level=0;1").node({40, 20}, "highway=elevator,level=" + stops);
        if (hasMezzanine) {
            sketch.box({30, 10, 20, 20}, "indoor=area,level=0.5");
        }
        NimborIndoorMap::MapData map = sketch.mapData();
        NimborIndoorMap::EquipmentModel equipment;
        equipment.setMapData(map);
        const NavMesh mesh = buildMesh(map, &equipment);
        // With a mezzanine the second end is on it, at level 5. Without one it is on the ground
        // floor, and that route needs no elevator.
        for (const RouteStep end : {at(60, 25, 10), at(35, 12, hasMezzanine ? 5 : 0)}) {
            QVERIFY(arrives(findRoute(mesh, at(20, 20), end, stepFree()), end));
            QVERIFY(arrives(findRoute(mesh, end, at(20, 20), stepFree()), at(20, 20)));
        }
    }

    void platformsAreWalkable_data()
    {
        QTest::addColumn<QByteArray>("tags");
        QTest::newRow("rail") << QByteArray("railway=platform");
        QTest::newRow("bus") << QByteArray("highway=platform");
        QTest::newRow("bus stop") << QByteArray("highway=platform,public_transport=platform");
    }

    void platformsAreWalkable()
    {
        QFETCH(QByteArray, tags);
        Sketch sketch;
        // A closed way without an area tag, which for a platform is a floor all the same.
        sketch.box({10, 10, 40, 4}, tags);
        QVERIFY(arrives(findRoute(buildMesh(sketch.mapData()), at(12, 12), at(48, 12)), at(48, 12)));
    }

    /** The floors that the map paints: a closed way is an area with area=yes, and otherwise a loop of a path. */
    void pedestrianAreasAreWalkable_data()
    {
        QTest::addColumn<QByteArray>("tags");
        QTest::addColumn<bool>("multipolygon");
        QTest::addColumn<bool>("walkable");
        QTest::newRow("square") << QByteArray("highway=pedestrian,area=yes") << false << true;
        QTest::newRow("passage") << QByteArray("highway=pedestrian,indoor=yes,level=-1") << true << true;
        QTest::newRow("area of a pedestrian street") << QByteArray("area:highway=pedestrian") << false << true;
        QTest::newRow("area of a footway") << QByteArray("area:highway=footway") << false << true;
        QTest::newRow("footway area") << QByteArray("highway=footway,area=yes,indoor=yes") << false << true;
        // These two are closed ways as well, but without area=yes they are paths, and what they
        // enclose is no floor.
        QTest::newRow("sidewalk round a block") << QByteArray("highway=footway,footway=sidewalk") << false << false;
        QTest::newRow("pedestrian street in a loop") << QByteArray("highway=pedestrian") << false << false;
    }
    void pedestrianAreasAreWalkable()
    {
        QFETCH(QByteArray, tags);
        QFETCH(bool, multipolygon);
        QFETCH(bool, walkable);
        Sketch sketch;
        // For a multipolygon the ring carries no tags, so the floor can come from the relation
        // alone.
        sketch.box({10, 10, 80, 60}, multipolygon ? QByteArray() : tags);
        if (multipolygon) {
            sketch.multipolygon({{1, "outer"}}, tags);
        }
        const int level = tags.contains("level=-1") ? -10 : 0;
        const NavMesh mesh = buildMesh(sketch.mapData());
        // Across the middle, 20 metres from the way.
        QCOMPARE(arrives(findRoute(mesh, at(35, 40, level), at(65, 40, level)), at(65, 40, level)), walkable);
        // The loop itself is walkable, from its north side to its east side. This shows that the
        // check above failed for want of floor inside and not for want of a mesh.
        if (tags.contains("footway=sidewalk")) {
            QVERIFY(arrives(findRoute(mesh, at(30, 10), at(90, 30)), at(90, 30)));
        }
    }

    /** A route that stops short says so, and so does one that ends on another floor. */
    void knowsWhetherItArrives()
    {
        Sketch sketch = twoFloors();
        // The wall runs past both edges of the lower hall, which cuts it in two.
        sketch.way({{40, 5}, {40, 35}}, "indoor=wall,level=0");
        const NavMesh mesh = buildMesh(sketch.mapData());
        const Route across = findRoute(mesh, at(20, 20), at(60, 20));
        QVERIFY(!across.steps().empty());
        QVERIFY(!across.arrives());
        // The end is right above a place that the route can reach, so only the level tells that it
        // has not arrived.
        const Route upstairs = findRoute(mesh, at(20, 20), at(30, 20, 10));
        QVERIFY(!upstairs.steps().empty());
        QVERIFY(!upstairs.arrives());
        QVERIFY(findRoute(mesh, at(20, 20), at(35, 25)).arrives());
    }

    void crossesTileBorders()
    {
        // Tiles are 204.8 metres wide. The second border runs through the steps.
        Sketch sketch;
        // The borders are at x = 204.8, within the footway, and at 409.6, within the steps from
        // 405 to 415.
        sketch.way({{5, 20}, {300, 30}, {405, 20}}, "highway=footway,level=0")
            .way({{405, 20}, {415, 20}}, "highway=steps,level=0;1")
            .way({{415, 20}, {450, 20}}, "highway=footway,level=1");
        NimborIndoorMap::MapData map = sketch.mapData();
        // Puts the western edge at x = 0, from which the borders are counted. Without the box it
        // would depend on the content.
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
            // The walls stand 3 metres apart in a hall from y = 10 to 20. Even ones leave a gap at
            // the north, from 10 to 13, and odd ones at the south, from 17 to 20, so the route
            // swings from side to side.
            sketch.way({{13.0 + 3 * i, i % 2 ? 5.0 : 13.0}, {13.0 + 3 * i, i % 2 ? 17.0 : 25.0}},
                       "indoor=wall,level=0");
        }
        // So large a box leaves no bits for the polygons, unless its empty tiles don't count.
        NimborIndoorMap::MapData map = sketch.mapData();
        // At 204.8 metres a tile this is 147 columns by 147 rows, of which the hall, from x = 10
        // to 496, fills parts of three columns.
        map.setBoundingBox({Sketch::coordinate({0, 30'000}), Sketch::coordinate({30'000, 0})});
        // The last wall is at x = 490 and the hall ends at 496, so the end at 494 lies behind all
        // the walls.
        const RouteStep end = at(3 * Walls + 14, 15);
        const Route route = findRoute(buildMesh(map), at(11, 15), end);
        QVERIFY(arrives(route, end));
        // Arriving isn't all: a route of this length must also keep its steps, more than 256 of
        // them.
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
        // The name of the row is also the name of the site to load, so the two have to match.
        QVERIFY(arrives(findRoute(buildMesh(mapFromSite(QTest::currentDataTag())), from, to), to));
    }

    void needsFloorAtBothEnds()
    {
        const NavMesh mesh = buildMesh(twoFloors().mapData());
        // An end without floor gives no steps at all, unlike one that has floor but can't be
        // reached, where the route stops short.
        QVERIFY(findRoute(mesh, at(20, 20), at(150, 150)).steps().empty());
        // The start is over the hall, but on level 5, which has no floor.
        QVERIFY(findRoute(mesh, at(20, 20, 50), at(30, 20)).steps().empty());
        QVERIFY(findRoute({}, at(20, 20), at(30, 20)).steps().empty());
    }
};

QTEST_GUILESS_MAIN(RoutesTest)
#include "routestest.moc"
