pragma ComponentBehavior: Bound

import QtQuick
import QtTest
import org.zarvo.nimborindoormap

MapTestCase {
    id: testCase

    function show(component) {
        const dialog = createTemporaryObject(component, testCase);
        dialog.open();
        tryCompare(dialog, "opened", true);
        return dialog;
    }

    function rowOf(dialog, index) {
        dialog.contentItem.forceLayout();
        waitForItemPolished(dialog.contentItem);
        return dialog.contentItem.itemAtIndex(index);
    }

    function type(text) {
        for (const character of text)
            keyClick(character);
    }

    function test_amenitySearch() {
        const dialog = show(amenitySearch);
        const selections = record(dialog.amenitySelected);
        const lines = row => ["title", "subtitle"].map(name => findChild(row, name).text);
        compare(lines(rowOf(dialog, 0)), ["<b>Roma</b>", "Restaurant (Pizza)"]);
        compare(findChild(rowOf(dialog, 0), "title").textFormat, Text.PlainText);
        verify(findChild(rowOf(dialog, 0), "openingState").visible);
        compare(lines(rowOf(dialog, 1)), ["ATM", "Coin Bank"]);
        verify(!findChild(rowOf(dialog, 1), "openingState").visible);

        type("PIZ");
        tryCompare(dialog, "count", 1);
        mouseClick(rowOf(dialog, 0));
        compare(selections.map(amenity => [amenity.element.id, amenity.level]), [[10, 10]]);
        tryCompare(dialog, "visible", false);
        compare(dialog.model.sourceModel, null);
    }

    function test_roomSearch() {
        const dialog = show(roomSearch);
        const selections = record(dialog.roomSelected);
        const lines = row => [row.contentItem.title, row.contentItem.subtitle];
        // No building has a name, so the headings name the floors and the rows do not.
        compare(dialog.section.property, "levelLongName");
        compare(lines(rowOf(dialog, 0)), ["101", ""]);
        compare(lines(rowOf(dialog, 1)), ["Lobby (E1)", "Office"]);

        type("lob");
        keyClick(Qt.Key_Return);
        compare(selections.map(room => [room.element.name, room.level]), [["Lobby", 0]]);
        tryCompare(dialog, "visible", false);
    }

    function test_floorSelector() {
        const dialog = show(floorSelector);
        const levels = record(dialog.floorLevelSelected);
        compare(dialog.title, "Elevator");
        compare(dialog.contentItem.currentIndex, 1);
        keyClick(Qt.Key_Down);
        keyClick(Qt.Key_Return);
        tryCompare(dialog, "visible", false);

        dialog.open();
        tryCompare(dialog, "opened", true);
        mouseClick(rowOf(dialog, 0));
        compare(levels, [-10, 10]);
    }

    name: "MapDialogs"

    Component {
        id: amenitySearch

        AmenitySearchDialog {
            amenityModel: AmenityModel {
                Component.onCompleted: mapData = testCase.map.mapData
            }
        }
    }
    Component {
        id: roomSearch

        RoomSearchDialog {
            roomModel: RoomModel {
                Component.onCompleted: mapData = testCase.map.mapData
            }
        }
    }
    Component {
        id: floorSelector

        FloorLevelSelector {
            model: FloorLevelChangeModel {
                Component.onCompleted: {
                    floorLevelModel = testCase.map.floorLevels;
                    element = testCase.map.elementAt(Qt.point(300, 300));
                }
            }
        }
    }
}
