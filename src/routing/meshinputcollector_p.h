#pragma once

#include "meshinput_p.h"

#include <nimbor/map/content/overlaysource.h>
#include <nimbor/map/loader/mapdata.h>

namespace NimborIndoorRouting {

/** The floors, walls and links of a map. @p equipment, which may be null, stands in for the elements that it hides. */
[[nodiscard]] MeshInput collectMeshInput(NimborIndoorMap::MapData map,
                                         const NimborIndoorMap::AbstractOverlaySource *equipment);

}
