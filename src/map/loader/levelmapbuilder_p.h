#pragma once

#include "mapdata.h"

namespace NimborIndoorMap {

/** Sorts the elements of one data set into floors. The first element that has a name for a floor names it. */
class LevelMapBuilder
{
public:
    explicit LevelMapBuilder(const OSM::DataSet &dataSet);

    /** A dependent element is shown on its floors, but is no reason for them to exist. */
    void add(OSM::Element element, bool isDependent);
    /** Level 0, and the floors that hold more than dependent elements. */
    [[nodiscard]] LevelMap takeLevelMap();

private:
    struct Floor {
        QString name;
        std::vector<OSM::Element> elements;
        bool hasOwnContent = false;
    };

    /** False if the element has no count of floors. */
    bool addBuilding(OSM::Element element);
    void addToFloors(int64_t firstFloor, int64_t count, OSM::Element element);
    void addElement(int level, OSM::Element element, bool isDependent);
    [[nodiscard]] QString levelName(OSM::Element element) const;

    const OSM::DataSet &m_dataSet;
    const OSM::TagKey m_levelKey = m_dataSet.tagKey("level");
    const OSM::TagKey m_repeatOnKey = m_dataSet.tagKey("repeat_on");
    const OSM::TagKey m_buildingLevelsKey = m_dataSet.tagKey("building:levels");
    const OSM::TagKey m_buildingMinLevelKey = m_dataSet.tagKey("building:min_level");
    const OSM::TagKey m_undergroundLevelsKey = m_dataSet.tagKey("building:levels:underground");
    const OSM::TagKey m_maxLevelKey = m_dataSet.tagKey("max_level");
    const OSM::TagKey m_minLevelKey = m_dataSet.tagKey("min_level");
    const OSM::TagKey m_levelRefKey = m_dataSet.tagKey("level:ref");
    const OSM::TagKey m_nameKey = m_dataSet.tagKey("name");
    const OSM::MemberRole m_shellRole = m_dataSet.role("shell");
    const OSM::MemberRole m_buildingPartRole = m_dataSet.role("buildingpart");
    std::map<int, Floor> m_floors;
};

}
