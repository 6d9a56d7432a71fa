import QtQuick
import org.zarvo.lantaro as Lantaro

/** The content of a list row: a title, and a smaller line below if there is a subtitle. */
Item {
    id: root

    property alias title: titleLabel.text
    property alias subtitle: subtitleLabel.text
    property alias font: titleLabel.font

    implicitWidth: Math.max(titleLabel.implicitWidth, subtitleLabel.implicitWidth)
    implicitHeight: Math.max(lines.implicitHeight, 1.4 * Lantaro.Units.gridUnit)

    Column {
        id: lines
        anchors.verticalCenter: parent.verticalCenter

        Lantaro.Label {
            id: titleLabel
            width: root.width
            elide: Text.ElideRight
        }
        Lantaro.Label {
            id: subtitleLabel
            width: root.width
            visible: text !== ""
            elide: Text.ElideRight
            font: Lantaro.Theme.smallFont
            opacity: 0.7
        }
    }
}
