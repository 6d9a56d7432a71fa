import QtQuick
import QtQuick.Controls as QQC2
import org.zarvo.lantaro as Lantaro

/** A heading. While it is elided, hovering over it or holding it shows the full text. */
Lantaro.Label {
    id: root

    /** From 1, the largest, to 4, which is the size of running text. */
    property int level: 1

    font: Lantaro.Theme.scaledFont(Math.max(1, 1.4 - 0.1 * level), true)

    HoverHandler {
        id: hover
    }
    TapHandler {
        id: hold
        enabled: root.truncated
    }
    QQC2.ToolTip {
        id: toolTip
        visible: root.truncated && (hover.hovered || hold.pressed)
        delay: 500
        text: root.text
        width: Math.min(implicitWidth, root.width)
        contentItem: Lantaro.Label {
            text: toolTip.text
            wrapMode: Text.Wrap
        }
        background: Rectangle {
            color: Lantaro.Theme.backgroundColor
            border.color: Lantaro.Theme.disabledTextColor
            radius: Lantaro.Units.smallSpacing
        }
    }
}
