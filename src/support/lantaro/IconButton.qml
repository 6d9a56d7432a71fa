import QtQuick
import QtQuick.Templates as T
import org.zarvo.lantaro as Lantaro

/** A flat, round button that shows only its icon. Its text is for screen readers. */
T.ToolButton {
    id: root

    implicitWidth: 2 * Lantaro.Units.gridUnit
    implicitHeight: implicitWidth
    padding: (implicitWidth - Lantaro.Units.iconSizes.small) / 2
    display: T.AbstractButton.IconOnly
    focusPolicy: Qt.TabFocus
    hoverEnabled: true

    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    contentItem: Lantaro.Icon {
        source: root.icon.name || root.icon.source
        isMask: true
    }
    background: Rectangle {
        radius: height / 2
        color: Qt.alpha(Lantaro.Theme.textColor, root.down ? 0.2 : root.hovered ? 0.1 : 0)
        border.color: Lantaro.Theme.accentColor
        border.width: root.visualFocus ? 2 : 0
    }
}
