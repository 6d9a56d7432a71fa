#pragma once

#include "platform.h"

#include <nimbor/map/loader/mapdata.h>

namespace NimborIndoorMap {

/** What single elements tell about platforms, from the highest floor down. */
struct PlatformPieces {
    [[nodiscard]] static PlatformPieces collect(const MapData &data);

    std::vector<Platform> stopsAndEdges;
    std::vector<Platform> areas; ///< One for each name of an area: an island serves two tracks.
    std::vector<Platform> signs; ///< These have nothing but a section to tell where they are.
};

}
