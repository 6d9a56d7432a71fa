/*
 * Maps area types to the flags by which a routing profile can rule them out. Several types share a
 * flag, so a ramp cannot be told from a room by it.
 */
#include "areatype.h"

#include "logging_p.h"

namespace NimborIndoorRouting {

AreaFlags flagsForAreaType(AreaType type)
{
    switch (type) {
    case AreaType::Unwalkable:
        return AreaFlag::NoFlag;
    case AreaType::Stairs:
        return AreaFlag::Stairs;
    case AreaType::Elevator:
        return AreaFlag::Elevator;
    case AreaType::Escalator:
    case AreaType::MovingWalkway:
        return AreaFlag::Escalator;
    case AreaType::TactilePaving:
    case AreaType::StreetCrossing:
    case AreaType::Ramp:
    case AreaType::Room:
    case AreaType::Walkable:
        return AreaFlag::Walkable;
    }
    // Reached by numbers that no case names, such as 9 to 62.
    qCWarning(Log) << "no area flags for area type defined:" << int(type);
    return AreaFlag::NoFlag;
}

}
