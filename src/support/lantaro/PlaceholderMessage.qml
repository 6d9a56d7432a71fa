import QtQuick
import org.zarvo.lantaro as Lantaro

/** Says why a view is empty. */
Lantaro.Label {
    color: Lantaro.Theme.disabledTextColor
    font: Lantaro.Theme.scaledFont(1.1)
    padding: Lantaro.Units.largeSpacing
    horizontalAlignment: Text.AlignHCenter
    wrapMode: Text.Wrap
}
