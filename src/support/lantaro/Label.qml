import QtQuick
import org.zarvo.lantaro as Lantaro

/** Text in the theme's colour. It is plain text, so that whatever a stranger wrote is shown as it is. */
Text {
    color: Lantaro.Theme.textColor
    linkColor: Lantaro.Theme.accentColor
    textFormat: Text.PlainText

    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
