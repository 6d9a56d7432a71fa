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

    // Only the position is given: the days of the chart begin at midnight in New York, whatever the machine's clock.
    function test_weekOfThePlace() {
        compare(newYork.timeZone, "America/New_York");
        compare(newYorkDays.count, 7);
        compare(newYorkDays.itemAt(0).dayBegin.toISOString(), "2026-06-01T04:00:00.000Z");
        const monday = newYorkDays.itemAt(0).intervals;
        compare(monday[1].begin.toISOString(), "2026-06-01T13:00:00.000Z");
        const firstDay = Qt.locale().firstDayOfWeek === Locale.Sunday ? "2026-05-31" : "2026-06-01";
        compare(newYorkDays.model.beginOfWeek(new Date("2026-06-03T00:30Z"), newYork).toISOString(), firstDay + "T04:00:00.000Z");
    }

    readonly property var newYork: {
        const parsed = OpeningHoursParser.parse("Mo-Fr 09:00-17:00");
        parsed.setLocation(40.75, -73.99);
        return parsed;
    }

    name: "Quendal"

    Repeater {
        id: newYorkDays

        delegate: Item {
            required property date dayBegin
            required property var intervals
        }
        model: IntervalModel {
            beginDate: new Date("2026-06-01T12:00Z")
            endDate: new Date("2026-06-08T12:00Z")
            openingHours: root.newYork
        }
    }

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
