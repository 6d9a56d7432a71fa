import QtQuick
import org.zarvo.nimborindoormap
import org.zarvo.nimborindoormap.sorvent
import org.zarvo.nimborindoorrouting
import org.zarvo.osm.editorcontroller

/** A host for Qt's own qml tool, which supplies nothing but the import path. Exits once a search lists the rooms. */
Window {
    width: 360
    height: 640
    visible: EditorController.hasEditor(Editor.ID)

    IndoorMap {
        id: map
        anchors.fill: parent
        overlaySources: [equipment, routing.routeOverlay]
        onMapDataChanged: search.open()
        Component.onCompleted: mapLoader.loadFromFile(Qt.resolvedUrl("building.osm"))
    }
    RealtimeEquipmentModel {
        id: equipment
        mapData: map.mapData
    }
    RoutingController {
        id: routing
        mapData: map.mapData
    }
    IndoorMapScale {
        map: map
    }
    IndoorMapAttributionLabel {}
    RoomSearchDialog {
        id: search
        roomModel: RoomModel {
            mapData: map.mapData
        }
        onOpened: Qt.exit(count === 2 && searchFieldPlaceholderText === "Search room…" && !map.hasError ? 0 : 1)
    }
}
