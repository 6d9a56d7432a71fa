/*
 * Spreads the elements of a data set over floors, keyed by level number in tenths of a floor. An
 * element with a count of floors is spread by that count; otherwise its level tags are parsed, and
 * without those it lands on level 0. Each floor gathers elements, a name and a note of whether
 * anything justifies it, until takeLevelMap() moves out the floors worth keeping and leaves the
 * builder empty.
 */
#include "levelmapbuilder_p.h"

#include "levelparser.h"

#include <nimbor/map/logging_p.h>

#include <algorithm>

namespace NimborIndoorMap {

// The initialisers in the header look up their keys through m_dataSet, so it must stay declared
// before them. The data set must outlive the builder.
LevelMapBuilder::LevelMapBuilder(const OSM::DataSet &dataSet)
    : m_dataSet(dataSet)
{
}

void LevelMapBuilder::add(OSM::Element element, bool isDependent)
{
    if (addBuilding(element)) {
        return;
    }

    QByteArray level = element.tagValue(m_levelKey);
    QByteArray repeatOn = element.tagValue(m_repeatOnKey);
    if (level.isEmpty() && repeatOn.isEmpty()) {
        // Without a level of its own, the element has no say in the name of the ground floor.
        m_floors[0].elements.push_back(element);
        return;
    }

    const auto addToLevel = [this, isDependent](int number, OSM::Element e) { addElement(number, e, isDependent); };
    LevelParser::parse(std::move(level), element, addToLevel);
    LevelParser::parse(std::move(repeatOn), element, addToLevel);
}

LevelMap LevelMapBuilder::takeLevelMap()
{
    LevelMap levelMap;
    for (auto &[number, floor] : m_floors) {
        if (number == 0 || floor.hasOwnContent) {
            MapLevel level(number);
            level.setName(floor.name);
            levelMap.emplace(level, std::move(floor.elements));
        }
    }
    m_floors.clear();
    return levelMap;
}

bool LevelMapBuilder::addBuilding(OSM::Element element)
{
    const int floors = element.tagValue(m_buildingLevelsKey, m_maxLevelKey).toInt();
    if (floors > 0) {
        addToFloors(element.tagValue(m_buildingMinLevelKey, m_levelKey, m_minLevelKey).toInt(), floors, element);
    }
    // Text that is no unsigned number gives 0, and addToFloors() then adds nothing. Two basements
    // become floors -2 and -1. The signed 64-bit type keeps the negation from wrapping.
    const int64_t basements = element.tagValue(m_undergroundLevelsKey).toUInt();
    addToFloors(-basements, basements, element);
    return floors > 0 || basements > 0;
}

void LevelMapBuilder::addToFloors(int64_t firstFloor, int64_t count, OSM::Element element)
{
    const auto first = std::max<int64_t>(firstFloor, -MapLevel::MaxFloors);
    // From floor 0 with a count of 600, last is cut from 599 to 500; the 501 floors left differ
    // from the count, hence the message. A span wholly out of range leaves last below first, so
    // the loop does not run.
    const auto last = std::min<int64_t>(firstFloor + count - 1, MapLevel::MaxFloors);
    if (last - first + 1 != count) {
        qCDebug(Log) << "ignoring levels out of range:" << element.url();
    }
    for (int64_t floor = first; floor <= last; ++floor) {
        // Buildings count as dependent whatever the caller of add() said, so a tall one does not
        // bring floors into being that hold nothing else.
        addElement(int(floor) * MapLevel::UnitsPerFloor, element, true);
    }
}

void LevelMapBuilder::addElement(int level, OSM::Element element, bool isDependent)
{
    Floor &floor = m_floors[level];
    if (floor.name.isEmpty()) {
        floor.name = levelName(element);
    }
    floor.elements.push_back(element);
    floor.hasOwnContent |= !isDependent;
}

QString LevelMapBuilder::levelName(OSM::Element element) const
{
    const auto singleName = [element](OSM::TagKey key) {
        const QByteArray value = element.tagValue(key);
        // A list such as "1;2" belongs to several floors and cannot name a single one.
        return value.contains(';') ? QString() : QString::fromUtf8(value);
    };
    const auto isPartOfFloor = [this](const OSM::Member &member) {
        return member.role() == m_shellRole || member.role() == m_buildingPartRole;
    };

    const QString ref = singleName(m_levelRefKey);
    const OSM::Relation *relation = element.relation();
    if (ref.isEmpty() && relation && std::ranges::all_of(relation->members, isPartOfFloor)) {
        return singleName(m_nameKey);
    }
    return ref;
}

}
