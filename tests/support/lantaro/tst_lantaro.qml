import QtQuick
import QtQuick.Controls as QQC2
import QtTest
import org.zarvo.lantaro as Lantaro

Item {
    id: root
    width: 360
    height: 640

    Component {
        id: searchComponent

        Lantaro.SearchDialog {
            id: search
            property string chosen
            model: ["map", "mall", "kiosk"].filter(word => word.includes(text))
            delegate: QQC2.ItemDelegate {
                required property string modelData
                width: ListView.view.width
                text: modelData
                onClicked: {
                    search.chosen = modelData;
                    search.accept();
                }
            }
        }
    }
    Component {
        id: hostComponent

        Item {
            function applicationWindow() {
                return {width: 300, height: 200};
            }
            property Lantaro.SearchDialog dialog: Lantaro.SearchDialog {}
        }
    }
    Component {
        id: windowComponent

        Window {
            readonly property alias plain: plain
            readonly property alias inHeader: inHeader
            palette {
                base: "white"
                text: "black"
                window: "silver"
                windowText: "navy"
            }
            Lantaro.Label {
                id: plain
            }
            Item {
                Lantaro.Theme.colorSet: Lantaro.Theme.Header
                Lantaro.Label {
                    id: inHeader
                }
            }
        }
    }
    Lantaro.Icon {
        id: icon
        width: 48
        height: 48
        isMask: true
    }

    TestCase {
        name: "Lantaro"
        when: windowShown

        function init() {
            failOnWarning(/.*/);
        }
        function openSearch() {
            const dialog = createTemporaryObject(searchComponent, root);
            dialog.open();
            tryVerify(() => dialog.opened);
            return dialog;
        }

        function test_keyboard_data() {
            return [
                {tag: "first hit", keys: [Qt.Key_K, Qt.Key_Return], chosen: "kiosk"},
                {tag: "arrows", keys: [Qt.Key_M, Qt.Key_Down, Qt.Key_Down, Qt.Key_Down, Qt.Key_Enter], chosen: "mall"},
                {tag: "typing forgets the row", keys: [Qt.Key_Down, Qt.Key_Down, Qt.Key_M, Qt.Key_Return], chosen: "map"},
                {tag: "no hit", keys: [Qt.Key_Z, Qt.Key_Return, Qt.Key_Escape], chosen: ""}
            ];
        }
        function test_keyboard(row) {
            const dialog = openSearch();
            row.keys.forEach(key => keyClick(key));
            tryVerify(() => !dialog.visible);
            compare(dialog.chosen, row.chosen);
            compare(dialog.text, "");
        }
        function test_pointer() {
            const dialog = openSearch();
            compare([dialog.x, dialog.y, dialog.width, dialog.height], [0, 0, 360, 640]);
            keyClick(Qt.Key_K);
            compare(dialog.count, 1);
            mouseClick(findChild(dialog.header, "clearButton"));
            compare(dialog.count, 3);
            const close = findChild(dialog.header, "closeButton");
            touchEvent(close).press(0, close).commit().release(0, close).commit();
            tryVerify(() => !dialog.visible);
        }
        function test_applicationWindow() {
            compare(applicationWindow(), root.Window.window);
            const dialog = createTemporaryObject(hostComponent, root).dialog;
            dialog.open();
            compare([dialog.width, dialog.height], [300, 200]);
        }
        function test_themeFollowsPalette() {
            const window = createTemporaryObject(windowComponent, root);
            compare(window.plain.color, Qt.color("black"));
            compare(window.inHeader.color, Qt.color("navy"));
            verify(window.plain.linkColor.hslLightness < 0.5);
            window.palette.base = "black";
            window.palette.text = "white";
            compare(window.plain.color, Qt.color("white"));
            verify(window.plain.linkColor.hslLightness > 0.5);
        }
        function test_ownIcons() {
            // Each has a stroke through the given pixel.
            for (const [name, x, y] of [["window-close", 24, 24], ["map-symbolic", 18, 24]]) {
                icon.source = name;
                tryVerify(() => Qt.colorEqual(grabImage(root).pixel(x, y), icon.Lantaro.Theme.textColor), 5000, name);
            }
        }
    }
}
