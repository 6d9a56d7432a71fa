#pragma once

#include "osmelement.h"

namespace NimborIndoorMap {

/** A tap or a long press on the map. */
class NIMBORINDOORMAPQUICK_EXPORT MapPointerEvent
{
    Q_GADGET
    QML_VALUE_TYPE(mapPointerEvent)
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    QML_STRUCTURED_VALUE
#endif
    Q_PROPERTY(NimborIndoorMap::OSMElement element MEMBER element)
    Q_PROPERTY(QPointF geoPosition MEMBER geoPosition)
    Q_PROPERTY(QPointF screenPosition MEMBER screenPosition)
    Q_PROPERTY(Qt::MouseButton button MEMBER button)
    Q_PROPERTY(int modifiers MEMBER modifiers)

public:
    OSMElement element;     ///< Null if nothing is there.
    QPointF geoPosition;    ///< In degrees, x being the longitude.
    QPointF screenPosition; ///< In the pixels of the map item.
    Qt::MouseButton button = Qt::NoButton;
    int modifiers = 0;
};

}
