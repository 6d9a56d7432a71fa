import QtQuick
import QtQuick.Layouts
import org.zarvo.lantaro as Lantaro
import org.zarvo.nimborindoormap

/** A row of the information dialog: a key and its value. */
RowLayout {
    id: root

    required property string keyLabel
    required property int category
    required property string value
    readonly property color textColor: category === OSMElementInformationModel.DebugCategory ? Lantaro.Theme.disabledTextColor : Lantaro.Theme.textColor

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
        text: root.value
    }
}
