#pragma once

#include <nimbor/routing/routingprofile.h>

#include <QtQml/qqml.h>

// The routing library knows nothing of QML, so its types are registered from here. Its two enumerations share names,
// and so each needs a namespace of its own.
namespace NimborIndoorRouting {

struct RoutingProfileForeign {
    Q_GADGET
    QML_FOREIGN(NimborIndoorRouting::RoutingProfile)
    QML_ANONYMOUS
};

namespace AreaTypeValues {
Q_NAMESPACE
QML_NAMED_ELEMENT(AreaType)

enum Value {
    Unwalkable = int(AreaType::Unwalkable),
    Stairs = int(AreaType::Stairs),
    Elevator = int(AreaType::Elevator),
    Escalator = int(AreaType::Escalator),
    MovingWalkway = int(AreaType::MovingWalkway),
    TactilePaving = int(AreaType::TactilePaving),
    StreetCrossing = int(AreaType::StreetCrossing),
    Ramp = int(AreaType::Ramp),
    Room = int(AreaType::Room),
    Walkable = int(AreaType::Walkable),
};
Q_ENUM_NS(Value)
}

namespace AreaFlagValues {
Q_NAMESPACE
QML_NAMED_ELEMENT(AreaFlag)

enum Value {
    NoFlag = int(AreaFlag::NoFlag),
    Walkable = int(AreaFlag::Walkable),
    Stairs = int(AreaFlag::Stairs),
    Escalator = int(AreaFlag::Escalator),
    Elevator = int(AreaFlag::Elevator),
};
Q_ENUM_NS(Value)
}

}
