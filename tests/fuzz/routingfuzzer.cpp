// Builds the navigation mesh of hostile map data, and searches between its first and last nodes.

#include "maptext.h"

#include <nimbor/map/content/equipmentmodel.h>
#include <support/routingfixtures.h>

#include <QCoreApplication>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    [[maybe_unused]] static const auto *application = new QCoreApplication(*argc, *argv);
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size)
{
    NimborIndoorMap::MapData map = MapText::parse(bytes, size);
    // The work follows the walkable area, so this keeps that small: 43 by 67 metres.
    map.setBoundingBox({{49.9999, 7.9999}, {50.0005, 8.0005}});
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
