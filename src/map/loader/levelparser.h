#pragma once

#include <nimbor/map/export.h>
#include <nimbor/osm/element.h>

#include <QByteArray>

#include <functional>
#include <vector>

namespace NimborIndoorMap {

/** Reads values of the "level" and "repeat_on" tags: numbers and ranges such as "-2-0", separated by semicolons. */
class NIMBORINDOORMAP_EXPORT LevelParser
{
public:
    /**
     * Calls @p callback with each level that @p value names, in tenths of a floor, and with @p element. Never fails:
     * unknown characters are skipped, and so are levels beyond MapLevel::MaxFloors.
     */
    static void parse(QByteArray &&value, OSM::Element element, const std::function<void(int, OSM::Element)> &callback);
    /** Those that the "level" tag of @p element names, in its order. */
    [[nodiscard]] static std::vector<int> levelsOf(OSM::Element element);
    /** Those that its "level" and "repeat_on" tags name together, as the level map reads them: ascending, each once. */
    [[nodiscard]] static std::vector<int> allLevelsOf(OSM::Element element);
};

}
