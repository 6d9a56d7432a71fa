#pragma once

#include "meshinput_p.h"
#include "recastpointer_p.h"

#include <atomic>

namespace NimborIndoorRouting {

/**
 * Builds the tiles that have any floor, on this thread and on the idle ones of the global pool. The result does not
 * depend on how many those are. Null on failure, without bounds, or once @p isAbandoned is set.
 */
[[nodiscard]] RecastPointer<dtNavMesh> buildTiledMesh(const MeshInput &input, const std::atomic<bool> &isAbandoned);

}
