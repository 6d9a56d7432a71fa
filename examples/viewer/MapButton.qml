import QtQuick
import QtQuick.Controls as QQC2
import org.zarvo.lantaro as Lantaro

/** A button that floats above the map. */
QQC2.AbstractButton {
    id: root

    property bool highlighted: false

    implicitWidth: Math.max(implicitHeight, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: 40
    horizontalPadding: 14
    hoverEnabled: true

    contentItem: Lantaro.Label {
        text: root.text
        color: root.highlighted ? Lantaro.Theme.backgroundColor : Lantaro.Theme.textColor
        font.bold: root.highlighted
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    background: Rectangle {
        radius: height / 2
        color: root.highlighted ? Lantaro.Theme.accentColor : Qt.tint(Lantaro.Theme.backgroundColor, Qt.alpha(Lantaro.Theme.accentColor, root.down ? 0.25 : root.hovered ? 0.1 : 0))
        border.color: root.visualFocus ? Lantaro.Theme.accentColor : Qt.alpha(Lantaro.Theme.textColor, 0.25)
    }
}
