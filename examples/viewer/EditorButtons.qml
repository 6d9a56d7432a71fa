pragma ComponentBehavior: Bound

import QtQuick
import org.zarvo.osm.editorcontroller

/** A button for each editor that can open the element. */
Row {
    id: root

    required property var element
    readonly property var editors: [
        { editor: Editor.ID, name: "iD" },
        { editor: Editor.JOSM, name: "JOSM" },
        { editor: Editor.Vespucci, name: "Vespucci" }
    ]

    padding: 12
    topPadding: 0
    spacing: 8

    Repeater {
        model: root.editors.filter(entry => EditorController.hasEditor(entry.editor))

        MapButton {
            required property var modelData

            text: qsTr("Edit with %1").arg(modelData.name)
            onClicked: EditorController.editElement(root.element.element, modelData.editor)
        }
    }
}
