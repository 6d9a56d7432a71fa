import QtQuick
import QtQuick.Layouts
import org.zarvo.lantaro as Lantaro
import org.zarvo.nimborindoormap

/** A row of the information dialog: a key and a link. */
RowLayout {
    id: root

    required property string keyLabel
    required property int category
    required property string value
    required property string url
    readonly property color textColor: category === OSMElementInformationModel.DebugCategory ? Lantaro.Theme.disabledTextColor : Lantaro.Theme.textColor

    // Tags come from strangers, who must neither load an image nor forge a link with them.
    function escaped(text: string): string {
        return text.replace(/[&<>]/g, c => "&#" + c.charCodeAt(0) + ";");
    }

    Lantaro.Label {
        Layout.alignment: Qt.AlignTop
        Layout.maximumWidth: 12 * Lantaro.Units.gridUnit
        visible: root.keyLabel !== ""
        text: root.keyLabel + ":"
        color: root.textColor
        wrapMode: Text.Wrap
    }
    Lantaro.Label {
        Layout.alignment: Qt.AlignTop
        Layout.fillWidth: true
        color: root.textColor
        wrapMode: Text.Wrap
        textFormat: Text.StyledText
        // The address stays out of the markup altogether.
        text: "<a href=\"link\">" + root.escaped(root.value) + "</a>"
        activeFocusOnTab: true
        font.bold: activeFocus

        Accessible.role: Accessible.Link
        Accessible.name: root.value
        Accessible.onPressAction: Qt.openUrlExternally(root.url)
        Keys.onReturnPressed: Qt.openUrlExternally(root.url)
        Keys.onEnterPressed: Qt.openUrlExternally(root.url)
        onLinkActivated: Qt.openUrlExternally(root.url)

        HoverHandler {
            cursorShape: Qt.PointingHandCursor
        }
    }
}
