import QtQuick
import QtQuick.Templates as T
import org.zarvo.lantaro as Lantaro

/** A modal dialog in the middle of the window. As wide as the window, as on a phone, it sits on the bottom edge. */
T.Dialog {
    id: root

    readonly property bool showCloseButton: true

    /** The room there is: the size of the dialog's window, or of the host's `applicationWindow()` if that is smaller. */
    readonly property size windowSize: {
        const ownWidth = parent?.width ?? 0;
        const ownHeight = parent?.height ?? 0;
        const main = applicationWindow.isFallback ? null : applicationWindow(); // qmllint disable unqualified
        return Qt.size(Math.min(ownWidth, main?.width ?? ownWidth), Math.min(ownHeight, main?.height ?? ownHeight));
    }
    readonly property bool docked: parent !== null && width >= parent.width

    parent: T.Overlay.overlay
    x: parent ? Math.round((parent.width - width) / 2) : 0
    y: parent ? Math.round((parent.height - height) / (docked ? 1 : 2)) : 0
    implicitWidth: Math.min(windowSize.width, Math.max(contentWidth + leftPadding + rightPadding, implicitHeaderWidth))
    implicitHeight: Math.min(windowSize.height, contentHeight + topPadding + bottomPadding + implicitHeaderHeight + implicitFooterHeight)
    // Keeps opaque rows out of the round corners.
    bottomPadding: Lantaro.Units.largeSpacing
    modal: true
    focus: true

    // The controls inside match the dialog, whichever style draws them.
    palette.base: surface.color
    palette.window: surface.color
    palette.text: surface.textColor
    palette.windowText: surface.textColor
    palette.button: surface.pressedColor
    palette.buttonText: surface.textColor
    palette.light: surface.pressedColor
    palette.midlight: surface.pressedColor
    palette.highlight: surface.pressedColor
    palette.highlightedText: surface.textColor

    header: Lantaro.DialogHeader {
        title: root.title
        showCloseButton: root.showCloseButton
        onCloseRequested: root.reject()
    }

    background: Rectangle {
        id: surface

        readonly property color textColor: Lantaro.Theme.textColor
        readonly property color pressedColor: Qt.tint(color, Qt.alpha(Lantaro.Theme.accentColor, 0.2))

        color: Lantaro.Theme.backgroundColor
        radius: Lantaro.Units.largeSpacing

        Rectangle {
            z: -1
            anchors.fill: parent
            anchors.margins: -1
            radius: surface.radius + 1
            color: Qt.alpha(surface.textColor, 0.2)
        }
        Rectangle {
            visible: root.docked
            anchors.bottom: parent.bottom
            width: parent.width
            height: surface.radius
            color: surface.color
        }
    }

    T.Overlay.modal: Rectangle {
        color: "#66000000"

        Behavior on opacity {
            NumberAnimation {
                duration: 120
            }
        }
    }

    enter: Transition {
        NumberAnimation {
            property: "opacity"
            from: 0
            to: 1
            duration: 120
        }
    }
}
