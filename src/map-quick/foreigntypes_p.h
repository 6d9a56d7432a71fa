/*
 * Makes types of the map library known to QML without touching their headers. Each struct is an
 * empty carrier: QML_FOREIGN points its registration at the real type. The three with a named
 * element can be created in QML, while the anonymous ones only serve as types of properties and
 * parameters.
 */
#pragma once

#include <nimbor/map/content/equipmentmodel.h>
#include <nimbor/map/content/floorlevelmodel.h>
#include <nimbor/map/content/gatemodel.h>
#include <nimbor/map/content/overlaysource.h>
#include <nimbor/map/content/platformmodel.h>
#include <nimbor/map/loader/mapdata.h>
#include <nimbor/map/loader/maploader.h>
#include <nimbor/map/scene/view.h>

#include <QQmlEngine>

// The map library knows nothing of QML, so its types are registered from here.
namespace NimborIndoorMap {

struct EquipmentModelForeign {
    // Needed in each carrier, since moc reads the registration macros only from classes that have
    // a meta-object.
    Q_GADGET
    QML_FOREIGN(NimborIndoorMap::EquipmentModel)
    QML_NAMED_ELEMENT(EquipmentModel)
};

struct GateModelForeign {
    Q_GADGET
    QML_FOREIGN(NimborIndoorMap::GateModel)
    QML_NAMED_ELEMENT(GateModel)
};

struct PlatformModelForeign {
    Q_GADGET
    QML_FOREIGN(NimborIndoorMap::PlatformModel)
    QML_NAMED_ELEMENT(PlatformModel)
};

struct AbstractOverlaySourceForeign {
    Q_GADGET
    QML_FOREIGN(NimborIndoorMap::AbstractOverlaySource)
    QML_ANONYMOUS
};

struct FloorLevelModelForeign {
    Q_GADGET
    QML_FOREIGN(NimborIndoorMap::FloorLevelModel)
    QML_ANONYMOUS
};

struct MapDataForeign {
    Q_GADGET
    QML_FOREIGN(NimborIndoorMap::MapData)
    QML_ANONYMOUS
};

struct MapLoaderForeign {
    Q_GADGET
    QML_FOREIGN(NimborIndoorMap::MapLoader)
    QML_ANONYMOUS
};

struct ViewForeign {
    Q_GADGET
    QML_FOREIGN(NimborIndoorMap::View)
    QML_ANONYMOUS
};

}
