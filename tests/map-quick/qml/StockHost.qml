import QtQuick
import org.zarvo.nimborindoormap

/** A host for Qt's own qml tool, which supplies nothing but the import path. Exits once a search lists the rooms. */
Window {
    width: 360
    height: 640
    visible: true

    IndoorMap {
        id: map
        anchors.fill: parent
        onMapDataChanged: search.open()
        Component.onCompleted: mapLoader.loadFromFile(Qt.resolvedUrl("building.osm"))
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
