import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import org.zarvo.lantaro as Lantaro

/**
 * A search field above a list. The keyboard stays in the field: the arrow keys move through the rows, and Enter
 * clicks the current row, or else the first.
 */
Lantaro.Dialog {
    id: root

    property alias text: field.text
    property alias searchFieldPlaceholderText: field.placeholderText
    property alias model: list.model
    property alias delegate: list.delegate
    property alias section: list.section
    readonly property alias count: list.count

    width: Math.min(windowSize.width, 24 * Lantaro.Units.gridUnit)
    height: Math.min(windowSize.height, 32 * Lantaro.Units.gridUnit)

    onAboutToShow: list.currentIndex = -1
    onOpened: field.forceActiveFocus()
    onClosed: field.clear()

    header: Lantaro.DialogHeader {
        title: root.title
        showCloseButton: root.showCloseButton
        onCloseRequested: root.reject()

        Lantaro.SearchField {
            id: field
            objectName: "searchField"
            Layout.fillWidth: true
            focus: true

            onTextChanged: {
                list.currentIndex = -1;
                list.positionViewAtBeginning();
            }
            onAccepted: {
                list.forceLayout();
                list.currentIndex = Math.min(Math.max(list.currentIndex, 0), list.count - 1);
                (list.currentItem as T.AbstractButton)?.clicked();
            }
            Keys.onDownPressed: list.incrementCurrentIndex()
            Keys.onUpPressed: list.decrementCurrentIndex()
        }
    }

    contentItem: Lantaro.DialogListView {
        id: list
        objectName: "searchResults"
        // Here rather than with the rows: Qt 6.4 cannot create a section from a file whose components are bound.
        // The text comes as the context property "section": Qt 6.4 sets a required property only on a new heading,
        // not on one that it reuses for another group after the rows change.
        section.delegate: Lantaro.ListSectionHeader {
            objectName: "sectionHeading"
            width: ListView.view.width
            label: section // qmllint disable unqualified
        }
        placeholderText: qsTr("No results")
    }
}
