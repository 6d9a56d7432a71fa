import QtQuick
import org.zarvo.lantaro as Lantaro

/** A thin rule. */
Rectangle {
    implicitWidth: 1
    implicitHeight: 1
    color: Qt.alpha(Lantaro.Theme.textColor, 0.15)
}
