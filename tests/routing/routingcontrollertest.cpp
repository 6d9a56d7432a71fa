/*
 * Runs a RoutingController through route searches on a small plan of two floors joined by an
 * elevator, and reads the result back from its route overlay. Each test begins while the first
 * mesh is still being built, since init() starts a search and does not wait for it. A test then
 * either lets the work finish through finish(), or changes the map, the equipment or the
 * controller itself in the meantime. Results arrive through the event loop, so nothing new shows
 * in the overlay until a test lets that loop run.
 */
#include "floorplans.h"

#include <nimbor/plugins/routing/routingcontroller.h>

#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>

using namespace NimborIndoorRouting;
using namespace TestSupport;

namespace {

/** Changes while a mesh is built from it, as a live feed does that reports more often than a mesh takes. */
class RestlessEquipment : public IdleEquipment
{
public:
    void forEach(int floorLevel, const std::function<void(OSM::Element, int)> &function) const override
    {
        // The update is queued, so it reaches listeners only after this read has returned. Asking
        // for floor 0 alone keeps a pass over several floors from queuing one update per floor.
        IdleEquipment::forEach(floorLevel, function);
        if (isRestless && floorLevel == 0) {
            QMetaObject::invokeMethod(const_cast<RestlessEquipment *>(this), &AbstractOverlaySource::update,
                                      Qt::QueuedConnection);
        }
    }

    bool isRestless = true;
};

}

class RoutingControllerTest : public QObject
{
    Q_OBJECT

    /** What the overlay has on a floor, in alphabetical order. */
    QByteArray shownOn(int level) const
    {
        QByteArrayList roles;
        m_controller->routeOverlay()->forEach(
            level, [&](OSM::Element element, int) { roles += element.tagValue("qv:routing"); });
        // std::unique drops only neighbouring duplicates, so the sort has to come first: route,
        // start, route becomes "route start". A floor without elements gives an empty string.
        std::ranges::sort(roles);
        roles.erase(std::unique(roles.begin(), roles.end()), roles.end());
        return roles.join(' ');
    }

    bool finish() const
    {
        // Keeps the event loop running while it waits, and returns false after a minute, so
        // callers have to check the result.
        return QTest::qWaitFor([this] { return !m_controller->inProgress(); }, 60'000);
    }

private Q_SLOTS:
    /** Leaves the controller in the middle of its first build. */
    void init()
    {
        m_equipment = std::make_unique<IdleEquipment>();
        m_controller = std::make_unique<RoutingController>();
        // Floors are counted in tens of the level tag: "level=0;1" puts the elevator on floors 0
        // and 10, which are the floors of the start and the end.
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
        QSignalSpy routes(m_controller.get(), &RoutingController::routeChanged);
        QCOMPARE(shownOn(0), "start");
        QVERIFY(finish());
        QCOMPARE(shownOn(0), "route start");
        QCOMPARE(shownOn(10), "end route");
        QCOMPARE(shownOn(20), "");
        QCOMPARE(routes.size(), 1);
        QVERIFY(m_controller->arrives());

        RoutingProfile noElevators;
        noElevators.setFlags(AreaFlag::Walkable);
        m_controller->setProfile(noElevators);
        m_controller->searchRoute();
        QVERIFY(finish());
        QCOMPARE(shownOn(10), "end");
        // Still one read after a second search: a new profile alone reuses the finished mesh.
        QCOMPARE(m_equipment->timesRead, 1);
        // The way stops short on the ground floor, and says so.
        QCOMPARE(routes.size(), 2);
        QVERIFY(m_controller->hasRoute());
        QVERIFY(!m_controller->arrives());

        m_controller->setMapData(twoFloors().mapData());
        QCOMPARE(routes.size(), 3);
        QVERIFY(!m_controller->hasRoute());
    }

    /** Each mesh that is finished is searched, and only one more is built however often the equipment changes. */
    void routesWhileEquipmentKeepsChanging()
    {
        RestlessEquipment equipment;
        QSignalSpy routes(m_controller.get(), &RoutingController::routeChanged);
        m_controller->setElevatorModel(&equipment);
        QTRY_VERIFY_WITH_TIMEOUT(routes.size() >= 2, 60'000);
        // A build under way has read the equipment but not yet reported its route, so reads may be
        // one ahead of routes.
        QCOMPARE_LE(equipment.timesRead, routes.size() + 1);
        QCOMPARE(shownOn(10), "end route");

        equipment.isRestless = false;
        QVERIFY(finish());
        QCOMPARE(equipment.timesRead, routes.size());
        QVERIFY(m_controller->arrives());
    }

    void buildsAgainIfEquipmentChangesMeanwhile()
    {
        // Arrives during the first build, which is why two reads are expected below.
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
        // Lets abandoned work end and delivers whatever it queued, so that a late result of the
        // old map would show up in the next check.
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
        // The equipment outlives the controller here, so its signal must no longer reach it.
        Q_EMIT m_equipment->update();
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
    }

private:
    // Declared before the controller, and so destroyed after it, because the controller is given
    // only a plain pointer.
    std::unique_ptr<IdleEquipment> m_equipment;
    std::unique_ptr<RoutingController> m_controller;
};

QTEST_GUILESS_MAIN(RoutingControllerTest)
#include "routingcontrollertest.moc"
