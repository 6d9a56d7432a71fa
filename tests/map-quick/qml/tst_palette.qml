pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls as QQC2
import QtTest
import org.zarvo.lantaro as Lantaro
import org.zarvo.nimborindoormap

/** A host's window of controls, made after the host set its application palette, with the map under a dialog. */
TestCase {
    id: testCase

    component MapWindow: QQC2.ApplicationWindow {
        readonly property alias map: map
        readonly property alias dialog: dialog
        readonly property alias label: label

        width: 400
        height: 400
        visible: true

        IndoorMap {
            id: map
            anchors.fill: parent
        }
        Lantaro.Dialog {
            id: dialog
            title: "Elevator"
            Lantaro.Label {
                id: label
                text: "Level 1"
            }
        }
    }

    function test_mapAndDialogsAgree_data() {
        return [
            {tag: "light", darkApplication: false, window: plainWindow, isDark: false},
            {tag: "dark application", darkApplication: true, window: plainWindow, isDark: true},
            {tag: "light window in a dark application", darkApplication: true, window: lightWindow, isDark: false},
            {tag: "dark window in a light application", darkApplication: false, window: darkWindow, isDark: true}
        ];
    }

    function test_mapAndDialogsAgree(row) {
        application.setDarkPalette(row.darkApplication);
        const window = createTemporaryObject(row.window, testCase);
        window.map.mapLoader.loadFromFile(Qt.resolvedUrl("building.osm"));
        tryVerify(() => window.map.floorLevels.hasFloorLevels);
        verify(window.map.styleSheet.endsWith(row.isDark ? "/ombrel-dark.mapcss" : "/ombrel-light.mapcss"), window.map.styleSheet);
        // The north-eastern quarter of the site is bare ground.
        const canvas = Qt.color(row.isDark ? "#31363b" : "#fcfcfc");
        tryVerify(() => Qt.colorEqual(grabImage(window.map).pixel(300, 100), canvas), 5000, "canvas");

        window.dialog.open();
        tryCompare(window.dialog, "opened", true);
        const background = window.dialog.background.color;
        compare(background.hslLightness < 0.5, row.isDark, "dialog background " + background);
        compare(window.label.color.hslLightness > 0.5, row.isDark, "text " + window.label.color);
        // Below the text, the dialog shows its background over the map.
        const surface = window.dialog.background;
        const below = surface.mapToItem(window.contentItem, surface.width / 2, surface.height - 4);
        tryVerify(() => Qt.colorEqual(grabImage(window.contentItem).pixel(below.x, below.y), background), 5000, "painted");
    }

    function init() {
        failOnWarning(/.*/);
    }

    name: "Palette"
    when: windowShown

    Component {
        id: plainWindow

        MapWindow {}
    }
    Component {
        id: lightWindow

        MapWindow {
            palette.base: "white"
            palette.text: "black"
            palette.window: "#eeeeee"
            palette.windowText: "black"
        }
    }
    Component {
        id: darkWindow

        MapWindow {
            palette.base: "#181818"
            palette.text: "white"
            palette.window: "#202020"
            palette.windowText: "white"
        }
    }
}
