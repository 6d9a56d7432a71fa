/*
 * Checks which floors a model offers for stairs and elevators, and where it says they lead. Each
 * element comes from a map that mapOfAreas() builds from tags. Levels count ten to a floor, and
 * rows run from the highest down. In the last case a FloorLevelModel narrows the rows to floors
 * that the map has.
 */
#include "modelfixtures.h"

#include <nimbor/map-quick/models/floorlevelchangemodel.h>

#include <QAbstractItemModelTester>
#include <QTest>

using namespace NimborIndoorMap;

namespace {

OSMElement firstArea(const MapData &map)
{
    return {map.dataSet().way(1), map};
}

}

class FloorLevelChangeModelTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsLevels_data()
    {
        QTest::addColumn<QByteArray>("tags");
        QTest::addColumn<QString>("expected");
        const auto row = [](const char *tags, const char *expected) {
            QTest::newRow(tags) << QByteArray(tags) << expected;
        };
        row("highway=steps|level=0;1", ": 10 0");
        // The repeated floor 1 is listed once.
        row("highway=elevator|repeat_on=1;-1;0;1", "Elevator: 10 0 -10");
        // Half a level lies between two floors, so both are offered.
        row("room=stairs|level=0.5", "Staircase: 10 0");
        // Three levels from 1 up are numbered below 3, which leaves floors 2 and 1. The two
        // underground ones add -1 and -2, and floor 0 is skipped.
        row("building=elevator|building:levels=3|building:min_level=1|building:levels:underground=2",
            "Elevator: 20 10 -10 -20");
        // The huge count is cut off at floor 500, so from 499 up two floors remain.
        row("elevator=yes|building:levels=2000000000|building:min_level=499", "Elevator: 5000 4990");
        row("indoor=area|stairs=yes|level=-1-0", "Staircase: 0 -10");
        row("stairs=yes|level=0;1", "Staircase: ");
    }
    void readsLevels()
    {
        QFETCH(QByteArray, tags);
        QFETCH(QString, expected);
        FloorLevelChangeModel model;
        QAbstractItemModelTester tester(&model);
        model.setElement(firstArea(mapOfAreas({tags})));
        QCOMPARE(model.title() + ": " + rows(model, {"floorLevel"}).join(u' '), expected);
    }

    void boundsFloorsBelowGround()
    {
        FloorLevelChangeModel model;
        // The number exceeds 32 bits and must still end in the bound.
        model.setElement(firstArea(mapOfAreas({"elevator=yes|building:levels:underground=4000000000"})));
        QCOMPARE(model.rowCount(), MapLevel::MaxFloors);
    }

    void followsTheFloorsOfTheMap()
    {
        MapData map = mapOfAreas({"building=elevator|building:levels=3", "indoor=room|level=1|level:ref=Gallery"});
        FloorLevelModel floors;
        floors.setMapData(&map);
        FloorLevelChangeModel model;
        QAbstractItemModelTester tester(&model);
        model.setFloorLevelModel(&floors);
        model.setElement(firstArea(map));
        // The elevator's tags give floors 0 to 2, but the map has no floor 2, so two rows remain.
        // From either of them the other is the single destination.
        QCOMPARE(rows(model, {"display", "isCurrentFloor"}), QStringList({"Gallery|false", "0|true"}));
        QVERIFY(model.hasSingleLevelChange());
        QCOMPARE(model.destinationLevelName(), "Gallery");

        model.setCurrentFloorLevel(10);
        QCOMPARE(model.destinationLevel(), 0);
        // Floor 2 isn't among the rows, so the nearest one, 10, is the destination, and the change
        // no longer counts as a single one.
        model.setCurrentFloorLevel(20);
        QCOMPARE(model.destinationLevel(), 10);
        QVERIFY(!model.hasSingleLevelChange());

        // Taking the map from the floors must also make this model drop its element, which belongs
        // to that map.
        floors.setMapData(nullptr);
        QCOMPARE(model.rowCount(), 0);
        QVERIFY(model.element().isNull());
    }
};

QTEST_GUILESS_MAIN(FloorLevelChangeModelTest)

#include "floorlevelchangemodeltest.moc"
