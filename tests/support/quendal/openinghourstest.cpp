#include <support/testfiles.h>

#include <nimbor/support/quendal/openinghours.h>

#include <QTest>

using namespace Quendal;

namespace {

const QTimeZone &berlin()
{
    static const QTimeZone zone("Europe/Berlin");
    return zone;
}

OpeningHours parse(const QByteArray &expression, const QString &region = "DE")
{
    OpeningHours hours(expression);
    hours.setRegion(region);
    hours.setTimeZone(berlin());
    return hours;
}

QString describe(const Interval &interval)
{
    const char *const states[] = {"invalid", "open", "closed", "unknown"};
    const QString format = "yyyy-MM-dd hh:mm";
    return QString("%1 %2..%3 %4")
        .arg(states[interval.state()], interval.begin().toString(format), interval.end().toString(format),
             interval.comment())
        .trimmed();
}

/** The open spans of a week in minutes, as the table of real values writes them. */
QByteArray openSpans(const OpeningHours &hours, QDate monday)
{
    constexpr qint64 Week = 7 * 24 * 60;
    const QDateTime start = monday.startOfDay(berlin());
    QByteArray spans;
    qint64 begin = 0;
    bool wasOpen = false;
    for (Interval interval = hours.interval(start); interval.isValid() && begin < Week;
         interval = hours.nextInterval(interval)) {
        const bool isOpen = interval.state() == Interval::Open;
        if (isOpen != wasOpen) {
            spans += (isOpen ? "," : "-") + QByteArray::number(begin);
        }
        wasOpen = isOpen;
        begin = start.secsTo(interval.end()) / 60;
    }
    return (wasOpen ? spans + '-' + QByteArray::number(Week) : spans).mid(1);
}

}

class OpeningHoursTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void intervals_data()
    {
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("expected");
        const auto row = [](const char *expression, const char *time, const char *expected) {
            QTest::newRow(expression) << time << expected;
        };
        // 2026-05-11 is a Monday, and the Thursday after it a holiday.
        row("24/7", "2026-05-11T12:00", "open ..");
        row("closed \"moved\"", "2026-05-11T12:00", "closed .. moved");
        row("\"by appointment\"", "2026-05-11T12:00", "unknown .. by appointment");
        row("(Mo-Fr 8:00-12:00, 13:00-18:00)", "2026-05-11T12:00", "closed 2026-05-11 12:00..2026-05-11 13:00");
        row("Sa-Mo 22:00-02:00", "2026-05-12T01:00", "open 2026-05-11 22:00..2026-05-12 02:00");
        row("Mo 22:00-02:00; Tu off", "2026-05-11T23:00", "open 2026-05-11 22:00..2026-05-12 00:00");
        row("Mo-Fr 08:00-12:00; Mo 11:00-14:00", "2026-05-11T11:30", "open 2026-05-11 11:00..2026-05-11 14:00");
        row("Mo-Fr 08:00-12:00, Mo 11:00-14:00", "2026-05-11T11:30", "open 2026-05-11 08:00..2026-05-11 14:00");
        row("08:00-18:00; Mo 12:00-13:00 off", "2026-05-11T09:00", "open 2026-05-11 08:00..2026-05-11 12:00");
        row("08:00-18:00 || \"ring\"", "2026-05-11T19:00", "unknown 2026-05-11 18:00..2026-05-12 08:00 ring");
        row("Mo 21:00+", "2026-05-11T22:00", "unknown 2026-05-11 21:00..2026-05-12 02:00");
        row("Mo-Fr; PH off", "2026-05-12T12:00", "open 2026-05-11 00:00..2026-05-14 00:00");
        row("PH -1 day", "2026-05-13T12:00", "open 2026-05-13 00:00..2026-05-14 00:00");
        row("PH Sa", "2026-10-10T12:00", "closed 2026-10-04 00:00..2026-12-26 00:00");
        row("SH", "2026-08-11T12:00", "closed ..");
        row("Sa[1,-1]", "2026-05-11T12:00", "closed 2026-05-03 00:00..2026-05-30 00:00");
        row("Nov-Dec Su[1]", "2026-11-10T12:00", "closed 2026-11-02 00:00..2026-12-06 00:00");
        row("Nov 16-Feb 30", "2027-01-01T12:00", "open 2026-11-16 00:00..2027-03-01 00:00");
        row("Dec 24-26,31", "2026-12-28T12:00", "closed 2026-12-27 00:00..2026-12-31 00:00");
        row("Feb 29", "2026-05-11T12:00", "closed 2024-03-01 00:00..2028-02-29 00:00");
        row("Mar Su[-1]-Oct Su[-1] -1 day", "2026-05-11T12:00", "open 2026-03-29 00:00..2026-10-25 00:00");
        row("2025 Dec 20-Jan 06", "2026-05-11T12:00", "closed 2026-01-07 00:00..");
        row("2070-2071", "2026-05-11T12:00", "closed ..2070-01-01 00:00");
        row("Mo-Su", "2300-05-11T12:00", "invalid ..");
    }

    void intervals()
    {
        QFETCH(QString, time);
        const QDateTime clock = QDateTime::fromString(time, Qt::ISODate);
        const OpeningHours hours = parse(QTest::currentDataTag());
        QCOMPARE(hours.error(), OpeningHours::NoError);
        QTEST(describe(hours.interval(QDateTime(clock.date(), clock.time(), berlin()).toUTC())), "expected");
    }

    void whatIsNotUnderstoodIsAnError()
    {
        QCOMPARE(parse(" ").error(), OpeningHours::Null);
        for (const char *expression : {"sunrise-sunset", "week 01-10", "Mo 10:00", "Mo 10-12", "10:60-11:00", "Mofr",
                                       "25:00-26:00", "Mo,", "Mo;;Tu", "\"open", "Dec 32", "Sa[6]", "(Mo", "()"}) {
            QVERIFY2(parse(expression).error() == OpeningHours::SyntaxError, expression);
            QVERIFY(!parse(expression).interval(QDateTime::currentDateTime()).isValid());
        }
    }

    void holidaysFollowTheRegion()
    {
        const auto holidays = [](const QString &region, int year) {
            QStringList days;
            for (QDate date(year, 3, 1); date.month() < 9; date = date.addDays(1)) {
                if (parse("PH", region).interval(date.startOfDay(berlin())).state() == Interval::Open) {
                    days.push_back(date.toString("d.M."));
                }
            }
            return days.join(' ');
        };
        QCOMPARE(holidays("DE-HE", 2026), "3.4. 6.4. 1.5. 14.5. 25.5.");
        QCOMPARE(holidays("AT", 2027), "29.3. 1.5. 6.5. 17.5. 27.5. 15.8.");
        QCOMPARE(holidays("CH", 2038), "3.6. 1.8.");
        QCOMPARE(holidays("FR", 2049), "19.4. 1.5. 8.5. 27.5. 7.6. 14.7. 15.8.");
        QCOMPARE(holidays("US", 2026), "");
    }

    void clocksChange()
    {
        const auto utc = [](const char *text) { return QDateTime::fromString(text, Qt::ISODate); };
        const OpeningHours hours = parse("01:00-02:30");
        const Interval spring = hours.interval(utc("2026-03-29T00:30Z"));
        QCOMPARE(spring.end(), utc("2026-03-29T01:00Z"));
        QCOMPARE(spring.dstOffset(), 3600);

        // The clocks show 02:15 for the second time.
        const Interval autumn = hours.interval(utc("2026-10-25T01:15Z"));
        QCOMPARE(autumn.state(), Interval::Closed);
        QCOMPARE(autumn.begin(), utc("2026-10-25T00:30Z"));
    }

    void realValues()
    {
        SKIP_WITHOUT_TEST_DATA();
        QByteArrayList lines = TestSupport::readFile(TestSupport::testDataPath("opening-hours.tsv")).split('\n');
        lines.removeAll({});
        const QByteArrayList header = lines.takeFirst().split('\t');
        qsizetype agreeing = 0;
        for (const QByteArray &line : std::as_const(lines)) {
            const QByteArrayList fields = line.split('\t');
            const OpeningHours hours = parse(fields[0]);
            const auto agrees = [&](int week) {
                return openSpans(hours, QDate::fromString(header[week], Qt::ISODate)) == fields[week];
            };
            if (hours.error() == OpeningHours::NoError && agrees(1) && agrees(2)) {
                ++agreeing;
            } else {
                qInfo() << "differs:" << fields[0] << hours.error();
            }
        }
        qInfo() << agreeing << "of" << lines.size() << "agree";
        QVERIFY(agreeing > 0 && agreeing * 100 >= lines.size() * 99);
    }
};

QTEST_GUILESS_MAIN(OpeningHoursTest)
#include "openinghourstest.moc"
