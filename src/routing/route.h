#pragma once

#include <nimbor/osm/coordinate.h>

#include <memory>
#include <vector>

namespace NimborIndoorRouting {

/** A point in a navigation mesh: metres east, the level in tenths of a floor, and metres north. */
struct rcVec3 {
    float x = 0;
    float y = 0;
    float z = 0;
};

/** A corner of a route. */
struct RouteStep {
    OSM::Coordinate coordinate;
    int level = 0; ///< In tenths of a floor.

    bool operator==(const RouteStep &) const = default;
};

/** The result of a search. Copies are cheap. */
class Route
{
public:
    /**
     * Whether the steps end at the destination: on its level, and on the floor next to it. A search that cannot get
     * there ends as near to it as it can, and that is not where the traveller wants to be.
     */
    [[nodiscard]] bool arrives() const { return m_arrives; }
    void setArrives(bool arrives) { m_arrives = arrives; }

    /** Empty if there is no route. If the destination cannot be reached, they end as near to it as one can get. */
    [[nodiscard]] const std::vector<RouteStep> &steps() const
    {
        static const std::vector<RouteStep> none;
        return m_steps ? *m_steps : none;
    }
    void setSteps(std::vector<RouteStep> &&steps)
    {
        m_steps = std::make_shared<std::vector<RouteStep>>(std::move(steps));
    }

private:
    std::shared_ptr<const std::vector<RouteStep>> m_steps;
    bool m_arrives = false;
};

}
