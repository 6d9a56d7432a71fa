#pragma once

#include <nimbor/map/export.h>
#include <nimbor/osm/element.h>

#include <vector>

namespace NimborIndoorMap {

/** One elevator or escalator, however many elements draw it. */
struct NIMBORINDOORMAP_EXPORT Equipment {
    enum Type { Elevator, Escalator };

    /** Metres from a position in degrees to the outline of the first source element. */
    [[nodiscard]] float distanceTo(const OSM::DataSet &dataSet, float lat, float lon) const;

    std::vector<OSM::Element> sourceElements;
    std::vector<int> levels;             ///< In tenths of a floor.
    OSM::UniqueElement syntheticElement; ///< If there is one, it is shown in place of the source elements.
    Type type = Elevator;
};

}
