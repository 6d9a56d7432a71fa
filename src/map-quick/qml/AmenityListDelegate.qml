import QtQuick
import QtQuick.Controls as QQC2
import QtQuick.Layouts
import org.zarvo.lantaro as Lantaro
import org.zarvo.linvo
import org.zarvo.quendal

/** A row of an AmenityModel: icon, name, kind, and whether the place is open. */
QQC2.ItemDelegate {
    id: root

    required property string name
    required property string typeName
    required property string iconSource
    required property string detailsLabel
    required property string fallbackName
    required property string openingHours
    required property string timeZone
    required property string regionCode
    required property point coordinate
    required property int index

    highlighted: false
    width: ListView.view?.width ?? implicitWidth
    horizontalPadding: Lantaro.Units.largeSpacing
    verticalPadding: Lantaro.Units.smallSpacing + 2
    Accessible.name: title.text

    contentItem: RowLayout {
        spacing: Lantaro.Units.largeSpacing

        Lantaro.Icon {
            Layout.preferredWidth: Lantaro.Units.iconSizes.medium
            Layout.preferredHeight: Lantaro.Units.iconSizes.medium
            source: root.iconSource
            isMask: true
        }

        ColumnLayout {
            spacing: 0

            Lantaro.Label {
                id: title
                objectName: "title"
                Layout.fillWidth: true
                elide: Text.ElideRight
                text: root.name || root.typeName
            }

            Lantaro.Label {
                objectName: "subtitle"
                Layout.fillWidth: true
                elide: Text.ElideRight
                font: Lantaro.Theme.smallFont
                opacity: 0.7
                text: {
                    if (!root.name)
                        return root.detailsLabel || root.fallbackName || root.typeName;
                    return root.detailsLabel ? Linvo.i18nd("nimborindoormap", "%1 (%2)", root.typeName, root.detailsLabel) : root.typeName;
                }
            }

            Lantaro.Label {
                readonly property var hours: {
                    const parsed = OpeningHoursParser.parse(root.openingHours);
                    parsed.region = root.regionCode;
                    parsed.timeZone = root.timeZone;
                    parsed.setLocation(root.coordinate.y, root.coordinate.x);
                    return parsed;
                }

                objectName: "openingState"
                Layout.fillWidth: true
                visible: text !== ""
                elide: Text.ElideRight
                font: Lantaro.Theme.smallFont
                text: Display.currentState(hours)
                color: {
                    if (root.highlighted || root.checked || root.down)
                        return Lantaro.Theme.highlightedTextColor;
                    switch (hours.interval(new Date()).state) {
                    case Interval.Open:
                        return Lantaro.Theme.positiveTextColor;
                    case Interval.Closed:
                        return Lantaro.Theme.negativeTextColor;
                    }
                    return Lantaro.Theme.textColor;
                }

                Component.onCompleted: {
                    if (hours.error !== OpeningHours.Null && hours.error !== OpeningHours.NoError)
                        console.log("Opening hours parsing error:", root.openingHours, hours.error, root.regionCode, root.timeZone);
                }
            }
        }
    }
}
