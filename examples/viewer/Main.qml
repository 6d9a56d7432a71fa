import QtQuick
import QtQuick.Controls as QQC2
import org.zarvo.nimborindoormap

QQC2.ApplicationWindow {
    id: window

    /** The file to show. Without one, the site at `position` is loaded from tiles. */
    property string file
    /** Where to look first: a point in degrees, x being the longitude. */
    property var position

    property bool ready: false
    readonly property bool failed: map.hasError
    readonly property int margin: 12

    function zoomTo(center, zoomLevel) {
        map.view.setZoomLevel(zoomLevel, Qt.point(map.width / 2, map.height / 2));
        map.view.centerOnGeoCoordinate(center);
    }

    function showSite() {
        if (position)
            zoomTo(position, 19.5);
        ready = true;
    }

    function showPlace(place) {
        map.view.floorLevel = place.level;
        zoomTo(place.element.center, 20.5);
        map.hoveredElement = place.element;
    }

    function open(element) {
        if (element.isNull)
            return;
        floorChanges.element = element;
        if (floorChanges.hasMultipleLevelChanges) {
            floorSelector.open();
            return;
        }
        information.element = element;
        if (information.name !== "" || information.category !== "")
            informationDialog.open();
    }

    width: 1024
    height: 720
    visible: true
    title: qsTr("Nimbor")

    Component.onCompleted: {
        if (file)
            map.mapLoader.loadFromFile(file);
        else
            map.mapLoader.loadForCoordinate(position.y, position.x);
    }

    Connections {
        target: map.mapLoader

        // Later, because QML hears of it before the map does.
        function onDone() {
            Qt.callLater(window.showSite); // qmllint disable
        }
    }

    IndoorMap {
        id: map
        anchors.fill: parent
        overlaySources: [platforms, gates, equipment, planner.overlay]

        onTapped: event => event.button === Qt.RightButton ? planner.offer(event) : window.open(event.element)
        onLongPressed: event => planner.offer(event)
    }

    // Overlays: platform numbers, gate numbers, and one icon for each elevator.
    PlatformModel {
        id: platforms
        mapData: map.mapData
    }
    GateModel {
        id: gates
        mapData: map.mapData
    }
    EquipmentModel {
        id: equipment
        mapData: map.mapData
    }

    Flow {
        id: searchButtons
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: window.margin
        spacing: 8
        visible: window.ready && !window.failed

        MapButton {
            text: qsTr("Find amenity")
            onClicked: amenitySearch.open()
        }
        MapButton {
            text: qsTr("Find room")
            visible: !rooms.isEmpty
            onClicked: roomSearch.open()
        }
        RoutePlanner {
            id: planner
            map: map
            equipment: equipment
        }
    }

    FloorButtons {
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.margins: window.margin
        height: Math.min(implicitHeight, parent.height - 2 * (searchButtons.height + 2 * window.margin))
        map: map
    }

    IndoorMapScale {
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        anchors.margins: window.margin
        map: map
    }

    IndoorMapAttributionLabel {
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: window.margin
    }

    AmenitySearchDialog {
        id: amenitySearch
        amenityModel: AmenityModel {
            id: amenities
            mapData: map.mapData
        }
        onAmenitySelected: amenity => window.showPlace(amenity)
    }

    RoomSearchDialog {
        id: roomSearch
        roomModel: RoomModel {
            id: rooms
            mapData: map.mapData
        }
        onRoomSelected: room => window.showPlace(room)
    }

    FloorLevelSelector {
        id: floorSelector
        title: floorChanges.title || qsTr("Go to floor")
        model: FloorLevelChangeModel {
            id: floorChanges
            floorLevelModel: map.floorLevels
            currentFloorLevel: map.view.floorLevel
        }
        onFloorLevelSelected: level => map.view.floorLevel = level
    }

    OSMElementInformationDialog {
        id: informationDialog
        regionCode: map.region
        timeZone: map.timeZone
        model: OSMElementInformationModel {
            id: information
        }
        footer: EditorButtons {
            element: information.element
        }
    }
}
