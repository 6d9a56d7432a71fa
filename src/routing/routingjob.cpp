/*
 * Searches a navigation mesh for the way between two points, on a pool thread. RouteSearch first
 * finds the chain of polygons that leads from one end to the other, then pulls a straight path
 * through it and converts the corners to coordinates and levels. The function that the search
 * returns stores the route in the job and emits finished().
 */
#include "routingjob.h"

#include "backgroundwork_p.h"
#include "logging_p.h"
#include "navmesh_p.h"

#include <cmath>

namespace NimborIndoorRouting {
namespace {

static_assert(sizeof(rcVec3) == 3 * sizeof(float), "Recast and Detour take points as arrays");

/** How far from a floor an end may be: metres east, tenths of a floor, metres north. */
constexpr rcVec3 Reach{2, 4, 2};
/** How near the end of a route must come to its destination, in metres: the corner of the reach above. */
constexpr double ArrivalDistance = 3.0;
/** The first is enough for most buildings, the second is the most that Detour allows. */
constexpr std::array NodePoolSizes{8192, 65535};

class RouteSearch
{
public:
    RouteSearch(const NavMeshPrivate &navMesh, const RoutingProfile &profile)
        : m_navMesh(navMesh)
    {
        m_filter.setIncludeFlags(uint16_t(profile.flags().toInt()));
        // Detour lets a polygon pass if it has an included flag and no excluded one. With the
        // profile's flags at binary 0101, a polygon with 0011 shares the lowest bit but is still
        // refused for the second.
        m_filter.setExcludeFlags(uint16_t(~profile.flags().toInt()));
        for (int area = 0; area < DT_MAX_AREAS; ++area) {
            m_filter.setAreaCost(area, profile.cost(AreaType(area)));
        }
    }

    Route find(rcVec3 start, rcVec3 end)
    {
        const std::vector<dtPolyRef> polygons = findPolygons(start, end);
        if (polygons.empty()) {
            return {};
        }
        // Where the path stops short, its last point must not claim the destination's level.
        const rcVec3 last = nearestPoint(polygons.back(), end);
        const rcVec3 first = nearestPoint(polygons.front(), start);

        // Detour fills this as a plain array of floats, three to a corner, and writes no more
        // corners than its size. Only the first count entries are valid afterwards.
        std::vector<rcVec3> corners(2 * polygons.size() + 2);
        int count = 0;
        m_query->findStraightPath(&first.x, &last.x, polygons.data(), int(polygons.size()), &corners[0].x, nullptr,
                                  nullptr, &count, int(corners.size()));

        Route route;
        const dtPolyRef destination = polygonNear(end);
        // A search that cannot get there returns the chain to the polygon nearest to the
        // destination, so the last polygon has to be the destination's own. Levels are compared
        // rounded: a path that ends at 9.7 is on level 10.
        route.setArrives(destination != 0 && polygons.back() == destination && std::lround(last.y) == std::lround(end.y)
                         && std::hypot(last.x - end.x, last.z - end.z) <= ArrivalDistance);
        std::vector<RouteStep> steps;
        const QTransform toDegrees = m_navMesh.transform.inverted();
        std::transform(corners.begin(), corners.begin() + count, std::back_inserter(steps), [&](rcVec3 corner) {
            qCDebug(Log) << "  " << corner.x << corner.y << corner.z;
            // The mesh has x to the east and z to the north, so the mapped point holds longitude
            // in x and latitude in y, while a coordinate takes latitude first.
            const QPointF degrees = toDegrees.map(QPointF(corner.x, corner.z));
            return RouteStep{{degrees.y(), degrees.x()}, int(std::lround(corner.y))};
        });
        route.setSteps(std::move(steps));
        return route;
    }

private:
    std::vector<dtPolyRef> findPolygons(rcVec3 start, rcVec3 end)
    {
        std::vector<dtPolyRef> path;
        // A search that runs out of nodes is repeated with the larger pool. If that runs out too,
        // its partial path stands.
        for (const int poolSize : NodePoolSizes) {
            if (dtStatusFailed(m_query->init(m_navMesh.mesh.get(), poolSize))) {
                qCWarning(Log) << "Failed to init dtNavMeshQuery";
                return {};
            }
            // A path has no more polygons than the pool has nodes, so this size cannot cut it
            // short.
            path.resize(std::size_t(poolSize));
            int count = 0;
            const dtStatus status = m_query->findPath(polygonNear(start), polygonNear(end), &start.x, &end.x, &m_filter,
                                                      path.data(), &count, poolSize);
            qCDebug(Log) << "path:" << Qt::hex << status << Qt::dec << count;
            // If either end has no polygon, findPath() fails and the count stays 0, which find()
            // reports as no route.
            path.resize(std::size_t(count));
            if (!dtStatusDetail(status, DT_OUT_OF_NODES)) {
                break;
            }
        }
        return path;
    }

    /** 0 if there is none. */
    dtPolyRef polygonNear(rcVec3 point) const
    {
        // Detour turns positions into integer tile numbers, which huge coordinates would overflow.
        // The comparison is also false for NaN, so such a point has no polygon.
        constexpr float FarOffTheMap = 1e8f;
        dtPolyRef polygon = 0;
        if (std::abs(point.x) + std::abs(point.y) + std::abs(point.z) < FarOffTheMap) {
            m_query->findNearestPoly(&point.x, &Reach.x, &m_filter, &polygon, nullptr);
        }
        return polygon;
    }

    rcVec3 nearestPoint(dtPolyRef polygon, rcVec3 point) const
    {
        // Stays the point itself if Detour rejects the polygon.
        rcVec3 nearest = point;
        m_query->closestPointOnPoly(polygon, &point.x, &nearest.x, nullptr);
        return nearest;
    }

    const NavMeshPrivate &m_navMesh;
    // A query keeps its node pool and search state inside, so each search has its own, while the
    // mesh is only read and can be shared.
    const RecastPointer<dtNavMeshQuery> m_query{dtAllocNavMeshQuery()};
    dtQueryFilter m_filter;
};

}

RoutingJob::RoutingJob(QObject *parent)
    : QObject(parent)
{
}

RoutingJob::~RoutingJob() = default;

void RoutingJob::start()
{
    // The ends and the profile are copied, so setters called during the search do not affect it.
    // The job itself is touched only in the returned function, not on the pool thread.
    const auto search = [this, mesh = m_navMesh.d, start = m_start, end = m_end, profile = m_profile](const auto &) {
        const Route route = mesh ? RouteSearch(*mesh, profile).find(start, end) : Route();
        return [this, route] {
            m_route = route;
            Q_EMIT finished();
        };
    };
    m_work = std::make_unique<BackgroundWork>(search);
}

}
