pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls as QQC2
import org.zarvo.lantaro as Lantaro
import org.zarvo.linvo
import org.zarvo.nimborindoormap

/**
 * Finds a room. Rooms are grouped by building, or by floor if there is only one building or none with a name. While it
 * is hidden it costs nothing.
 */
Lantaro.SearchDialog {
    id: root

    property RoomModel roomModel: null
    readonly property bool groupsByFloor: (roomModel?.buildingCount ?? 0) <= 1

    /** `room` has the members `element` and `level`, in tenths of a floor. */
    signal roomSelected(var room)

    searchFieldPlaceholderText: Linvo.i18nd("nimborindoormap", "Search room…")

    model: RoomSortFilterProxyModel {
        sourceModel: root.visible ? root.roomModel : null
        filterCaseSensitivity: Qt.CaseInsensitive
        filterString: root.text
    }

    section.property: groupsByFloor ? "levelLongName" : "buildingName"

    delegate: QQC2.ItemDelegate {
        id: row

        required property string name
        required property string number
        required property string typeName
        required property string levelLongName
        required property var element
        required property int level

        function combined(first: string, second: string): string {
            return first && second ? Linvo.i18nd("nimborindoormap", "%1 (%2)", first, second) : first || second;
        }

        width: ListView.view.width
        horizontalPadding: Lantaro.Units.largeSpacing
        verticalPadding: Lantaro.Units.smallSpacing + 2
        Accessible.name: lines.title

        contentItem: Lantaro.TitleSubtitle {
            id: lines
            title: row.combined(row.name, row.number)
            subtitle: root.groupsByFloor ? row.typeName : row.combined(row.typeName, row.levelLongName)
        }

        onClicked: {
            root.roomSelected({ element, level });
            root.accept();
        }
        Keys.onEnterPressed: clicked()
        Keys.onReturnPressed: clicked()
    }
}
