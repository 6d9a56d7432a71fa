/*
 * Measures how far a position is from the equipment, with the largest float standing for no source
 * element.
 */
#include "equipment.h"

#include <nimbor/osm/geometry.h>

#include <limits>

namespace NimborIndoorMap {

float Equipment::distanceTo(const OSM::DataSet &dataSet, float lat, float lon) const
{
    constexpr float Unreachable = std::numeric_limits<float>::max();
    if (sourceElements.empty()) {
        return Unreachable;
    }
    // Clamped while still a double, since a larger value would not fit a float.
    return float(std::min<double>(OSM::distance(sourceElements.front().outerPath(dataSet), {lat, lon}), Unreachable));
}

}
