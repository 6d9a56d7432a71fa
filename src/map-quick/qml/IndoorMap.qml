import QtQuick
import QtQuick.Controls as QQC2
import org.zarvo.lantaro as Lantaro
import org.zarvo.nimborindoormap

/** The map, to drag, pinch, scroll and tap. Load a site through `mapLoader`. */
Item {
    id: root

    property alias mapLoader: map.loader
    property alias styleSheet: map.styleSheet
    property alias floorLevels: map.floorLevels
    property alias view: map.view
    property alias hasError: map.hasError
    /** Why the map or its stylesheet did not load, in words for the person who can mend it. */
    property alias errorMessage: map.errorMessage
    property alias mapData: map.mapData
    property alias overlaySources: map.overlaySources
    property alias region: map.region
    property alias timeZone: map.timeZone
    property alias hoveredElement: map.hoveredElement

    signal tapped(mapPointerEvent event)
    signal longPressed(mapPointerEvent event)
    /** Like `tapped` and `longPressed`, but only where there is an element. */
    signal elementPicked(var element)
    signal elementLongPressed(var element)

    /** The position of a pointer handler's point in the pixels of the map. */
    function mapEventPointToScreen(eventPoint) {
        return map.mapFromItem(null, eventPoint.scenePosition.x, eventPoint.scenePosition.y);
    }

    /** The same in degrees, x being the longitude. */
    function mapEventPointToGeo(eventPoint) {
        return map.view.mapSceneToGeoPoint(map.view.mapScreenToScene(mapEventPointToScreen(eventPoint)));
    }

    function elementAt(screenPosition) {
        return map.elementAt(screenPosition.x, screenPosition.y);
    }

    MapItemImpl {
        id: map
        anchors.fill: parent
        darkPalette: Lantaro.Theme.isDark
    }

    Flickable {
        id: flickable

        // Whole pixels let the map move what it painted last instead of painting it again.
        pixelAligned: true

        // Each follows the other. The echo would end a flick, or undo half of a zoom.
        property bool synchronizing: false

        function moveView() {
            if (synchronizing || !moving)
                return;
            synchronizing = true;
            map.view.panTopLeft(contentWidth > width ? contentX : map.view.panX, contentHeight > height ? contentY : map.view.panY);
            synchronizing = false;
        }

        function followView() {
            if (synchronizing)
                return;
            synchronizing = true;
            contentWidth = map.view.panWidth;
            contentHeight = map.view.panHeight;
            contentX = map.view.panX;
            contentY = map.view.panY;
            synchronizing = false;
        }

        anchors.fill: parent
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        interactive: !pinch.active

        onContentXChanged: moveView()
        onContentYChanged: moveView()

        QQC2.ScrollBar.vertical: QQC2.ScrollBar {
            onPositionChanged: if (pressed) map.view.panTopLeft(map.view.panX, position * map.view.panHeight)
        }
        QQC2.ScrollBar.horizontal: QQC2.ScrollBar {
            onPositionChanged: if (pressed) map.view.panTopLeft(position * map.view.panWidth, map.view.panY)
        }

        // Covers what is visible, which may be more than the content.
        Item {
            x: flickable.contentX
            y: flickable.contentY
            width: flickable.width
            height: flickable.height

            TapHandler {
                acceptedButtons: Qt.LeftButton | Qt.RightButton

                onTapped: (eventPoint, button) => {
                    const event = map.pointerEventAt(root.mapEventPointToScreen(eventPoint), button, point.modifiers);
                    if (!event.element.isNull)
                        root.elementPicked(event.element);
                    root.tapped(event);
                }
                onLongPressed: {
                    const event = map.pointerEventAt(root.mapEventPointToScreen(point), point.pressedButtons, point.modifiers);
                    if (!event.element.isNull)
                        root.elementLongPressed(event.element);
                    root.longPressed(event);
                }
            }

            PinchHandler {
                id: pinch

                property real initialZoom

                target: null
                xAxis.enabled: false
                yAxis.enabled: false
                minimumRotation: 0
                maximumRotation: 0

                onActiveChanged: initialZoom = map.view.zoomLevel
                onActiveScaleChanged: {
                    if (active)
                        map.view.setZoomLevel(initialZoom + Math.log2(activeScale), root.mapEventPointToScreen(centroid));
                }
            }

            WheelHandler {
                readonly property real zoomPerDegree: 0.05
                property real initialZoom

                target: null
                orientation: Qt.Vertical
                acceptedDevices: PointerDevice.Mouse | PointerDevice.TouchPad

                onActiveChanged: {
                    initialZoom = map.view.zoomLevel;
                    rotation = 0;
                }
                onWheel: event => map.view.setZoomLevel(initialZoom + zoomPerDegree * rotation, Qt.point(event.x, event.y))
            }
        }
    }

    Connections {
        target: map.view

        function onTransformationChanged() {
            flickable.followView();
        }
    }

    QQC2.BusyIndicator {
        objectName: "busyIndicator"
        anchors.centerIn: parent
        running: map.loader.isLoading
        visible: running
    }

    Lantaro.Label {
        objectName: "errorLabel"
        anchors.centerIn: parent
        width: Math.min(implicitWidth, parent.width)
        visible: map.hasError
        // A command in the message, such as a conversion to run, wraps between its words but never inside an option.
        text: map.errorMessage.replace(/(^|\s)-\S+/g, option => option.replace(/[-\/]/g, "$&\u2060"))
        padding: Lantaro.Units.gridUnit
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter

        // On its own the text may be as dark as the style's canvas, which is all there is of a map that never loaded.
        Rectangle {
            objectName: "errorBackground"
            anchors.fill: parent
            z: -1
            radius: Lantaro.Units.gridUnit / 2
            color: Lantaro.Theme.backgroundColor
        }
    }
}
