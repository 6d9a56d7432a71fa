pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls as QQC2
import org.zarvo.lantaro as Lantaro

/** Asks for one of the floors of a FloorLevelChangeModel. */
Lantaro.Dialog {
    id: root

    property alias model: list.model

    /** `level` is in tenths of a floor. */
    signal floorLevelSelected(int level)

    title: model?.title ?? ""
    width: Math.min(windowSize.width, 10 * Lantaro.Units.gridUnit)
    height: Math.min(windowSize.height, list.contentHeight + implicitHeaderHeight + Lantaro.Units.largeSpacing)

    onOpened: {
        list.forceActiveFocus();
        list.currentIndex = model?.currentFloorLevelRow ?? -1;
    }

    contentItem: Lantaro.DialogListView {
        id: list

        delegate: QQC2.ItemDelegate {
            id: row

            required property var model

            width: ListView.view.width
            horizontalPadding: Lantaro.Units.largeSpacing
            verticalPadding: Lantaro.Units.smallSpacing + 2
            Accessible.name: model.display

            contentItem: Lantaro.TitleSubtitle {
                title: row.model.display
                font.bold: row.model.isCurrentFloor
            }

            onClicked: {
                root.close();
                root.floorLevelSelected(model.floorLevel);
            }
            Keys.onEnterPressed: clicked()
            Keys.onReturnPressed: clicked()
        }
    }
}
