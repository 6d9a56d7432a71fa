import QtQuick
import QtQuick.Templates as T
import org.zarvo.lantaro as Lantaro

/** A text field with a magnifier and a button that empties it. */
T.TextField {
    id: root

    Lantaro.Theme.colorSet: Lantaro.Theme.View

    implicitWidth: 10 * Lantaro.Units.gridUnit
    implicitHeight: clearButton.implicitHeight
    leftPadding: implicitHeight
    rightPadding: implicitHeight
    verticalAlignment: TextInput.AlignVCenter
    color: Lantaro.Theme.textColor
    selectionColor: Lantaro.Theme.accentColor
    selectedTextColor: Lantaro.Theme.backgroundColor
    selectByMouse: true
    // Prediction holds letters back until the word is complete.
    inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase

    EnterKey.type: Qt.EnterKeySearch
    Accessible.name: placeholderText
    Accessible.searchEdit: true

    background: Rectangle {
        radius: height / 2
        color: Lantaro.Theme.backgroundColor
        border.color: root.activeFocus ? Lantaro.Theme.accentColor : Qt.alpha(root.color, 0.3)
    }

    Lantaro.Icon {
        x: Lantaro.Units.largeSpacing
        anchors.verticalCenter: parent.verticalCenter
        width: Lantaro.Units.iconSizes.small
        height: width
        source: "edit-find"
        isMask: true
        opacity: 0.6
    }
    Lantaro.Label {
        x: root.leftPadding
        anchors.verticalCenter: parent.verticalCenter
        width: root.width - root.leftPadding - root.rightPadding
        visible: root.length === 0 && root.preeditText === ""
        text: root.placeholderText
        font: root.font
        color: Lantaro.Theme.disabledTextColor
        elide: Text.ElideRight
    }
    Lantaro.IconButton {
        id: clearButton
        objectName: "clearButton"
        anchors.right: parent.right
        visible: root.length > 0
        focusPolicy: Qt.NoFocus
        opacity: 0.6
        text: qsTr("Clear")
        icon.name: "edit-clear"
        onClicked: root.clear()
    }
}
