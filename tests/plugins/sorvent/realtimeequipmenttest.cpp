/*
 * Feeds equipment reports and small OSM maps to a RealtimeEquipmentModel and checks which elevator
 * or escalator takes which status. Places are given in metres east, so the distance between a
 * report and an elevator reads straight from the numbers. Tests compare statuses(), which turns
 * the model's elements into one string, or count update signals. They let events run after adding
 * or replacing rows, but look straight away after removing one. One test goes on to routes over a
 * mesh built with the model.
 */
#include "feed.h"

#include <nimbor/plugins/sorvent/realtimeequipmentmodel.h>
#include <support/mapfixtures.h>
#include <support/routingfixtures.h>
#include <support/sketch.h>

#include <QSignalSpy>
#include <QTest>

using namespace NimborIndoorMap;
using namespace TestSupport;

namespace {

struct Elevator {
    double metresEast;
    // Rows that give only a distance, such as {50}, get an elevator between levels 0 and 1.
    const char *levels = "0;1";
};
using Elevators = QList<Elevator>;
using Reports = QList<Sorvent::Location>;

/** The elevators get the ids 1, 2 and so on. */
MapData mapWith(const Elevators &elevators)
{
    QString xml;
    for (int id = 0; const Elevator &elevator : elevators) {
        // Seven decimals keep a place to about a centimetre, as 1e-7 degrees of longitude is 1.1
        // cm on the equator. Some rows differ by tenths of a metre, which coarser rounding would
        // blur.
        xml += QString("<node id='%1' lat='0' lon='%2'><tag k='highway' v='elevator'/><tag k='level' v='%3'/></node>")
                   .arg(++id)
                   .arg(metresEast(elevator.metresEast).lonF(), 0, 'f', 7)
                   .arg(elevator.levels);
    }
    return mapFromXml(xml.toUtf8());
}

Sorvent::Location running(double metres)
{
    return equipmentAt(metresEast(metres), true);
}

Sorvent::Location broken(double metres)
{
    return equipmentAt(metresEast(metres), false);
}

/** Such as "1:0 2:1", the id and status of each elevator that has one. */
QString statuses(const RealtimeEquipmentModel &model)
{
    QStringList entries;
    // Elements without the tag are left out, so an empty result means that no element on level 0
    // has a status.
    model.forEach(0, [&](OSM::Element element, int) {
        if (const QByteArray status = element.tagValue("qv:realtime_status"); !status.isEmpty()) {
            entries.append(QString::number(element.sourceId()) + ':' + status);
        }
    });
    return entries.join(' ');
}

}

class RealtimeEquipmentTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void matchesReports_data()
    {
        QTest::addColumn<Elevators>("elevators");
        QTest::addColumn<Reports>("reports");
        QTest::addColumn<QString>("statuses");

        // The reports come in the opposite order of the elevators, so their order can't pair them:
        // 51 is 1 metre from elevator 2, and 1.5 is 1.5 metres from elevator 1.
        QTest::newRow("near") << Elevators{{0}, {50}} << Reports{running(51), broken(1.5)} << "1:0 2:1";
        // As 1.5 metres is near enough above, the limit lies between that and 2.5.
        QTest::newRow("too far") << Elevators{{0}} << Reports{broken(2.5)} << "";
        QTest::newRow("other kind") << Elevators{{0}}
                                    << Reports{equipmentAt(metresEast(0), false, Sorvent::Equipment::Escalator)} << "";
        // Both reports are within reach of the elevator. It gets neither, not even the one right
        // on it.
        QTest::newRow("two reports for one") << Elevators{{0}} << Reports{broken(0), running(1)} << "";
        QTest::newRow("one report for two") << Elevators{{0}, {1}} << Reports{broken(0)} << "";
        // Each report is 0.1 metres from one elevator and 0.9 from the other, so the pairs are
        // clear.
        QTest::newRow("twins") << Elevators{{0}, {1}} << Reports{broken(0.9), running(0.1)} << "1:1 2:0";
        // The report at 1 is within reach of both elevators, but the one at 2.5 is too far from
        // elevator 1. So elevator 1 has one candidate, and elevator 2 takes the nearer of its two.
        QTest::newRow("twins, one report shared")
            << Elevators{{0}, {2.5}} << Reports{running(2.5), broken(1)} << "1:0 2:1";
        // The report at 0.5 is the nearest for both elevators, as the one at 1.9 is 0.9 metres
        // from elevator 2. With both after the same report, neither gets a status.
        QTest::newRow("twins, same preference") << Elevators{{0}, {1}} << Reports{broken(0.5), running(1.9)} << "";
        // The distances are those of "twins", which do match. The levels of elevator 2 are what
        // differs.
        QTest::newRow("twins, other floors") << Elevators{{0}, {1, "-1;0"}} << Reports{broken(0.9), running(0.1)} << "";
    }

    void matchesReports()
    {
        QFETCH(Elevators, elevators);
        QFETCH(Reports, reports);
        Feed feed;
        for (const auto &report : reports) {
            feed.append(report);
        }
        // The feed comes first, as it does when the map is still loading.
        RealtimeEquipmentModel model;
        model.setRealtimeModel(&feed);
        model.setMapData(mapWith(elevators));
        QTEST(statuses(model), "statuses");
    }

    void showsAnEscalatorWithoutALevel()
    {
        Feed feed;
        // The report lies on the first node of the way, about 11 metres from the other end, and
        // the way gets the status.
        feed.append(equipmentAt(metresEast(0), false, Sorvent::Equipment::Escalator));
        RealtimeEquipmentModel model;
        model.setRealtimeModel(&feed);
        model.setMapData(mapFromXml(R"(<node id="1" lat="0" lon="0"/><node id="2" lat="0" lon="0.0001"/>
            <way id="7"><nd ref="1"/><nd ref="2"/><tag k="highway" v="steps"/><tag k="conveying" v="yes"/></way>)"));
        QCOMPARE(statuses(model), "7:0");
    }

    void updatesOnceForABurstOfRelevantRows()
    {
        Feed feed;
        RealtimeEquipmentModel model;
        model.setMapData(mapWith({{0}, {50}}));
        model.setRealtimeModel(&feed);
        // Made after the map and the feed are set, so that updates from the setup don't count.
        QSignalSpy updates(&model, &AbstractOverlaySource::update);

        // A station must not cause an update. It also takes row 0, which leaves the equipment in
        // rows 1 and 2.
        feed.append(stationAt(metresEast(0), 1));
        QCoreApplication::processEvents();
        QCOMPARE(updates.size(), 0);

        feed.append(running(0));
        feed.append(running(50));
        QCoreApplication::processEvents();
        QCOMPARE(updates.size(), 1);

        feed.replace(2, broken(50));
        QTRY_COMPARE(statuses(model), "1:1 2:0");
        feed.removeRow(1);
        QCOMPARE(statuses(model), "2:0");
    }

    /** Feeds repeat themselves, and every update makes routing build its mesh again. */
    void updatesOnlyWhenAStatusChanges()
    {
        Feed feed;
        feed.append(running(0));
        RealtimeEquipmentModel model;
        model.setMapData(mapWith({{0}, {50}}));
        model.setRealtimeModel(&feed);
        QSignalSpy updates(&model, &AbstractOverlaySource::update);

        feed.replace(0, running(0));
        // This report is new, but 20 metres from one elevator and 30 from the other, so no status
        // changes.
        feed.append(running(20));
        QCoreApplication::processEvents();
        QCOMPARE(updates.size(), 0);

        feed.replace(0, broken(0));
        QCoreApplication::processEvents();
        QCOMPARE(updates.size(), 1);
        QCOMPARE(statuses(model), "1:0");

        // No events run between this and the checks, so the update has to come from within
        // removeRow().
        feed.removeRow(0);
        QCOMPARE(updates.size(), 2);
        QCOMPARE(statuses(model), "");
    }

    /** An elevator mapped as a node between two halls, which a step-free route takes while it runs. */
    void closesABrokenElevatorToRoutes()
    {
        using namespace NimborIndoorRouting;
        Sketch sketch;
        sketch.box({10, 10, 60, 20}, "indoor=area,level=0")
            .box({10, 10, 60, 20}, "indoor=area,level=1")
            .node({40, 20}, "highway=elevator,level=0;1");
        const MapData map = sketch.mapData();
        Feed feed;
        feed.append(equipmentAt(Sketch::coordinate({40, 20.5}), false));
        RealtimeEquipmentModel model;
        model.setMapData(map);
        model.setRealtimeModel(&feed);

        RoutingProfile stepFree;
        stepFree.setFlags(AreaFlag::Walkable | AreaFlag::Elevator);
        // Levels count in tenths here: 10 is the floor tagged level=1.
        const RouteStep below{Sketch::coordinate({20, 20}), 0};
        const RouteStep above{Sketch::coordinate({60, 20}), 10};
        const NavMesh broken = buildMesh(map, &model);
        QVERIFY(!arrives(findRoute(broken, below, above, stepFree), above));

        feed.replace(0, equipmentAt(Sketch::coordinate({40, 20.5}), true));
        // The wait lets the model's update reach the first mesh. A second mesh built before that
        // could still find the elevator broken.
        QTRY_VERIFY(!broken.isValid());
        QVERIFY(arrives(findRoute(buildMesh(map, &model), below, above, stepFree), above));
    }

    void ignoresAReplacedFeed()
    {
        Feed feed;
        feed.append(broken(0));
        RealtimeEquipmentModel model;
        model.setMapData(mapWith({{0}}));
        model.setRealtimeModel(&feed);
        // Without a feed the last status stays, so "1:0" below shows that the old feed's later
        // report went unread.
        model.setRealtimeModel(nullptr);
        feed.replace(0, running(0));
        QCoreApplication::processEvents();
        QCOMPARE(statuses(model), "1:0");
    }
};

QTEST_GUILESS_MAIN(RealtimeEquipmentTest)
#include "realtimeequipmenttest.moc"
