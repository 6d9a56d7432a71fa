#pragma once

#include <nimbor/map/content/overlaysource.h>
#include <support/routingfixtures.h>
#include <support/sketch.h>

inline NimborIndoorRouting::RouteStep at(double x, double y, int level = 0)
{
    return {TestSupport::Sketch::coordinate({x, y}), level};
}

/** Two halls of 60 by 20 metres, one above the other. */
inline TestSupport::Sketch twoFloors()
{
    TestSupport::Sketch sketch;
    sketch.box({10, 10, 60, 20}, "indoor=area,level=0").box({11, 11, 60, 20}, "indoor=area,level=1");
    return sketch;
}

/** Equipment that changes nothing, but can say that it did. */
class IdleEquipment : public NimborIndoorMap::AbstractOverlaySource
{
public:
    void forEach(int floorLevel, const std::function<void(OSM::Element, int)> &) const override
    {
        timesRead += floorLevel == 0;
    }

    mutable int timesRead = 0;
};
