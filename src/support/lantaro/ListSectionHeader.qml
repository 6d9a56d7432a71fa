import QtQuick
import org.zarvo.lantaro as Lantaro

/** The row above a section of a list. Without a label it takes no space. */
Lantaro.Label {
    property string label

    text: label
    height: label ? implicitHeight : 0
    color: Lantaro.Theme.accentColor
    font: Lantaro.Theme.scaledFont(0.92, true)
    elide: Text.ElideRight
    padding: Lantaro.Units.largeSpacing
    bottomPadding: Lantaro.Units.smallSpacing
}
