import QtQuick
import QtTest
import org.zarvo.quendal

TestCase {
    id: root

    readonly property var hours: {
        const parsed = OpeningHoursParser.parse("24/7; PH off");
        parsed.region = "DE";
        parsed.timeZone = "Europe/Berlin";
        parsed.setLocation(50.5, 8.5);
        return parsed;
    }

    function test_values() {
        compare(hours.error, OpeningHours.NoError);
        compare(hours.latitude, 50.5);
        const holiday = hours.interval(new Date("2026-05-14T10:00Z"));
        verify(holiday.state === Interval.Closed);
        compare(holiday.begin.toISOString(), "2026-05-13T22:00:00.000Z");
        compare(holiday.estimatedEnd - holiday.begin, 24 * 3600 * 1000);
        verify(hours.nextInterval(holiday).state === Interval.Open);
        verify(OpeningHoursParser.parse("").error === OpeningHours.Null);
        compare(Display.currentState(OpeningHoursParser.parse("24/7")), "Open");
    }

    function test_week() {
        compare(days.count, 7);
        let todays = 0;
        for (let i = 0; i < days.count; ++i) {
            verify(days.itemAt(i).intervals[0].state !== Interval.Invalid);
            compare(days.itemAt(i).intervals[0].begin, days.itemAt(i).dayBegin);
            todays += days.itemAt(i).isToday;
        }
        compare(todays, 1);
    }

    name: "Quendal"

    Repeater {
        id: days

        delegate: Item {
            required property date dayBegin
            required property var intervals
            required property bool isToday
        }
        model: IntervalModel {
            beginDate: new Date(Date.now() - 3 * 24 * 3600 * 1000)
            endDate: new Date(beginDate.getTime() + 7 * 24 * 3600 * 1000)
            openingHours: root.hours
        }
    }
}
