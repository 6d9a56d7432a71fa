pragma ComponentBehavior: Bound

import QtQuick
import org.zarvo.nimborindoormap

/** A button for each floor of the map. They scroll if there are many. */
ListView {
    id: root

    required property IndoorMap map

    implicitWidth: contentItem.childrenRect.width
    implicitHeight: contentHeight
    visible: map.floorLevels.hasFloorLevels
    clip: true
    spacing: 4
    boundsBehavior: Flickable.StopAtBounds
    model: map.floorLevels

    delegate: MapButton {
        required property int index
        required property var model
        readonly property int level: root.map.floorLevels.levelForRow(index)

        horizontalPadding: 6
        text: model.display
        highlighted: level === root.map.view.floorLevel

        onClicked: root.map.view.floorLevel = level
        onHighlightedChanged: if (highlighted) root.currentIndex = index
    }
}
