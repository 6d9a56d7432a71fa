import QtQuick
import org.zarvo.lantaro as Lantaro
import org.zarvo.nimborindoormap

/**
 * A row of the information dialog: an image or logo. It takes no space unless the image has loaded. The download is
 * bounded as the libraries' own downloads are, through the engine's network access, which belongs to the application.
 */
Item {
    id: root

    /** The page that a click opens. */
    required property string url
    property url source
    property int maximumHeight: implicitHeight
    property alias topMargin: image.y
    property real bottomMargin: 0
    readonly property real shownHeight: image.status === Image.Ready ? image.height + topMargin + bottomMargin : 0

    implicitWidth: image.sourceSize.width
    implicitHeight: image.sourceSize.height + topMargin + bottomMargin
    height: shownHeight

    // Logos are drawn for a light ground.
    Rectangle {
        anchors.centerIn: image
        width: image.paintedWidth
        height: image.paintedHeight
        visible: image.status === Image.Ready && Lantaro.Theme.backgroundColor.hslLightness < 0.5
        color: Lantaro.Theme.textColor
    }
    ImageDownload {
        id: download
        source: root.source
    }
    Image {
        id: image

        source: download.image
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
}
