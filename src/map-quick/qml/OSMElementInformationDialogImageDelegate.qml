import QtQuick
import org.zarvo.lantaro as Lantaro

/**
 * A row of the information dialog: an image or logo. It takes no space unless the image has loaded. A download that
 * gets no data for transferTimeout is given up, as the libraries' own downloads are: the engine's network access,
 * which belongs to the application, sets no such bound.
 */
Item {
    id: root

    /** The page that a click opens. */
    required property string url
    property url source
    /** Milliseconds, from OSMElementInformationModel.transferTimeout; 0 sets no bound. */
    required property int transferTimeout
    property int maximumHeight: implicitHeight
    property alias topMargin: image.y
    property real bottomMargin: 0
    readonly property real shownHeight: image.status === Image.Ready ? image.height + topMargin + bottomMargin : 0

    implicitWidth: image.sourceSize.width
    implicitHeight: image.sourceSize.height + topMargin + bottomMargin
    height: shownHeight

    onSourceChanged: image.givenUp = false

    // Logos are drawn for a light ground.
    Rectangle {
        anchors.centerIn: image
        width: image.paintedWidth
        height: image.paintedHeight
        visible: image.status === Image.Ready && Lantaro.Theme.backgroundColor.hslLightness < 0.5
        color: Lantaro.Theme.textColor
    }
    Image {
        id: image

        property bool givenUp: false

        // Clearing the source aborts the download, which frees its connection to the server.
        source: givenUp ? "" : root.source
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(root.width, sourceSize.width)
        height: sourceSize.width > 0 ? Math.min(width * sourceSize.height / sourceSize.width, root.maximumHeight) : 0
        fillMode: Image.PreserveAspectFit

        // Unlike a tap handler, this lets a drag scroll the list.
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: Qt.openUrlExternally(root.url)
        }
    }
    Timer {
        id: stallTimer
        interval: root.transferTimeout
        running: root.transferTimeout > 0 && image.status === Image.Loading
        onTriggered: {
            const seconds = Number((interval / 1000).toPrecision(3));
            console.warn(`No data came from ${new URL(root.source).hostname} for ${seconds} s; the download was given up`);
            image.givenUp = true;
        }
    }
    // The bound counts from the last data that came.
    Connections {
        target: image
        function onProgressChanged() {
            if (stallTimer.running)
                stallTimer.restart();
        }
    }
}
