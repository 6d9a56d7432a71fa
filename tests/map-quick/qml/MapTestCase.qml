import QtQuick
import QtTest
import org.zarvo.nimborindoormap

/** Gives each test function a new map of mapFile, 400 pixels square, and fails it on any warning of failingWarnings. */
TestCase {
    id: testCase

    property IndoorMap map
    property url mapFile: Qt.resolvedUrl("building.osm")
    /** The warnings that fail a test: all of them, unless a test case knows better. */
    property var failingWarnings: /.*/

    function init() {
        failOnWarning(failingWarnings);
        map = createTemporaryObject(mapComponent, testCase);
        map.mapLoader.loadFromFile(mapFile);
        tryVerify(() => map.floorLevels.hasFloorLevels);
        waitForItemPolished(map.children[0]);
    }

    /** The arguments of each emission from now on. */
    function record(signal) {
        const emissions = [];
        signal.connect(argument => emissions.push(argument));
        return emissions;
    }

    width: 400
    height: 400
    visible: true
    when: windowShown

    Component {
        id: mapComponent

        IndoorMap {
            anchors.fill: parent
            styleSheet: Qt.resolvedUrl("building.mapcss")
        }
    }
}
