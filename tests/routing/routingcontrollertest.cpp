#include "floorplans.h"

#include <nimbor/plugins/routing/routingcontroller.h>

#include <QTest>
#include <QThreadPool>

using namespace NimborIndoorRouting;
using namespace TestSupport;

class RoutingControllerTest : public QObject
{
    Q_OBJECT

    /** What the overlay has on a floor, in alphabetical order. */
    QByteArray shownOn(int level) const
    {
        QByteArrayList roles;
        m_controller->routeOverlay()->forEach(
            level, [&](OSM::Element element, int) { roles += element.tagValue("qv:routing"); });
        std::ranges::sort(roles);
        roles.erase(std::unique(roles.begin(), roles.end()), roles.end());
        return roles.join(' ');
    }

    bool finish() const
    {
        return QTest::qWaitFor([this] { return !m_controller->inProgress(); }, 60'000);
    }

private Q_SLOTS:
    /** Leaves the controller in the middle of its first build. */
    void init()
    {
        m_equipment = std::make_unique<IdleEquipment>();
        m_controller = std::make_unique<RoutingController>();
        m_controller->setMapData(twoFloors().box({39, 19, 2, 2}, "highway=elevator,level=0;1").mapData());
        m_controller->setElevatorModel(m_equipment.get());
        const OSM::Coordinate start = at(20, 20).coordinate;
        const OSM::Coordinate end = at(60, 20).coordinate;
        m_controller->setStartPosition(start.latF(), start.lonF(), 0);
        m_controller->setEndPosition(end.latF(), end.lonF(), 10);
        m_controller->searchRoute();
        QVERIFY(m_controller->inProgress());
    }

    void showsEachPartOnItsFloor()
    {
        QCOMPARE(shownOn(0), "start");
        QVERIFY(finish());
        QCOMPARE(shownOn(0), "route start");
        QCOMPARE(shownOn(10), "end route");
        QCOMPARE(shownOn(20), "");

        RoutingProfile noElevators;
        noElevators.setFlags(AreaFlag::Walkable);
        m_controller->setProfile(noElevators);
        m_controller->searchRoute();
        QVERIFY(finish());
        QCOMPARE(shownOn(10), "end");
        QCOMPARE(m_equipment->timesRead, 1);
    }

    void buildsAgainIfEquipmentChangesMeanwhile()
    {
        Q_EMIT m_equipment->update();
        QVERIFY(finish());
        QCOMPARE(m_equipment->timesRead, 2);
        QCOMPARE(shownOn(10), "end route");
    }

    void newMapClearsEverything()
    {
        QVERIFY(finish());
        m_controller->searchRoute();
        m_controller->setMapData(twoFloors().mapData());
        QVERIFY(!m_controller->inProgress());
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        QCOMPARE(shownOn(0) + shownOn(10), "");
    }

    void outlivesItsEquipment()
    {
        m_equipment.reset();
        QVERIFY(finish());
        QCOMPARE(shownOn(10), "end route");
    }

    void mayBeDestroyedAtWork()
    {
        m_controller.reset();
        Q_EMIT m_equipment->update();
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
    }

private:
    std::unique_ptr<IdleEquipment> m_equipment;
    std::unique_ptr<RoutingController> m_controller;
};

QTEST_GUILESS_MAIN(RoutingControllerTest)
#include "routingcontrollertest.moc"
