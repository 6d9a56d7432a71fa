import QtQuick
import org.zarvo.lantaro as Lantaro
import org.zarvo.linvo
import org.zarvo.nimborindoormap

/** A bar of a round number of metres, at most as wide as this item. */
Item {
    id: root

    property IndoorMap map

    implicitWidth: 6 * Lantaro.Units.gridUnit
    implicitHeight: background.height
    visible: map !== null && !map.mapLoader.isLoading && !map.hasError

    onMapChanged: bar.measure()
    onWidthChanged: bar.measure()
    Component.onCompleted: bar.measure()

    Connections {
        target: root.map?.view ?? null

        function onTransformationChanged() {
            bar.measure();
        }
    }

    Rectangle {
        id: background
        width: root.width
        height: label.height + bar.height + 2 * bar.margin
        color: Lantaro.Theme.backgroundColor
        opacity: 0.5
    }

    Rectangle {
        id: bar

        readonly property int margin: 2
        property int meters

        function measure() {
            if (!root.map)
                return;
            const room = Math.max(0, root.map.view.mapScreenToMeters(root.width - 2 * margin));
            const step = room < 5 ? 1 : room < 20 ? 5 : room < 100 ? 10 : 20;
            meters = Math.floor(room / step) * step;
            width = root.map.view.mapMetersToScreen(meters);
        }

        objectName: "scaleBar"
        anchors.left: background.left
        anchors.bottom: background.bottom
        anchors.margins: margin
        height: 4
        color: label.color
    }

    Lantaro.Label {
        id: label
        objectName: "scaleLabel"
        anchors.bottom: bar.top
        anchors.horizontalCenter: bar.horizontalCenter
        text: Linvo.i18ndc("nimborindoormap", "length in meters", "%1 m", bar.meters)
    }
}
