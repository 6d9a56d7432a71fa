#include "modelfixtures.h"

#include <nimbor/map-quick/models/roommodel.h>
#include <nimbor/map-quick/models/searchproxymodel.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace NimborIndoorMap;

class RoomModelTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale("en_GB")); }

    void listsRoomsByFloor()
    {
        RoomModel model;
        model.setMapData(mapOfAreas({
            "building=yes|name=Main|building:levels=3",
            "building=yes|name=Annex",
            "indoor=level|level=2|name=Attic|level:ref=A",
            "room=yes;office|ref=B|level=0",
            "indoor=room|ref=A|level=0.5",
            "room=lecture|name=Hall|level=-1;3",
            "room=yes|name=Studio|ref=2.1|level=2",
            "room=office|level=1",
            "room=stairs|ref=S",
            "indoor=room|shop=books|name=Leaf",
        }));
        QCOMPARE(model.buildingCount(), 0);
        QCOMPARE(model.index(model.findRoom("sTUDIO")).data(RoomModel::NumberRole), "2.1");
        QCOMPARE(model.findRoom(""), -1);
        QCOMPARE(model.buildingCount(), 1);

        RoomSortFilterProxyModel proxy;
        proxy.setSourceModel(&model);
        QAbstractItemModelTester modelTester(&model);
        QAbstractItemModelTester proxyTester(&proxy);
        QCOMPARE(
            rows(proxy, {"name", "number", "typeName", "buildingName", "level", "levelLongName", "levelShortName"}),
            QStringList({
                "Studio|2.1||Main|20|Attic|A",
                "|A||Main|5|Ground floor|0",
                "|B|Office|Main|0|Ground floor|0",
                "Hall||Lecture Hall|Main|-10|Floor -1|-1",
            }));
        proxy.setFilterString("ground");
        QCOMPARE(rows(proxy, {"number"}), QStringList({"A", "B"}));
    }

    void namesRoomsByTime()
    {
        RoomModel model;
        model.setMapData(mapOfAreas({"room=yes|name:conditional=Chess @ (Mo); Choir @ (Tu)"}));
        const auto showDay = [&](QDate day) {
            model.setProperty("beginTime", QDateTime(day, {11, 0}));
            model.setProperty("endTime", QDateTime(day, {12, 0}));
            return rows(model, {"name", "buildingName"});
        };
        QCOMPARE(showDay({2024, 1, 1}), {"Chess|"});
        QCOMPARE(showDay({2024, 1, 2}), {"Choir|"});
    }

    void collectsAnEmptyListOnce()
    {
        RoomModel model;
        const QSignalSpy populated(&model, &RoomModel::populated);
        model.setMapData(mapOfAreas({"building=yes"}));
        QVERIFY(model.isEmpty());
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(populated.size(), 1);
    }

    void listsARealBuilding()
    {
        SKIP_WITHOUT_TEST_DATA();
        RoomModel model;
        QAbstractItemModelTester tester(&model);
        model.setMapData(TestSupport::mapFromSite("dresden-university-apb"));
        QVERIFY(model.rowCount() > 250);
    }
};

QTEST_GUILESS_MAIN(RoomModelTest)

#include "roommodeltest.moc"
