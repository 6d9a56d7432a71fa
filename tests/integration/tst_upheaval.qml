import QtQuick
import QtTest
import org.zarvo.nimborindoormap

/** Pulls things away while they are in use. Most of what could go wrong here shows only under the sanitizers. */
TestCase {
    id: testCase

    readonly property var upheavals: ({
        "new map": station => station.mapLoader.loadFromFile(host.sampleStation),
        "failing load": station => station.mapLoader.loadForCoordinate(NaN, NaN),
        "other style": station => station.styleSheet = station.styleSheet.includes("dark") ? "diagnostic" : "ombrel-dark",
        "other floor": station => station.view.floorLevel = station.view.floorLevel === 0 ? -10 : 0,
        "fewer overlays": station => station.overlaySources = [station.rentals],
        "feed changes": station => {
            station.feed.remove(0);
            station.feed.setElevator(0, host.place(11.3, 29.3), false);
        },
        "item destroyed": station => station.destroy()
    })

    /** A station in the middle of a mesh build, with a dialog on an overlay's element and a search open. */
    function busyStation() {
        const station = stationComponent.createObject(testCase);
        station.mapLoader.loadFromFile(host.sampleStation);
        tryVerify(() => station.floorLevels.hasFloorLevels);

        const rental = host.place(34, -6);
        station.feed.setStation(0, rental, 3);
        station.lookAt(rental, 20);
        grabImage(testCase);
        station.hoveredElement = information.element = station.elementAt(Qt.point(width / 2, height / 2));
        compare(information.name, "Station Square");
        amenities.mapData = station.mapData;
        informationDialog.open();
        search.open();
        station.searchRoute();
        verify(station.routing.inProgress);
        return station;
    }

    function test_survives_data() {
        const names = Object.keys(upheavals);
        return names.map(name => ({ tag: name, steps: [name] })).concat({ tag: "all at once", steps: names });
    }

    function test_survives(data) {
        // Qt complains when a list loses its rows while it is still making delegates for them.
        failOnWarning(/^(?!DelegateModel::cancel)/);
        const station = busyStation();
        let isGone = false;
        station.Component.destruction.connect(() => isGone = true);

        data.steps.forEach(step => upheavals[step](station));
        if (data.steps.includes("item destroyed")) {
            tryVerify(() => isGone);
        } else {
            // Before the next frame, the scene still names what was there before.
            station.elementAt(Qt.point(width / 2, height / 2)).tagValue("name");
            tryCompare(station.routing, "inProgress", false, 60000);
            grabImage(testCase);
            station.destroy();
            tryVerify(() => isGone);
        }

        gc();
        grabImage(testCase);
        compare(information.element.tagValue("qv:realtime_available"), "3");
        verify(search.count > 0);
        search.close();
        informationDialog.close();
        tryVerify(() => information.element.isNull);
    }

    name: "Upheaval"
    width: 400
    height: 400
    visible: true
    when: windowShown

    Component {
        id: stationComponent

        Station {}
    }

    OSMElementInformationDialog {
        id: informationDialog
        regionCode: "DE"
        timeZone: "Europe/Berlin"
        model: OSMElementInformationModel {
            id: information
        }
    }

    AmenitySearchDialog {
        id: search
        amenityModel: AmenityModel {
            id: amenities
        }
    }
}
