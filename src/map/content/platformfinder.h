#pragma once

#include "platform.h"

#include <nimbor/map/loader/mapdata.h>

namespace NimborIndoorMap {

/** Puts the platforms of a station together from its stop positions, edges, areas, signs and routes. */
class NIMBORINDOORMAP_EXPORT PlatformFinder
{
public:
    /** Sorted by mode and name, without bus stops. Takes time quadratic in the number of platforms. */
    [[nodiscard]] std::vector<Platform> find(const MapData &data) const;
};

}
