#pragma once

#include "meshinput_p.h"

#include <nimbor/map/content/overlaysource.h>
#include <nimbor/map/loader/mapdata.h>
#include <nimbor/routing/export.h>

namespace NimborIndoorRouting {

/**
 * The floors, walls and links of a map. @p equipment, which may be null, stands in for the elements that it hides.
 * Exported for the routing fuzz target only, which sizes its box by what this lays.
 */
[[nodiscard]] NIMBORINDOORROUTING_EXPORT MeshInput
collectMeshInput(NimborIndoorMap::MapData map, const NimborIndoorMap::AbstractOverlaySource *equipment);

}
