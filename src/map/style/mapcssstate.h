#pragma once

#include "mapcsstypes.h"

#include <nimbor/osm/element.h>

namespace NimborIndoorMap {

class OpeningHoursCache;

/** The input of one stylesheet evaluation. */
struct MapCSSState {
    /** What the user is doing with the element; tested by the pseudo classes. */
    enum Interaction {
        Active = 1,
        Hovered = 2,
    };

    OSM::Element element; ///< Null for the canvas.
    double zoomLevel = 0.0;
    int floorLevel = 0;                                  ///< In tenths of a floor.
    int state = 0;                                       ///< Interaction flags.
    MapCSSObjectType objectType = MapCSSObjectType::Any; ///< Set by MapCSSStyle::initializeState().
    OpeningHoursCache *openingHours = nullptr; ///< Not owned. Without it nothing is closed and no time condition holds.
};

}
