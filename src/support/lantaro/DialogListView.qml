import QtQuick
import QtQuick.Templates as T
import org.zarvo.lantaro as Lantaro

/** A list that fills a dialog, with a scroll bar and a frame around the current row. */
ListView {
    id: root

    /** Shown while there are no rows. */
    property alias placeholderText: placeholder.text

    clip: true
    currentIndex: -1
    activeFocusOnTab: true
    keyNavigationEnabled: true
    boundsBehavior: Flickable.StopAtBounds
    highlightMoveDuration: 0
    highlightResizeDuration: 0

    // Above the rows, which some styles paint opaque.
    highlight: Item {
        z: 3

        Rectangle {
            anchors.fill: parent
            anchors.margins: 2
            radius: Lantaro.Units.smallSpacing
            color: Qt.alpha(Lantaro.Theme.accentColor, 0.1)
            border.color: Lantaro.Theme.accentColor
        }
    }

    T.ScrollBar.vertical: T.ScrollBar {
        id: scrollBar
        implicitWidth: 10
        padding: 3
        minimumSize: 0.08
        hoverEnabled: true
        visible: size < 1
        contentItem: Rectangle {
            radius: width / 2
            color: Qt.alpha(Lantaro.Theme.textColor, scrollBar.active ? 0.55 : 0.25)
        }
    }

    Lantaro.PlaceholderMessage {
        id: placeholder
        parent: root
        anchors.centerIn: parent
        width: root.width
        visible: root.count === 0
    }
}
