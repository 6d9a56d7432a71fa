#pragma once

#include <nimbor/routing/export.h>

#include <QObject>

#include <cstdint>

namespace NimborIndoorRouting {
Q_NAMESPACE_EXPORT(NIMBORINDOORROUTING_EXPORT)

/** What a piece of the navigation mesh is. Each type has its own cost; where two overlap, the higher number wins. */
enum class AreaType : uint8_t {
    Unwalkable = 0,
    Stairs,
    Elevator,
    Escalator,
    MovingWalkway,
    TactilePaving,
    StreetCrossing,
    Ramp,
    Room,
    Walkable = 63,
};
Q_ENUM_NS(AreaType)

/** What a routing profile can rule out. */
enum class AreaFlag { NoFlag = 0, Walkable = 1, Stairs = 2, Escalator = 4, Elevator = 8 };
Q_DECLARE_FLAGS(AreaFlags, AreaFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(AreaFlags)
Q_FLAG_NS(AreaFlags)

[[nodiscard]] NIMBORINDOORROUTING_EXPORT AreaFlags flagsForAreaType(AreaType type);

}
