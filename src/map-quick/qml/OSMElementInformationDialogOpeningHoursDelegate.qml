// Nested components use outer ids. They cannot be bound: Qt 6.4 then fails to create them in loaders and list sections.
// qmllint disable unqualified

import QtQuick
import QtQuick.Layouts
import org.zarvo.lantaro as Lantaro
import org.zarvo.quendal

/** A row of the information dialog: whether a place is open now, and a chart of this week. */
ColumnLayout {
    id: root

    property string openingHours
    property string regionCode
    property string timeZoneId
    property double latitude: NaN
    property double longitude: NaN

    readonly property int millisecondsPerDay: 24 * 3600 * 1000
    readonly property date now: new Date()
    readonly property var parsed: {
        const hours = OpeningHoursParser.parse(openingHours);
        hours.region = regionCode;
        hours.timeZone = timeZoneId;
        hours.setLocation(latitude, longitude);
        if (hours.error !== OpeningHours.NoError && openingHours !== "")
            console.log("Opening hours parsing error:", hours.error, regionCode, timeZoneId);
        return hours;
    }
    readonly property bool isValid: parsed.error === OpeningHours.NoError

    function barColor(state: int): color {
        switch (state) {
        case Interval.Open:
            return Lantaro.Theme.positiveBackgroundColor;
        case Interval.Closed:
            return Lantaro.Theme.negativeBackgroundColor;
        case Interval.Unknown:
            return Lantaro.Theme.neutralBackgroundColor;
        default:
            return "transparent";
        }
    }

    spacing: Lantaro.Units.smallSpacing

    IntervalModel {
        id: week
        openingHours: root.parsed
        beginDate: week.beginOfWeek(root.now, root.parsed)
        endDate: new Date(week.beginDate.getTime() + 7 * root.millisecondsPerDay)
    }
    FontMetrics {
        id: metrics
    }

    Lantaro.Label {
        readonly property int openState: root.parsed.interval(root.now).state

        objectName: "currentState"
        Layout.fillWidth: true
        visible: text !== ""
        text: week.currentState
        wrapMode: Text.Wrap
        color: openState === Interval.Open ? Lantaro.Theme.positiveTextColor : openState === Interval.Closed ? Lantaro.Theme.negativeTextColor : Lantaro.Theme.textColor
    }

    ListView {
        id: chart

        property int labelWidth: 0
        readonly property real barsX: labelWidth + Lantaro.Units.smallSpacing
        readonly property real barsWidth: width - barsX
        readonly property int columns: barsWidth / metrics.advanceWidth(week.formatTimeColumnHeader(12, 59)) < 8 ? 4 : 8

        objectName: "weekChart"
        Layout.fillWidth: true
        Layout.preferredHeight: (headerItem?.height ?? 0) + count * (Lantaro.Units.gridUnit + spacing) - spacing
        visible: root.isValid
        clip: true
        interactive: false
        spacing: Lantaro.Units.smallSpacing
        model: week

        header: Row {
            leftPadding: chart.barsX + chart.barsWidth / chart.columns / 2
            height: Lantaro.Units.gridUnit

            Repeater {
                model: chart.columns - 1
                Lantaro.Label {
                    required property int index

                    width: chart.barsWidth / chart.columns
                    text: week.formatTimeColumnHeader((index + 1) * 24 / chart.columns, 0)
                    font: Lantaro.Theme.smallFont
                    color: Lantaro.Theme.disabledTextColor
                    horizontalAlignment: Text.AlignHCenter
                }
            }
        }

        delegate: Item {
            id: day

            required property string shortDayName
            required property bool isToday
            required property date dayBegin
            required property var intervals

            width: chart.width
            height: Lantaro.Units.gridUnit

            Lantaro.Label {
                anchors.verticalCenter: parent.verticalCenter
                text: day.shortDayName
                font.bold: day.isToday
                Component.onCompleted: chart.labelWidth = Math.max(chart.labelWidth, Math.ceil(implicitWidth))
            }
            Row {
                objectName: "bars"
                x: chart.barsX

                Repeater {
                    model: day.intervals.length
                    Rectangle {
                        id: bar

                        required property int index
                        readonly property var interval: day.intervals[index]
                        readonly property real duration: interval ? interval.estimatedEnd - interval.begin : 0

                        width: interval ? chart.barsWidth * (duration + interval.dstOffset * 1000) / root.millisecondsPerDay : 0
                        height: day.height
                        color: root.barColor(interval?.state ?? -1)
                        gradient: interval?.hasOpenEndTime ? fadingOut : null

                        Gradient {
                            id: fadingOut
                            orientation: Gradient.Horizontal
                            GradientStop {
                                position: bar.duration > 0 ? Math.min((bar.interval.end - bar.interval.begin) / bar.duration, 0.999) : 0
                                color: bar.color
                            }
                            GradientStop {
                                position: 1
                                color: root.barColor(Interval.Closed)
                            }
                        }
                        Lantaro.Label {
                            anchors.centerIn: parent
                            visible: implicitWidth < bar.width
                            text: bar.interval?.comment ?? ""
                            font.italic: true
                        }
                    }
                }
            }
            Rectangle {
                readonly property real position: (root.now - day.dayBegin) / root.millisecondsPerDay

                objectName: "nowMarker"
                x: chart.barsX + position * chart.barsWidth
                width: 2
                height: day.height
                visible: position >= 0 && position < 1
                color: Lantaro.Theme.textColor
            }
        }
    }

    Lantaro.Label {
        objectName: "expression"
        Layout.fillWidth: true
        visible: !root.isValid
        text: root.openingHours.replace(/;\s*/g, "\n")
        wrapMode: Text.Wrap
    }
}
