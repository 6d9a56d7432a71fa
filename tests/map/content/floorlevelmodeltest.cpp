/*
 * Checks the list of floors and the stepping between them. The model takes a map, keeps a row for
 * each full floor, highest first, and tells which floor lies above or below a given level, in
 * tenths of a floor.
 */
#include <nimbor/map/content/floorlevelmodel.h>
#include <support/sketch.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace NimborIndoorMap;
using namespace TestSupport;

class FloorLevelModelTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void stepsThroughFullFloors()
    {
        FloorLevelModel model;
        // Fails the test when a change breaks the rules of item models, so it has to exist before
        // the first map is set.
        const QAbstractItemModelTester tester(&model);
        {
            // The map dies at the end of this block while the model is still asked, so the model
            // may not rely on the pointer afterwards.
            const MapData map = Sketch()
                                    .box({0, 0, 5, 5}, "indoor=room,level=-1;0.5;2")
                                    .box({0, 0, 5, 5}, "indoor=room,level=1,level:ref=Gallery")
                                    .mapData();
            model.setMapData(&map);
        }
        // The levels are 20, 10, 5 and -10; the half level 5 gets no row.
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(model.index(0).data().toString(), "2");
        QCOMPARE(model.index(1).data(Qt::UserRole).value<MapLevel>().name(), "Gallery");
        QVERIFY(model.hasName(10) && !model.hasName(20) && model.name(5).isNull());
        QCOMPARE(model.rowForLevel(5), -1);

        QCOMPARE(model.floorLevelBelow(10), -10);
        QCOMPARE(model.floorLevelAbove(-10), 10);
        QVERIFY(!model.hasFloorLevelAbove(20) && !model.hasFloorLevelBelow(-10) && model.hasFloorLevelBelow(5));
        // Without a step to take the answer is 0. Since 0 can also be a real floor, the number
        // alone does not tell the two apart.
        for (const int nowhere : {model.floorLevelBelow(-10), model.floorLevelAbove(20), model.floorLevelBelow(5),
                                  model.floorLevelAbove(5)}) {
            QCOMPARE(nowhere, 0);
        }
    }

    void offersNoChoiceOfOneFloor()
    {
        FloorLevelModel model;
        QSignalSpy changes(&model, &FloorLevelModel::contentChanged);
        const MapData map = Sketch().box({0, 0, 5, 5}, "indoor=room").mapData();
        model.setMapData(&map);
        QVERIFY(model.rowCount() == 1 && !model.hasFloorLevels());

        model.setMapData(nullptr);
        QVERIFY(model.rowCount() == 0 && !model.hasFloorLevelAbove(0) && !model.hasFloorLevelBelow(0));
        QCOMPARE(changes.size(), 2);
    }
};

QTEST_GUILESS_MAIN(FloorLevelModelTest)
#include "floorlevelmodeltest.moc"
