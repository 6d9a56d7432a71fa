/*
 * Holds what copies of a handle share: mesh, transform and outdated flag.
 */
#pragma once

#include "navmesh.h"
#include "recastpointer_p.h"

#include <atomic>

namespace NimborIndoorRouting {

struct NavMeshPrivate {
    RecastPointer<dtNavMesh> mesh;
    QTransform transform;
    std::shared_ptr<const std::atomic<bool>> isOutdated;
};

}
