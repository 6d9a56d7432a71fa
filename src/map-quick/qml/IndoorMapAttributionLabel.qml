import QtQuick
import org.zarvo.lantaro as Lantaro
import org.zarvo.linvo
import org.zarvo.nimborindoormap

/** The credit that the licence of the map data asks for. */
Item {
    implicitWidth: label.implicitWidth
    implicitHeight: label.implicitHeight + 4

    Rectangle {
        anchors.fill: parent
        color: Lantaro.Theme.backgroundColor
        opacity: 0.5
    }

    Lantaro.Label {
        id: label
        anchors.centerIn: parent
        leftPadding: 2
        rightPadding: 2
        font.pointSize: 7
        textFormat: Text.StyledText
        text: Linvo.i18nd("nimborindoormap", "© <a href=\"%1\">OpenStreetMap contributors</a>", `https://${OSMWebSite.host}/copyright`)

        onLinkActivated: link => Qt.openUrlExternally(link)
    }
}
