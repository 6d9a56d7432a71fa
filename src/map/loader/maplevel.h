#pragma once

#include <nimbor/map/export.h>

#include <QMetaType>
#include <QString>

namespace NimborIndoorMap {

/** A floor with an optional name. Levels compare by number alone, and sort from the highest down. */
class NIMBORINDOORMAP_EXPORT MapLevel
{
public:
    /** The difference between the numbers of two neighbouring full levels. */
    static constexpr int UnitsPerFloor = 10;
    /** Levels more than this many floors up or down are taken for mistakes in the data. */
    static constexpr int MaxFloors = 500;

    explicit MapLevel(int level = 0)
        : m_level(level)
    {
    }

    /** Floors are counted in tenths: 10 is the first floor up, 5 the mezzanine below it. */
    [[nodiscard]] int numericLevel() const { return m_level; }

    /** The given name, or else the number of whole floors. */
    [[nodiscard]] QString name() const;
    [[nodiscard]] bool hasName() const { return !m_name.isEmpty(); }
    void setName(const QString &name) { m_name = name; }

    [[nodiscard]] bool isFullLevel() const { return m_level % UnitsPerFloor == 0; }
    /** The full levels around a half level, in tenths. A full level gives itself. */
    [[nodiscard]] int fullLevelBelow() const;
    [[nodiscard]] int fullLevelAbove() const;

    bool operator<(const MapLevel &other) const { return m_level > other.m_level; }
    bool operator==(const MapLevel &other) const { return m_level == other.m_level; }

private:
    int m_level;
    QString m_name;
};

}

Q_DECLARE_METATYPE(NimborIndoorMap::MapLevel)
