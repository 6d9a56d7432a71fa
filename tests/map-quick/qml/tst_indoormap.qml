import QtQuick
import QtTest
import org.zarvo.nimborindoormap

MapTestCase {
    id: testCase

    function geoAt(x, y) {
        return map.view.mapSceneToGeoPoint(map.view.mapScreenToScene(Qt.point(x, y)));
    }

    function compareGeo(actual, expected) {
        fuzzyCompare(actual.x, expected.x, 5e-6);
        fuzzyCompare(actual.y, expected.y, 5e-6);
    }

    function test_tap() {
        const taps = record(map.tapped);
        const picks = record(map.elementPicked);
        mouseClick(map, 100, 300);
        mouseClick(map, 100, 100, Qt.RightButton, Qt.ShiftModifier);
        compare(taps.map(event => event.element.isNull), [true, false]);
        compare(picks.map(element => element.name), ["Lobby"]);
        compare(taps[1].button, Qt.RightButton);
        compare(taps[1].modifiers, Qt.ShiftModifier);
        compare(taps[1].screenPosition, Qt.point(100, 100));
        compareGeo(taps[1].geoPosition, Qt.point(10.0005, 0.0015));
    }

    function test_longPress() {
        const presses = record(map.longPressed);
        const elements = record(map.elementLongPressed);
        mousePress(map, 300, 300);
        tryVerify(() => presses.length === 1);
        mouseRelease(map, 300, 300);
        compare(presses[0].button, Qt.LeftButton);
        compare(elements[0].tagValue("room"), "elevator");
    }

    function test_wheelZoomsAboutThePointer() {
        const zoom = map.view.zoomLevel;
        const spot = geoAt(300, 120);
        mouseWheel(map, 300, 120, 0, 120);
        fuzzyCompare(map.view.zoomLevel, zoom + 0.75, 1e-6);
        mouseWheel(map, 300, 120, 0, 120);
        fuzzyCompare(map.view.zoomLevel, zoom + 1.5, 1e-6);
        compareGeo(geoAt(300, 120), spot);
    }

    function test_dragPans() {
        map.view.setZoomLevel(map.view.zoomLevel + 2, Qt.point(200, 200));
        const taps = record(map.tapped);
        const start = Qt.point(map.view.panX, map.view.panY);
        mousePress(map, 300, 100);
        for (let step = 1; step <= 20; ++step)
            mouseMove(map, 300 - 10 * step, 100 + 5 * step, 10, Qt.LeftButton);
        // The drag threshold swallows the first pixels.
        fuzzyCompare(map.view.panX, start.x + 185, 16);
        fuzzyCompare(map.view.panY, start.y - 85, 16);
        mouseRelease(map, 100, 200);
        compare(taps.length, 0);
    }

    function test_pinchZooms() {
        const touch = touchEvent(map);
        const spread = distance => touch.move(0, map, 200 - distance, 150).move(1, map, 200 + distance, 150).commit();
        const spot = geoAt(200, 150);
        const zoom = map.view.zoomLevel;
        touch.press(0, map, 180, 150).press(1, map, 220, 150).commit();
        for (let distance = 25; distance <= 60; distance += 5) {
            spread(distance);
            waitForRendering(map, 50);
        }
        tryVerify(() => map.view.zoomLevel > zoom);
        const halfway = map.view.zoomLevel;
        spread(120);
        touch.release(0, map, 80, 150).release(1, map, 320, 150).commit();
        fuzzyCompare(map.view.zoomLevel, halfway + 1, 1e-3);
        compareGeo(geoAt(200, 150), spot);
    }

    function test_scale_data() {
        return [{ room: 3.7, meters: 3 }, { room: 19, meters: 15 }, { room: 73, meters: 70 }, { room: 250, meters: 240 }];
    }
    function test_scale(data) {
        const scale = createTemporaryObject(scaleComponent, testCase, { map });
        map.view.zoomIn(Qt.point(200, 200));
        scale.width = map.view.mapMetersToScreen(data.room) + 4;
        compare(findChild(scale, "scaleLabel").text, `${data.meters} m`);
        fuzzyCompare(findChild(scale, "scaleBar").width, map.view.mapMetersToScreen(data.meters), 0.01);
    }

    function test_errorReplacesTheScale() {
        const scale = createTemporaryObject(scaleComponent, testCase, { map });
        verify(scale.visible);
        ignoreWarning(/not in a format that can be read/);
        map.mapLoader.loadFromFile(Qt.resolvedUrl("building.mapcss"));
        tryCompare(findChild(map, "errorLabel"), "visible", true);
        verify(!scale.visible);
        verify(map.errorMessage.endsWith("building.mapcss is not in a format that can be read. Readable are: .o5m, .osc, .osm, .xml"));
        compare(findChild(map, "errorLabel").text, map.errorMessage);
    }

    /** A command in an error, such as the conversion of a PBF file, wraps between its words, never inside an option. */
    function test_errorKeepsOptionsWhole() {
        ignoreWarning(/is a PBF file/);
        map.mapLoader.loadFromFile(Qt.resolvedUrl("station.osm.pbf"));
        const label = findChild(map, "errorLabel");
        tryCompare(label, "visible", true);
        const options = [];
        for (let pattern = /(^|\s)(-\S+)/g, match; (match = pattern.exec(label.text));)
            options.push([match.index + match[1].length, match[2]]);
        compare(options.map(([, option]) => option.replace(/\u2060/g, "")), ["--drop-version", "-o=station.o5m"]);
        const layout = createTemporaryObject(layoutComponent, testCase, { text: label.text, font: label.font });
        const lineOf = position => layout.positionToRectangle(position).y;
        // From the width of the longest word, below which words break anywhere.
        for (let width = 200; width <= 400; width += 2) {
            layout.width = width;
            verify(lineOf(0) < lineOf(label.text.length - 1));
            for (const [start, option] of options)
                verify(lineOf(start) === lineOf(start + option.length - 1), `${option} is broken at ${width} px`);
        }
    }

    function test_refusedStyleSheetsSayWhy() {
        ignoreWarning(/insecure HTTP source/);
        map.styleSheet = "http://example.org/a.mapcss";
        compare(map.errorMessage, "Not loading the stylesheet http://example.org/a.mapcss: http can be altered on its way, use https");
        map.styleSheet = "missing-style.mapcss";
        verify(map.errorMessage.startsWith("No stylesheet missing-style.mapcss, neither in the working directory "));
        map.styleSheet = Qt.resolvedUrl("building.mapcss");
        tryCompare(map, "hasError", false);
    }

    /** A dark style's canvas is all there is of a map that never loaded: the text must still stand out. */
    function test_errorIsLegibleOnADarkCanvas() {
        map.styleSheet = "ombrel-dark";
        map.mapLoader.loadFromFile("/missing/station.osm");
        const label = findChild(map, "errorLabel");
        tryCompare(label, "visible", true);
        compare(map.errorMessage, "Cannot open /missing/station.osm: No such file or directory");
        const image = grabImage(map);
        const text = label.color;
        const background = findChild(map, "errorBackground").color;
        verify(Math.abs(text.hslLightness - background.hslLightness) > 0.5);
        // The panel is what is drawn around the text, not the canvas.
        const corner = label.mapToItem(map, label.padding / 2, label.height / 2);
        verify(Qt.colorEqual(image.pixel(corner.x, corner.y), background));
    }

    function test_platformEnumerations() {
        verify(Platform.Rail !== undefined && Platform.Rail !== Platform.Subway);
    }

    name: "IndoorMap"

    Component {
        id: scaleComponent

        IndoorMapScale {}
    }

    /** Lays out a text as the error label does, and tells where each character went. */
    Component {
        id: layoutComponent

        TextEdit {
            textFormat: TextEdit.PlainText
            wrapMode: TextEdit.Wrap
        }
    }
}
