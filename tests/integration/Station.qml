import QtQuick
import Test
import org.zarvo.nimborindoormap
import org.zarvo.nimborindoormap.sorvent
import org.zarvo.nimborindoorrouting

/** A map with every overlay, fed by one feed. */
IndoorMap {
    id: map

    property alias feed: feed
    property alias routing: routing
    property alias platforms: platforms
    property alias equipment: equipment
    property alias rentals: rentals

    function lookAt(point, zoom) {
        view.setZoomLevel(zoom, Qt.point(width / 2, height / 2));
        view.centerOnGeoCoordinate(point);
    }

    /** From the hall to the island platform, which takes the underpass. */
    function searchRoute() {
        const start = host.place(0, 5);
        const end = host.place(20, 51);
        routing.setStartPosition(start.y, start.x, 0);
        routing.setEndPosition(end.y, end.x, 0);
        routing.searchRoute();
    }

    anchors.fill: parent
    styleSheet: "ombrel-light"
    overlaySources: [platforms, equipment, rentals, routing.routeOverlay]

    Feed {
        id: feed
    }
    PlatformModel {
        id: platforms
        mapData: map.mapData
    }
    RealtimeEquipmentModel {
        id: equipment
        mapData: map.mapData
        realtimeModel: feed
    }
    LocationQueryOverlayProxyModel {
        id: rentals
        mapData: map.mapData
        sourceModel: feed
    }
    RoutingController {
        id: routing
        mapData: map.mapData
        elevatorModel: equipment
    }
}
