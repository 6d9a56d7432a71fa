// Builds the navigation mesh of hostile map data, and searches between its first and last nodes.

#include "maptext.h"

#include <nimbor/map/content/equipmentmodel.h>
#include <support/routingfixtures.h>

#include <QCoreApplication>

#include <algorithm>

namespace {

/**
 * The box that the mesh is built in, around the same middle for every input. The work follows the walkable area times
 * the square of the levels stacked over it, since Recast compares each span of a column with every span of the
 * columns beside it. A station's few floors may fill the whole box, 43 by 67 metres. A map of more levels gets a box
 * narrower on each side by the ratio of ten to their count: at the 170 storeys that one level range may span, 2.5 by
 * 3.9 metres, which still holds a lift's car or a stairwell, the parts of real buildings that are that tall.
 *
 * That keeps an input well within the time that a fuzz run allows it, but the builder itself is no faster: a tower of
 * 170 storeys over the whole box, which the level cap lets through, takes about a minute in a release build. It is
 * slow, not stuck, and its time is Recast's own.
 */
OSM::BoundingBox boxFor(const NimborIndoorMap::MapData &map)
{
    constexpr double FullBoxLevels = 10;
    constexpr double Middle[] = {50.0002, 8.0002};
    constexpr double HalfSide = 0.0003; // In degrees, of latitude and of longitude alike.
    const double half =
        HalfSide * std::min(1.0, FullBoxLevels / double(std::max<std::size_t>(map.levelMap().size(), 1)));
    return {{Middle[0] - half, Middle[1] - half}, {Middle[0] + half, Middle[1] + half}};
}

}

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    [[maybe_unused]] static const auto *application = new QCoreApplication(*argc, *argv);
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size)
{
    NimborIndoorMap::MapData map = MapText::parse(bytes, size);
    map.setBoundingBox(boxFor(map));
    NimborIndoorMap::EquipmentModel equipment;
    equipment.setMapData(map);

    const NimborIndoorRouting::NavMesh mesh = TestSupport::buildMesh(map, &equipment);
    if (const auto &nodes = map.dataSet().nodes; !nodes.empty()) {
        for (const int level : {0, 10}) {
            std::ignore = TestSupport::findRoute(mesh, {nodes.front().coordinate, 0}, {nodes.back().coordinate, level});
        }
    }
    return 0;
}
