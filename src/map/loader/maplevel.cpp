/*
 * Rounds levels, counted in tenths, to whole floors, and names a floor by its number if it has no
 * name.
 */
#include "maplevel.h"

namespace NimborIndoorMap {

QString MapLevel::name() const
{
    return hasName() ? m_name : QString::number(m_level / UnitsPerFloor);
}

int MapLevel::fullLevelBelow() const
{
    const int remainder = m_level % UnitsPerFloor;
    // The remainder takes the sign of the level: -15 leaves -5, which is raised to 5 and gives -20
    // rather than -10.
    return m_level - (remainder < 0 ? remainder + UnitsPerFloor : remainder);
}

int MapLevel::fullLevelAbove() const
{
    return isFullLevel() ? m_level : fullLevelBelow() + UnitsPerFloor;
}

}
