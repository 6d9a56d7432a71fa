/*
 * Prints coordinates and boxes in degrees for debugging, latitude first; the state saver gives the
 * caller's stream its own spacing back when an operator returns.
 */
#include "coordinate.h"

#include <QDebug>

namespace OSM {

QDebug operator<<(QDebug debug, Coordinate coordinate)
{
    const QDebugStateSaver saver(debug);
    debug.nospace() << '(' << coordinate.latF() << ',' << coordinate.lonF() << ')';
    return debug;
}

QDebug operator<<(QDebug debug, BoundingBox box)
{
    const QDebugStateSaver saver(debug);
    debug.nospace() << '[' << box.min.latF() << ',' << box.min.lonF() << '|' << box.max.latF() << ',' << box.max.lonF()
                    << ']';
    return debug;
}

}
