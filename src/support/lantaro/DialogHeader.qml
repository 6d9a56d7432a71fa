import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import org.zarvo.lantaro as Lantaro

/** The top of a dialog: title, subtitle, the items declared inside, and the close button. */
T.Control {
    id: root

    property string title
    property string subtitle
    property bool showCloseButton: true
    property string closeText: qsTr("Close")
    default property alias items: column.data

    signal closeRequested

    Lantaro.Theme.colorSet: Lantaro.Theme.Header

    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    padding: Lantaro.Units.largeSpacing
    // The close button brings a margin of its own.
    rightPadding: showCloseButton ? Lantaro.Units.smallSpacing : padding
    topPadding: padding - Lantaro.Units.smallSpacing
    bottomPadding: topPadding + separator.height

    contentItem: RowLayout {
        spacing: Lantaro.Units.smallSpacing

        ColumnLayout {
            id: column
            spacing: 2

            Lantaro.Heading {
                Layout.fillWidth: true
                text: root.title
                visible: text !== ""
                elide: Text.ElideRight
            }
            Lantaro.Heading {
                Layout.fillWidth: true
                level: 4
                text: root.subtitle
                visible: text !== ""
                elide: Text.ElideRight
                font: Lantaro.Theme.defaultFont
                opacity: 0.75
            }
        }
        Lantaro.IconButton {
            objectName: "closeButton"
            Layout.alignment: Qt.AlignRight | Qt.AlignTop
            visible: root.showCloseButton
            text: root.closeText
            icon.name: hovered ? "window-close" : "window-close-symbolic"
            onClicked: root.closeRequested()
        }
    }

    // Clipping leaves only the upper corners round.
    background: Item {
        clip: true

        Rectangle {
            width: parent.width
            height: parent.height + radius
            radius: Lantaro.Units.largeSpacing
            color: Lantaro.Theme.backgroundColor
        }
        Lantaro.Separator {
            id: separator
            width: parent.width
            anchors.bottom: parent.bottom
        }
    }
}
