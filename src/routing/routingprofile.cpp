#include "routingprofile.h"

#include <algorithm>

namespace NimborIndoorRouting {
namespace {

struct AreaCost {
    AreaType area;
    float cost;
};

constexpr auto DefaultCosts = std::to_array<AreaCost>({
    {AreaType::Unwalkable, 1.0f},
    {AreaType::Stairs, 5.0f},
    {AreaType::Elevator, 10.0f},
    {AreaType::Escalator, 2.5f},
    {AreaType::MovingWalkway, 1.0f},
    {AreaType::TactilePaving, 1.5f},
    {AreaType::StreetCrossing, 10.0f},
    {AreaType::Ramp, 4.0f},
    {AreaType::Room, 10.0f},
    {AreaType::Walkable, 1.5f},
});

/** Past the end for a number that is no area type. */
std::size_t slotOf(AreaType area)
{
    return std::size_t(std::ranges::find(DefaultCosts, area, &AreaCost::area) - DefaultCosts.begin());
}

}

RoutingProfile::RoutingProfile()
{
    static_assert(DefaultCosts.size() == std::tuple_size_v<decltype(m_costs)>);
    std::ranges::transform(DefaultCosts, m_costs.begin(), &AreaCost::cost);
}

float RoutingProfile::cost(AreaType area) const
{
    return slotOf(area) < m_costs.size() ? m_costs[slotOf(area)] : 1.0f;
}

void RoutingProfile::setCost(AreaType area, float cost)
{
    // The search estimates what is left by the plain distance, which must never be too high.
    if (slotOf(area) < m_costs.size()) {
        m_costs[slotOf(area)] = cost > 1.0f ? cost : 1.0f;
    }
}

}
