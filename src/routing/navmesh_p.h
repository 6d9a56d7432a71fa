#pragma once

#include "navmesh.h"
#include "recastpointer_p.h"

#include <nimbor/map/content/overlaysource.h>

#include <atomic>

namespace NimborIndoorRouting {

/** Notes whether an overlay has changed. Any thread may ask or destroy it, and it may outlive the overlay. */
class ChangeWatch
{
public:
    /** @p source may be null. */
    explicit ChangeWatch(const NimborIndoorMap::AbstractOverlaySource *source);
    ~ChangeWatch();
    Q_DISABLE_COPY_MOVE(ChangeWatch)

    [[nodiscard]] bool hasChanged() const { return *m_hasChanged; }

private:
    std::shared_ptr<std::atomic<bool>> m_hasChanged = std::make_shared<std::atomic<bool>>(false);
    QMetaObject::Connection m_connection;
};

struct NavMeshPrivate {
    RecastPointer<dtNavMesh> mesh;
    QTransform transform;
    std::shared_ptr<const ChangeWatch> equipment;
};

}
