import QtQuick
import QtQuick.Controls as QQC2
import org.zarvo.lantaro as Lantaro
import org.zarvo.nimborindoormap
import org.zarvo.nimborindoorrouting

/**
 * A menu that sets the two ends of a route, and a switch that keeps it off stairs and escalators. Below the switch it
 * says when a route does not get there.
 */
QQC2.Switch {
    id: root

    required property IndoorMap map
    property alias equipment: routing.elevatorModel
    readonly property alias overlay: routing.routeOverlay
    readonly property alias inProgress: routing.inProgress
    property bool hasStart: false
    property bool hasEnd: false

    /** Asks which end the place of a map's pointer event is to be. */
    function offer(event) {
        menu.place = event.geoPosition;
        menu.popup(map, event.screenPosition.x, event.screenPosition.y);
    }

    implicitHeight: 40
    rightPadding: 14
    text: routing.inProgress ? qsTr("Searching…") : qsTr("Step-free")
    palette.windowText: Lantaro.Theme.textColor
    palette.dark: Lantaro.Theme.accentColor
    background: Rectangle {
        radius: height / 2
        color: Lantaro.Theme.backgroundColor
        border.color: Qt.alpha(Lantaro.Theme.textColor, 0.25)
    }

    onCheckedChanged: {
        routing.profile.flags = AreaFlag.Walkable | AreaFlag.Elevator | (checked ? 0 : AreaFlag.Stairs | AreaFlag.Escalator);
        routing.searchRoute();
    }

    RoutingController {
        id: routing
        mapData: root.map.mapData
        onMapDataChanged: root.hasStart = root.hasEnd = false
    }

    QQC2.ToolTip {
        visible: root.hasStart && root.hasEnd && !routing.inProgress && !routing.arrives
        timeout: -1
        text: routing.hasRoute ? qsTr("The route gets only this near to the destination.") : qsTr("The destination cannot be reached from here.")
    }

    QQC2.Menu {
        id: menu

        property point place

        modal: true
        dim: false

        QQC2.MenuItem {
            text: qsTr("Start here")
            onTriggered: {
                routing.setStartPosition(menu.place.y, menu.place.x, root.map.view.floorLevel);
                root.hasStart = true;
                routing.searchRoute();
            }
        }
        QQC2.MenuItem {
            text: qsTr("Go here")
            onTriggered: {
                routing.setEndPosition(menu.place.y, menu.place.x, root.map.view.floorLevel);
                root.hasEnd = true;
                routing.searchRoute();
            }
        }
    }
}
