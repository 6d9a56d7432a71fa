/*
 * Builds navigation meshes and finds routes synchronously, running each task in a local event loop
 * until it reports that it has finished. The mesh from buildMesh() goes into findRoute(), which
 * converts both ends to mesh space first, and arrives() then judges the resulting route.
 */
#pragma once

#include <nimbor/osm/geometry.h>
#include <nimbor/routing/navmeshbuilder.h>
#include <nimbor/routing/routingjob.h>

#include <QEventLoop>

// Inline, so that only the tests which include this need to link Nimbor::IndoorRouting.
namespace TestSupport {

// The task must emit finished() only once the loop runs: a quit() that comes before exec() has no
// effect, and the loop would then wait forever.
template<typename Task>
void runToEnd(Task &task)
{
    QEventLoop loop;
    QObject::connect(&task, &Task::finished, &loop, &QEventLoop::quit);
    task.start();
    loop.exec();
}

[[nodiscard]] inline NimborIndoorRouting::NavMesh buildMesh(const NimborIndoorMap::MapData &map,
                                                            NimborIndoorMap::AbstractOverlaySource *equipment = nullptr)
{
    NimborIndoorRouting::NavMeshBuilder builder;
    builder.setMapData(map);
    builder.setEquipmentModel(equipment);
    runToEnd(builder);
    return builder.navMesh();
}

[[nodiscard]] inline NimborIndoorRouting::rcVec3 toMesh(const NimborIndoorRouting::NavMesh &mesh,
                                                        NimborIndoorRouting::RouteStep place)
{
    // Map x and y become mesh x and z, while the level itself is the height in between, so a place
    // on level 2 gets y = 2. The transform belongs to this one mesh, so points must not be reused
    // with another.
    const QPointF metres = mesh.transform().map(place.coordinate.toPointF());
    return {float(metres.x()), float(place.level), float(metres.y())};
}

[[nodiscard]] inline NimborIndoorRouting::Route findRoute(const NimborIndoorRouting::NavMesh &mesh,
                                                          NimborIndoorRouting::RouteStep from,
                                                          NimborIndoorRouting::RouteStep to,
                                                          const NimborIndoorRouting::RoutingProfile &profile = {})
{
    NimborIndoorRouting::RoutingJob job;
    job.setNavMesh(mesh);
    job.setStart(toMesh(mesh, from));
    job.setEnd(toMesh(mesh, to));
    job.setRoutingProfile(profile);
    runToEnd(job);
    return job.route();
}

/** Whether the route ends within two metres of @p destination, and on its level. */
[[nodiscard]] inline bool arrives(const NimborIndoorRouting::Route &route, NimborIndoorRouting::RouteStep destination)
{
    return !route.steps().empty() && route.steps().back().level == destination.level
           && OSM::distance(route.steps().back().coordinate, destination.coordinate) < 2;
}

}
