#include "units.h"

#include <QFontMetrics>
#include <QGuiApplication>

#include <algorithm>

namespace LantaroQuick {

// Two grid units must stay large enough for a finger.
constexpr int minimumGridUnit = 20;

Units::Units(QObject *parent)
    : QObject(parent)
    , m_gridUnit(std::max(minimumGridUnit, QFontMetrics(QGuiApplication::font()).height()))
    , m_iconSizes(new IconSizes(this))
{
}

}
