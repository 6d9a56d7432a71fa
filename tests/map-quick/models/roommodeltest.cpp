/*
 * Builds small maps out of tag strings and checks the rows that RoomModel makes of them: which
 * rooms are listed, in what order, and under which names, numbers, floors and buildings. Each test
 * passes a map to setMapData() and then reads rows either from the model or through a
 * RoomSortFilterProxyModel on top of it, which sorts and filters. The times and the filter text
 * are set after the map, so the rows must follow later changes too.
 */
#include "modelfixtures.h"

#include <nimbor/map-quick/models/roommodel.h>
#include <nimbor/map-quick/models/searchproxymodel.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace NimborIndoorMap;
using namespace Qt::StringLiterals;

class RoomModelTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The expected floor and type names are English and would otherwise follow the machine's
    // locale.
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
        // The order of these checks matters: setMapData() alone collects nothing, so the count is
        // still 0, and findRoom() then triggers the collection. Every area lies in the same spot,
        // and all rooms fall to Main, so the count becomes 1 although the map has two buildings.
        QCOMPARE(model.buildingCount(), 0);
        QCOMPARE(model.index(model.findRoom("sTUDIO")).data(RoomModel::NumberRole), "2.1");
        QCOMPARE(model.findRoom(""), -1);
        QCOMPARE(model.buildingCount(), 1);

        RoomSortFilterProxyModel proxy;
        proxy.setSourceModel(&model);
        QAbstractItemModelTester modelTester(&model);
        QAbstractItemModelTester proxyTester(&proxy);
        // The highest floor comes first. Levels are given in tenths, so level=0.5 reads 5 and
        // still takes the ground floor's name, and a room on "-1;3" is listed once, at -10. The
        // nameless office, the stairs and the shop give no row.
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
        // 1 January 2024 is a Monday and the next day a Tuesday, so the same map yields Chess
        // first and Choir after the range moves.
        const auto showDay = [&](QDate day) {
            model.setProperty("beginTime", QDateTime(day, {11, 0}));
            model.setProperty("endTime", QDateTime(day, {12, 0}));
            return rows(model, {"name", "buildingName"});
        };
        QCOMPARE(showDay({2024, 1, 1}), {"Chess|"});
        QCOMPARE(showDay({2024, 1, 2}), {"Choir|"});
    }

    void isolatesNamesThatPlayTricks()
    {
        // A row shows the number after the name, which an override left open in the name would turn around.
        RoomModel model;
        // U+202E is the right-to-left override. The model wraps each value in U+2068 and U+2069,
        // which confine its effect to that value.
        model.setMapData(mapOfAreas({"building=yes|name=\u202EniaM", "room=yes|name=\u202Ekoorb|ref=\u202E5"}));
        QCOMPARE(rows(model, {"name", "number", "buildingName"}),
                 {u"\u2068\u202Ekoorb\u2069|\u2068\u202E5\u2069|\u2068\u202EniaM\u2069"_s});
        RoomSortFilterProxyModel proxy;
        proxy.setSourceModel(&model);
        // The search text has neither the control characters nor the case of the name, and must
        // match all the same.
        proxy.setFilterString("KOORB");
        QCOMPARE(proxy.rowCount(), 1);
    }

    void collectsAnEmptyListOnce()
    {
        RoomModel model;
        // Both isEmpty() and rowCount() ask for the list, so a single signal shows that an empty
        // result counts as collected.
        const QSignalSpy populated(&model, &RoomModel::populated);
        model.setMapData(mapOfAreas({"building=yes"}));
        QVERIFY(model.isEmpty());
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(populated.size(), 1);
    }

    void findsTheBuildingThatHoldsARoom()
    {
        // Positions in metres on the equator. The annex stands in the notch of the L-shaped hall, inside its box.
        QByteArray xml;
        int nodeId = 0;
        const auto area = [&](int id, const QList<QPointF> &corners, const QByteArray &tags) {
            QByteArray way = "<way id='" + QByteArray::number(id) + "'>";
            const int firstNode = nodeId + 1;
            for (const QPointF corner : corners) {
                // One degree is about 111,195 m both ways at the equator, so x = 100 becomes lon
                // 0.0008993.
                xml += QString("<node id='%1' lat='%2' lon='%3'/>")
                           .arg(++nodeId)
                           .arg(corner.y() / 111'195, 0, 'f', 7)
                           .arg(corner.x() / 111'195, 0, 'f', 7)
                           .toUtf8();
                way += "<nd ref='" + QByteArray::number(nodeId) + "'/>";
            }
            xml += way + "<nd ref='" + QByteArray::number(firstNode) + "'/>" + tagsXml(tags) + "</way>";
        };
        const auto box = [](double x1, double y1, double x2, double y2) {
            return QList<QPointF>{{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}};
        };
        area(1, {{0, 0}, {100, 0}, {100, 50}, {50, 50}, {50, 100}, {0, 100}}, "building=university|name=Hall");
        area(2, box(60, 60, 90, 90), "building=yes|name=Annex");
        area(3, box(60, 60, 90, 90), "indoor=level|level=1|name=Gallery");
        area(4, box(70, 70, 80, 80), "indoor=room|ref=A1|level=1");
        area(5, box(10, 10, 20, 20), "indoor=room|ref=H1|level=1");
        // Only 2 of its 6 metres lie in the annex, and its centre at x = 91 lies outside, yet it
        // belongs there.
        area(6, box(88, 70, 94, 75), "indoor=room|ref=A2|level=1");

        RoomModel model;
        model.setMapData(TestSupport::mapFromXml(xml));
        RoomSortFilterProxyModel proxy;
        proxy.setSourceModel(&model);
        QCOMPARE(rows(proxy, {"number", "buildingName", "levelLongName"}),
                 QStringList({"A1|Annex|Gallery", "A2|Annex|Gallery", "H1|Hall|Floor 1"}));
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
