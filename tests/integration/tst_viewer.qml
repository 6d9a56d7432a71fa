import QtQuick
import QtTest
import Test
import org.zarvo.nimborindoormap.sorvent
import "../../examples/viewer" as Viewer

/** The example viewer, worked with the mouse alone. */
TestCase {
    id: testCase

    property var map

    /** The first visible item below `item` that passes the test. */
    function find(item, test) {
        if (!item.visible || test(item))
            return item.visible ? item : null;
        return Array.from(item.children).map(child => find(child, test)).find(found => found) ?? null;
    }

    function labelled(text) {
        const search = () => find(viewer.contentItem.parent, item => item.text === text);
        tryVerify(search, 5000, text);
        return search();
    }

    function lookAt(east, north) {
        viewer.zoomTo(host.place(east, north), 21);
    }

    function initTestCase() {
        tryCompare(viewer, "ready", true);
        map = find(viewer.contentItem, item => item.mapLoader);
    }

    function test_route() {
        failOnWarning(/.*/);
        const planner = labelled("Step-free");
        const takesTheUnderpass = () => {
            tryCompare(planner, "inProgress", false, 60000);
            return host.showsWayOn(planner.overlay, -10);
        };

        lookAt(0, 5);
        mouseClick(map, undefined, undefined, Qt.RightButton);
        mouseClick(labelled("Start here"));
        lookAt(20, 51);
        mousePress(map);
        const goHere = labelled("Go here");
        mouseRelease(map);
        mouseClick(goHere);
        verify(takesTheUnderpass());
        verify(!find(viewer.contentItem.parent, item => item.text?.includes("destination")));

        mouseClick(planner);
        verify(takesTheUnderpass());

        // Without the hall's elevator, nothing step-free is left.
        brokenElevators.realtimeModel.setElevator(0, host.place(11.3, 29.3), false);
        brokenElevators.mapData = map.mapData;
        planner.equipment = brokenElevators;
        mouseClick(planner);
        verify(takesTheUnderpass());
        mouseClick(planner);
        verify(!takesTheUnderpass());
        // The traveller is told, rather than shown a way that stops short as if it led there.
        labelled("The route gets only this near to the destination.");
        mouseClick(planner);
        verify(takesTheUnderpass());
        tryVerify(() => !find(viewer.contentItem.parent, item => item.text?.includes("destination")));
    }

    function test_editorLink() {
        failOnWarning(/^(?!DelegateModel::cancel)/);
        lookAt(34, -6);
        waitForRendering(map);
        mouseClick(map);
        mouseClick(labelled("Edit with iD"));
        verify(/^https:.*edit.*node=\d+$/.test(host.openedUrl), host.openedUrl);
        mouseClick(map, 5, 300);
        tryVerify(() => !find(viewer.contentItem.parent, item => item.text === "Edit with iD"));
    }

    name: "Viewer"
    when: windowShown

    Viewer.Main {
        id: viewer
        file: host.sampleStation
    }
    RealtimeEquipmentModel {
        id: brokenElevators
        realtimeModel: Feed {}
    }
}
