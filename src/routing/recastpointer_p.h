/*
 * Gives each kind of Recast and Detour object a unique_ptr that frees it through the library's
 * matching function, which overload resolution picks from the pointer's type.
 */
#pragma once

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <memory>

namespace NimborIndoorRouting {

struct RecastDeleter {
    void operator()(rcHeightfield *object) const { rcFreeHeightField(object); }
    void operator()(rcCompactHeightfield *object) const { rcFreeCompactHeightfield(object); }
    void operator()(rcContourSet *object) const { rcFreeContourSet(object); }
    void operator()(rcPolyMesh *object) const { rcFreePolyMesh(object); }
    void operator()(rcPolyMeshDetail *object) const { rcFreePolyMeshDetail(object); }
    void operator()(dtNavMesh *object) const { dtFreeNavMesh(object); }
    void operator()(dtNavMeshQuery *object) const { dtFreeNavMeshQuery(object); }
    /* Tile data is a bare byte buffer without a free function of its own, so it goes back to
       Detour's allocator. */
    void operator()(unsigned char *tileData) const { dtFree(tileData); }
};

/** Owns an object that Recast or Detour has allocated. */
template<typename T>
using RecastPointer = std::unique_ptr<T, RecastDeleter>;

}
