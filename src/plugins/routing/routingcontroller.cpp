/*
 * Finds a route in two steps: a builder turns the map into a navigation mesh, and a job then
 * searches on that mesh. The mesh is kept, so later searches go straight to the job until another
 * map or elevator model clears it. Each step ends in a slot that takes over the result and starts
 * what has to follow. Both steps begin with abandonWork(), which is what keeps a builder and a job
 * from existing together.
 */
#include "routingcontroller.h"

#include <QDebug>

using namespace NimborIndoorMap;

namespace NimborIndoorRouting {

RoutingController::RoutingController(QObject *parent)
    : QObject(parent)
{
}

void RoutingController::setMapData(const MapData &data)
{
    if (data == m_mapData) {
        return;
    }
    // Read before abandonWork(), after which inProgress() is false. The signals wait until every
    // member has its new value, so that a slot reading them sees no mix of two maps.
    const bool wasInProgress = inProgress();
    abandonWork();
    m_mapData = data;
    m_navMesh.clear();
    m_start = m_end = {};
    const bool hadRoute = !m_route.steps().empty() || m_route.arrives();
    m_route = {};
    m_routeOverlay->setMapData(data);
    Q_EMIT mapDataChanged();
    if (hadRoute) {
        Q_EMIT routeChanged();
    }
    if (wasInProgress) {
        Q_EMIT progressChanged();
    }
}

void RoutingController::setElevatorModel(AbstractOverlaySource *model)
{
    if (model == m_elevatorModel) {
        return;
    }
    m_elevatorModel = model;
    m_navMesh.clear();
    // Running work rests on the former model, so a new build replaces it and ends in a search.
    // inProgress() is true before and after, hence no progressChanged().
    if (inProgress()) {
        startBuilder();
    }
    Q_EMIT elevatorModelChanged();
}

void RoutingController::setProfile(const RoutingProfile &profile)
{
    if (profile != m_profile) {
        m_profile = profile;
        Q_EMIT profileChanged();
    }
}

// Starts no search. A builder that is already running still picks up the new place, since its job
// reads the ends only when it starts.
void RoutingController::setStartPosition(double lat, double lon, int floorLevel)
{
    m_start = {{lat, lon}, floorLevel};
    m_routeOverlay->setStart(m_start.coordinate, floorLevel);
}

void RoutingController::setEndPosition(double lat, double lon, int floorLevel)
{
    m_end = {{lat, lon}, floorLevel};
    m_routeOverlay->setEnd(m_end.coordinate, floorLevel);
}

void RoutingController::searchRoute()
{
    // A running builder searches when it is done, with the ends as they are by then.
    if (m_builder || !m_start.coordinate.isValid() || !m_end.coordinate.isValid()) {
        return;
    }
    m_navMesh.isValid() ? startJob() : startBuilder();
    Q_EMIT progressChanged();
}

void RoutingController::startBuilder()
{
    abandonWork();
    m_builder = new NavMeshBuilder(this);
    m_builder->setMapData(m_mapData);
    m_builder->setEquipmentModel(m_elevatorModel);
    connect(m_builder, &NavMeshBuilder::finished, this, &RoutingController::builderFinished);
    m_builder->start();
}

void RoutingController::builderFinished()
{
    m_navMesh = m_builder->navMesh();
    // The builder is the sender of the signal being handled, so it must outlive this slot.
    // Clearing the pointer first keeps abandonWork() in startJob() from deleting it on the spot.
    std::exchange(m_builder, nullptr)->deleteLater();
    if (m_navMesh.isNull()) {
        qWarning() << "Failed to generate nav mesh, routing not available!";
    } else {
        // Even if an elevator has changed meanwhile: a feed that changes faster than a mesh is built must not keep
        // the traveller without a route. The job's end builds again.
        startJob();
    }
    Q_EMIT progressChanged();
}

void RoutingController::startJob()
{
    abandonWork();
    m_job = new RoutingJob(this);
    m_job->setNavMesh(m_navMesh);
    m_job->setStart(toMesh(m_start));
    m_job->setEnd(toMesh(m_end));
    m_job->setRoutingProfile(m_profile);
    connect(m_job, &RoutingJob::finished, this, &RoutingController::jobFinished);
    m_job->start();
}

void RoutingController::jobFinished()
{
    RoutingJob *job = std::exchange(m_job, nullptr);
    job->deleteLater();
    m_route = job->route();
    m_routeOverlay->setRoute(m_route);
    Q_EMIT routeChanged();
    if (!m_navMesh.isValid()) {
        startBuilder();
    }
    Q_EMIT progressChanged();
}

void RoutingController::abandonWork()
{
    delete std::exchange(m_builder, nullptr);
    delete std::exchange(m_job, nullptr);
}

// The map position goes to x and z, and the floor to y without scaling: level 15 gives y = 15.0.
// The transform is that of m_navMesh, so the mesh must be in place before a job is set up.
rcVec3 RoutingController::toMesh(RouteStep place) const
{
    const QPointF metres = m_navMesh.transform().map(place.coordinate.toPointF());
    return {float(metres.x()), float(place.level), float(metres.y())};
}

}
