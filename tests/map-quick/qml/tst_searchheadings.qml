pragma ComponentBehavior: Bound

import QtQuick
import QtTest
import org.zarvo.nimborindoormap

/** The section headings of the search dialogs, on the viewer's sample station, as the rows below them change. */
MapTestCase {
    id: testCase

    // Qt complains when a list loses its rows while it is still making delegates for them, as on a slow machine.
    failingWarnings: /^(?!DelegateModel::cancel)/

    readonly property var groupRoles: ({
            groupName: AmenityModel.GroupNameRole,
            buildingName: RoomModel.BuildingNameRole,
            levelLongName: RoomModel.LevelLongNameRole
        })

    /**
     * Each row that begins a group must lie right below a heading that names the group, and no other heading may be
     * shown. As "group at y" for the headings, and from the model for the rows.
     */
    function compareHeadings(dialog, step) {
        const list = dialog.contentItem;
        list.forceLayout();
        waitForItemPolished(list);
        const headings = [];
        for (let i = 0; i < list.contentItem.children.length; ++i) {
            const child = list.contentItem.children[i];
            if (child.objectName === "sectionHeading" && child.visible)
                headings.push({y: child.y + child.height, text: `${child.label} at ${child.y + child.height}`});
        }
        const starts = [];
        const role = groupRoles[dialog.section.property];
        for (let i = 0, previous = null; i < list.count; ++i) {
            const group = dialog.model.data(dialog.model.index(i, 0), role);
            const row = list.itemAtIndex(i);
            if (row && group !== previous)
                starts.push({y: row.y, text: `${group} at ${row.y}`});
            previous = group;
        }
        const texts = entries => entries.sort((a, b) => a.y - b.y).map(entry => entry.text);
        verify(starts.length > 0, step);
        compare(texts(headings), texts(starts), step);
    }

    function type(text) {
        for (const character of text)
            keyClick(character);
    }

    function test_headings_data() {
        return [
            {tag: "amenities", component: amenitySearch, search: "toil", groups: 5},
            {tag: "rooms", component: roomSearch, search: "st", groups: 3}
        ];
    }
    function test_headings(data) {
        const dialog = createTemporaryObject(data.component, testCase);
        dialog.open();
        tryCompare(dialog, "opened", true);
        compareHeadings(dialog, "opened");
        const all = dialog.count;
        type(data.search);
        verify(dialog.count > 0 && dialog.count < all);
        compareHeadings(dialog, "typed");
        for (const character of data.search)
            keyClick(Qt.Key_Backspace);
        compare(dialog.count, all);
        compareHeadings(dialog, "cleared");
        type(data.search);
        compareHeadings(dialog, "typed again");
        // Moving to the last row scrolls the list, so that headings leave the view and others come in.
        for (let i = 0; i < all; ++i)
            keyClick(Qt.Key_Down);
        compareHeadings(dialog, "scrolled");
        dialog.close();
        tryCompare(dialog, "visible", false);
        dialog.open();
        tryCompare(dialog, "opened", true);
        compareHeadings(dialog, "opened again");
        for (let i = 0; i < all; ++i)
            keyClick(Qt.Key_Down);
        compareHeadings(dialog, "scrolled to the end");

        const groups = new Set();
        for (let i = 0; i < all; ++i)
            groups.add(dialog.model.data(dialog.model.index(i, 0), testCase.groupRoles[dialog.section.property]));
        compare(groups.size, data.groups);
    }

    mapFile: "file://" + testFiles.sourcePath("examples/viewer/sample-station.osm")
    name: "SearchHeadings"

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
}
