/*
 * Describes one piece of equipment as a plain value that can be copied, starting as an unknown
 * type in service.
 */
#pragma once

#include <nimbor/support/sorvent/export.h>

#include <QObject>

namespace Sorvent {

/** An elevator or escalator, and whether it runs. */
class SORVENT_EXPORT Equipment
{
    /* Makes the enums known to Qt's meta-object system without the cost of a QObject, which could
       not be copied. */
    Q_GADGET
public:
    enum Type { UnknownType = 0, Elevator = 1, Escalator = 2 };
    Q_ENUM(Type)

    enum DisruptionEffect { InService = 0, OutOfService = 1024 };
    Q_ENUM(DisruptionEffect)

    [[nodiscard]] Type type() const { return m_type; }
    void setType(Type type) { m_type = type; }

    [[nodiscard]] DisruptionEffect disruptionEffect() const { return m_disruptionEffect; }
    void setDisruptionEffect(DisruptionEffect effect) { m_disruptionEffect = effect; }

private:
    Type m_type = UnknownType;
    DisruptionEffect m_disruptionEffect = InService;
};

}
