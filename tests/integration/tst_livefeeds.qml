import QtQuick
import QtTest
import org.zarvo.nimborindoorrouting

TestCase {
    id: testCase

    property Station station

    function init() {
        failOnWarning(/.*/);
        station = createTemporaryObject(stationComponent, testCase);
    }

    function load() {
        station.mapLoader.loadFromFile(host.sampleStation);
        tryVerify(() => station.floorLevels.hasFloorLevels);
    }

    /** The pixels of that colour in a square of the map, given by its offset from the middle and its side. */
    function pixelsOf(color, left, top, side) {
        const image = grabImage(station);
        const wanted = Qt.color(color);
        const found = [];
        for (let y = top; y < top + side; ++y) {
            for (let x = left; x < left + side; ++x) {
                const pixel = image.pixel(width / 2 + x, height / 2 + y);
                if (Math.abs(pixel.r - wanted.r) + Math.abs(pixel.g - wanted.g) + Math.abs(pixel.b - wanted.b) < 0.25)
                    found.push(`${x},${y}`);
            }
        }
        return found;
    }

    function middleIs(color) {
        return pixelsOf(color, -6, -6, 12).length > 10;
    }

    function routeTakesTheUnderpass() {
        station.searchRoute();
        tryCompare(station.routing, "inProgress", false, 60000);
        return host.showsWayOn(station.routing.routeOverlay, -10);
    }

    function test_brokenElevatorIsRedAndAvoided() {
        const hallElevator = host.place(11.3, 29.3);
        station.feed.setElevator(0, hallElevator, false); // Before there is a map.
        load();
        station.lookAt(hallElevator, 19);
        verify(routeTakesTheUnderpass(), "by the stairs");

        station.routing.profile.flags = AreaFlag.Walkable | AreaFlag.Elevator;
        for (const isInService of [false, true, false]) {
            station.feed.setElevator(0, hallElevator, isInService);
            tryVerify(() => middleIs(isInService ? "#27ae60" : "#ed1515"));
            compare(routeTakesTheUnderpass(), isInService);
        }
    }

    function test_rentalsFollowTheFeed() {
        load();
        const mappedStation = host.place(34, -6);
        const countPixels = () => pixelsOf("#27ae60", -15, 9, 30);
        station.lookAt(mappedStation, 20);
        verify(middleIs("#3daee9"));

        station.feed.setStation(0, mappedStation, 0);
        verify(middleIs("#da4453") && !middleIs("#3daee9"));
        station.feed.setStation(0, mappedStation, 7);
        verify(middleIs("#27ae60"));
        const oneDigit = countPixels().length;
        station.feed.setStation(0, mappedStation, 288);
        verify(oneDigit > 0 && countPixels().length > oneDigit);
        compare(station.elementAt(Qt.point(width / 2, height / 2)).tagValue("qv:realtime_available"), "288");

        station.feed.remove(0);
        verify(middleIs("#3daee9"));

        const square = host.place(8, -8);
        station.lookAt(square, 20);
        station.feed.setScooter(0, square, 4000);
        verify(middleIs("#fdbc4b"));
        station.feed.setScooter(0, host.place(-8, -8), 4000);
        verify(!middleIs("#fdbc4b"));
    }

    name: "LiveFeeds"
    width: 400
    height: 400
    visible: true
    when: windowShown

    Component {
        id: stationComponent

        Station {}
    }
}
