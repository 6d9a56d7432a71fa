#pragma once

#include "navmesh.h"
#include "route.h"
#include "routingprofile.h"

namespace NimborIndoorRouting {

class BackgroundWork;

/** One search, in the global thread pool. Jobs may share a mesh, and destroying one abandons its search. */
class NIMBORINDOORROUTING_EXPORT RoutingJob : public QObject
{
    Q_OBJECT
public:
    explicit RoutingJob(QObject *parent = nullptr);
    ~RoutingJob() override;

    void setNavMesh(const NavMesh &navMesh) { m_navMesh = navMesh; }
    /** Each end must be within two metres of a floor, or there is no route. */
    void setStart(rcVec3 start) { m_start = start; }
    void setEnd(rcVec3 end) { m_end = end; }
    void setRoutingProfile(const RoutingProfile &profile) { m_profile = profile; }

    void start();
    [[nodiscard]] Route route() const { return m_route; }

Q_SIGNALS:
    /** Comes once, from the event loop, whether there is a route or not. */
    void finished();

private:
    NavMesh m_navMesh;
    rcVec3 m_start;
    rcVec3 m_end;
    RoutingProfile m_profile;
    Route m_route;
    std::unique_ptr<BackgroundWork> m_work;
};

}
