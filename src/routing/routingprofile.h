#pragma once

#include "areatype.h"

#include <array>

namespace NimborIndoorRouting {

/** Where a route may lead, and what it prefers. By default it may lead anywhere. */
class NIMBORINDOORROUTING_EXPORT RoutingProfile
{
    Q_GADGET
    Q_PROPERTY(NimborIndoorRouting::AreaFlags flags READ flags WRITE setFlags)
public:
    RoutingProfile();

    [[nodiscard]] AreaFlags flags() const { return m_flags; }
    void setFlags(AreaFlags flags) { m_flags = flags; }

    /** The factor on distances in that kind of area, at least 1. A floor up or down counts as ten metres. */
    Q_INVOKABLE float cost(NimborIndoorRouting::AreaType area) const;
    Q_INVOKABLE void setCost(NimborIndoorRouting::AreaType area, float cost);

    bool operator==(const RoutingProfile &) const = default;

private:
    AreaFlags m_flags = ~AreaFlags();
    std::array<float, 10> m_costs;
};

}

Q_DECLARE_METATYPE(NimborIndoorRouting::RoutingProfile)
