/*
 * Checks the evaluation of opening hours against small tables of exact results and against two
 * files of real values with the open spans of whole weeks. The small tables cover syntax,
 * holidays, time zones and clock changes. The first file is compared as text, span by span; the
 * second is sampled at chosen minutes, and its mismatches are sorted into kinds, so that those put
 * down to the reference evaluator do not count. Tests on the files are skipped without the test
 * data and allow a small share of differences.
 */
#include <support/testfiles.h>

#include <nimbor/support/quendal/openinghours.h>

#include <QTest>

#include <algorithm>
#include <array>
#include <numeric>

using namespace Quendal;

namespace {

const QTimeZone &berlin()
{
    static const QTimeZone zone("Europe/Berlin");
    return zone;
}

OpeningHours parse(const QByteArray &expression, const QString &region = "DE")
{
    // The region matters even for rows without a place: "PH" needs one to find its holidays.
    OpeningHours hours(expression);
    hours.setRegion(region);
    hours.setTimeZone(berlin());
    return hours;
}

QString describe(const Interval &interval)
{
    // Indexed by the state's number, so the order must match the enum of Interval.
    const char *const states[] = {"invalid", "open", "closed", "unknown"};
    const QString format = "yyyy-MM-dd hh:mm";
    // A missing bound is an invalid date-time, which prints as nothing: hours without begin or end
    // read "open ..". Trimming removes the space left when there is no comment.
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
    // Here begin is the minute at which the current interval starts, held at 0 for the first,
    // which may have started before the week. For Monday 08:00-12:00,13:00-17:00 the loop writes
    // ",480", "-720", ",780" and "-1020", and the result is "480-720,780-1020".
    for (Interval interval = hours.interval(start); interval.isValid() && begin < Week;
         interval = hours.nextInterval(interval)) {
        const bool isOpen = interval.state() == Interval::Open;
        // Only changes are written, so open intervals that follow each other merge into one span.
        // Unknown counts as not open.
        if (isOpen != wasOpen) {
            spans += (isOpen ? "," : "-") + QByteArray::number(begin);
        }
        wasOpen = isOpen;
        // These are elapsed minutes, not those on the clock. Without an end secsTo() gives 0, so
        // only an invalid next interval then stops the loop.
        begin = start.secsTo(interval.end()) / 60;
    }
    // A span still open at the end is closed at minute 10080. Dropping the first character removes
    // the leading comma, and a week without open hours stays empty.
    return (wasOpen ? spans + '-' + QByteArray::number(Week) : spans).mid(1);
}

/** Spans of minutes since Monday 00:00, as the tables of real values write them. */
std::vector<std::pair<int, int>> readSpans(const QByteArray &field)
{
    std::vector<std::pair<int, int>> spans;
    for (const QByteArray &span : field.split(',')) {
        // An empty field splits into one empty piece, which has no dash and so adds no span.
        if (const qsizetype dash = span.indexOf('-'); dash > 0) {
            spans.emplace_back(span.first(dash).toInt(), span.sliced(dash + 1).toInt());
        }
    }
    return spans;
}

/** Whether @p zone keeps the clocks of one of the zones that Qt knows in @p country on @p days. */
bool keepsTheClocksOf(const QTimeZone &zone, const QByteArray &country, const QList<QDate> &days)
{
    const auto ids = QTimeZone::availableTimeZoneIds(QLocale::codeToTerritory(QString::fromLatin1(country)));
    // One zone has to match on all the days. Offsets are compared rather than names, since
    // different zones can keep the same clocks.
    return std::ranges::any_of(ids, [&](const QByteArray &id) {
        const QTimeZone other(id);
        return std::ranges::all_of(days, [&](QDate day) {
            const QDateTime noon(day, QTime(12, 0), QTimeZone::utc());
            return zone.offsetFromUtc(noon) == other.offsetFromUtc(noon);
        });
    });
}

/**
 * The reference evaluator takes the day before a Monday to be the one 24 hours earlier. After a Sunday of 23 hours
 * that is Saturday, so in the first hour of such a Monday it shows what Saturday's hours, not Sunday's, carry over.
 */
bool isTheReferenceSlip(const QDateTime &time)
{
    const QDateTime midnight = time.date().startOfDay(time.timeZone());
    // addDays() keeps the clock time, so the distance between the two midnights is Sunday's real
    // length, 82800 seconds when the clocks go forward. In Berlin 2026-03-30 00:30 is such a time,
    // but 01:00 is not, being 3600 seconds after midnight.
    return time.date().dayOfWeek() == Qt::Monday && midnight.addDays(-1).secsTo(midnight) < 24 * 3600
           && midnight.secsTo(time) < 3600;
}

bool isHoliday(const QString &region, const QDateTime &time)
{
    // "PH" alone is open on public holidays and closed otherwise, so its state answers the
    // question.
    OpeningHours holidays("PH");
    holidays.setRegion(region);
    holidays.setTimeZone(time.timeZone());
    return holidays.interval(time).state() == Interval::Open;
}

/**
 * Days that the reference evaluator takes for public holidays of a country, while the source of the holiday table gives
 * them another type, which does not count.
 */
constexpr auto holidaysOfAnotherType = std::to_array<std::pair<const char *, const char *>>({
    {"NL", "2026-04-03"}, // Good Friday, a school holiday there.
});

/**
 * Where the difference is only whether the day is a public holiday: the hours give @p expected in a region whose
 * holidays differ from those of the place on that day. Only the days listed above are the sources' disagreement; any
 * other is a fault of the holiday table.
 */
QByteArray holidayDifference(const QByteArray &expression, const QByteArrayList &place, const QDateTime &time,
                             bool expected)
{
    OpeningHours holidays("PH");
    // A place holds the expression, the region code, the latitude and the longitude, in this
    // order. No region is set here, so the position decides.
    holidays.setLocation(place[2].toFloat(), place[3].toFloat());
    const bool isHolidayHere = holidays.interval(time).state() == Interval::Open;
    QString other;
    // Looks for any country where the day is a holiday, and stops at the first. It is not needed
    // if the day is one here, as the hours are then tried without this place's holidays.
    for (int territory = 1; territory <= QLocale::LastTerritory && !isHolidayHere && other.isEmpty(); ++territory) {
        if (const QString code = QLocale::territoryToCode(QLocale::Territory(territory)); isHoliday(code, time)) {
            other = code;
        }
    }
    OpeningHours elsewhere(expression);
    elsewhere.setRegion(other);
    elsewhere.setTimeZone(time.timeZone());
    // Turning the holiday on or off must be possible and must give the expected state. Otherwise
    // the holiday does not explain the difference, and the caller reports it as an ordinary one.
    // With "Mo-Fr 08:00-18:00; PH off" on a Friday at noon that is expected to be closed, a
    // country with a holiday on that day gives the expected answer.
    if ((!isHolidayHere && other.isEmpty()) || (elsewhere.interval(time).state() == Interval::Open) != expected) {
        return {};
    }
    const QByteArray country = place[1].first(2);
    const QByteArray day = time.date().toString(Qt::ISODate).toLatin1();
    if (isHolidayHere) {
        return "a public holiday here only: " + country + ' ' + day;
    }
    const bool isOfAnotherType = std::ranges::any_of(
        holidaysOfAnotherType, [&](const auto &holiday) { return country == holiday.first && day == holiday.second; });
    // The wording counts: realValuesAtTheirPlaces() forgives the kinds that contain "reference",
    // so the second text must not contain it.
    return (isOfAnotherType ? "a holiday of another type for the reference: " : "a public holiday missing here: ")
           + country + ' ' + day;
}

/**
 * Empty where the hours agree with the spans of each week at every span's edges, a minute within and without them,
 * and every six hours; else what kind of difference it is. The weeks run on the clocks of the place.
 */
QByteArray disagreement(const OpeningHours &hours, const QByteArrayList &place, const QByteArrayList &mondays,
                        const QByteArrayList &weeks)
{
    constexpr int Week = 7 * 24 * 60;
    constexpr int Step = 6 * 60;
    if (hours.error() != OpeningHours::NoError) {
        qInfo() << "not understood:" << place;
        return "not understood";
    }
    QList<QDate> days;
    for (const QByteArray &monday : mondays) {
        days.push_back(QDate::fromString(QString::fromLatin1(monday), Qt::ISODate));
    }
    const QTimeZone zone = hours.timeZone();
    // Checked before the spans, since a wrong zone would shift the times and show up as misleading
    // differences in the hours.
    if (!keepsTheClocksOf(zone, place[1].first(2), days)) {
        qInfo() << "in the time zone" << zone.id() << "of another country:" << place;
        return "time zone";
    }
    QByteArray kind;
    for (qsizetype week = 0; week < weeks.size(); ++week) {
        const auto spans = readSpans(weeks[week]);
        std::vector<int> minutes;
        // These 28 times find hours that are open far from any expected span, and they are all
        // that is checked in a week without spans.
        for (int minute = 0; minute < Week; minute += Step) {
            minutes.push_back(minute);
        }
        for (const auto &[begin, end] : spans) {
            // The end of a span is exclusive. For 480-720 the minutes 479 and 720 should be
            // closed, unless another span covers them, and 480 and 719 open.
            minutes.insert(minutes.end(), {begin - 1, begin, end - 1, end});
        }
        for (const int minute : minutes) {
            // A span from 0 asks for minute -1, and one up to 10080 for the first minute of the
            // next week, which this week's spans do not describe.
            if (minute < 0 || minute >= Week) {
                continue;
            }
            const bool expected = std::ranges::any_of(
                spans, [minute](auto span) { return span.first <= minute && minute < span.second; });
            // The minutes are read as clock time, not as time elapsed since Monday: 1950 is
            // Tuesday 08:30 even if the clocks change in that week.
            const QDateTime time(days[week].addDays(minute / (24 * 60)), QTime(0, 0).addSecs(minute % (24 * 60) * 60),
                                 zone);
            if ((hours.interval(time).state() == Interval::Open) == expected) {
                continue;
            }
            if (isTheReferenceSlip(time)) {
                // Remembered but not returned yet, so that a different mismatch later in the row
                // still takes precedence.
                kind = "the reference's slip after a clock change";
                continue;
            }
            if (const QByteArray difference = holidayDifference(place[0], place, time, expected);
                !difference.isEmpty()) {
                return difference;
            }
            qInfo() << "differs at" << time.toString(Qt::ISODate) << "where it is" << (expected ? "open:" : "closed:")
                    << place;
            // Named after the result first: the hours were not open where the table says open, or
            // the reverse.
            return expected ? "closed where open" : "open where closed";
        }
    }
    return kind;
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
        // The expression is both the row's name and the input that intervals() parses, so a name
        // cannot be reworded freely.
        const auto row = [](const char *expression, const char *time, const char *expected) {
            QTest::newRow(expression) << time << expected;
        };
        // 2026-05-11 is a Monday, and the Thursday after it a holiday.
        row("24/7", "2026-05-11T12:00", "open ..");
        row("closed \"moved\"", "2026-05-11T12:00", "closed .. moved");
        row("\"by appointment\"", "2026-05-11T12:00", "unknown .. by appointment");
        // Noon is already closed, because the end of an interval is exclusive.
        row("(Mo-Fr 8:00-12:00, 13:00-18:00)", "2026-05-11T12:00", "closed 2026-05-11 12:00..2026-05-11 13:00");
        // At 01:00 on Tuesday the span that began on Monday evening is still running.
        row("Sa-Mo 22:00-02:00", "2026-05-12T01:00", "open 2026-05-11 22:00..2026-05-12 02:00");
        // The later rule for Tuesday also cuts off what Monday's hours carry past midnight.
        row("Mo 22:00-02:00; Tu off", "2026-05-11T23:00", "open 2026-05-11 22:00..2026-05-12 00:00");
        // After ";" a rule replaces the earlier hours of its days, so Monday has only 11:00-14:00.
        // In the next row "," adds to them, and 08:00-12:00 and 11:00-14:00 join into 08:00-14:00.
        row("Mo-Fr 08:00-12:00; Mo 11:00-14:00", "2026-05-11T11:30", "open 2026-05-11 11:00..2026-05-11 14:00");
        row("Mo-Fr 08:00-12:00, Mo 11:00-14:00", "2026-05-11T11:30", "open 2026-05-11 08:00..2026-05-11 14:00");
        row("08:00-18:00; Mo 12:00-13:00 off", "2026-05-11T09:00", "open 2026-05-11 08:00..2026-05-11 12:00");
        // The part after "||" applies only where the first part is not open, here from 18:00 to
        // 08:00.
        row("08:00-18:00 || \"ring\"", "2026-05-11T19:00", "unknown 2026-05-11 18:00..2026-05-12 08:00 ring");
        // An open end without a closing time is unknown from the start, and here lasts five hours.
        row("Mo 21:00+", "2026-05-11T22:00", "unknown 2026-05-11 21:00..2026-05-12 02:00");
        // Whole days in a row form one interval, which ends before the holiday on Thursday the
        // 14th.
        row("Mo-Fr; PH off", "2026-05-12T12:00", "open 2026-05-11 00:00..2026-05-14 00:00");
        row("PH -1 day", "2026-05-13T12:00", "open 2026-05-13 00:00..2026-05-14 00:00");
        // Only holidays that fall on a Saturday count: 3 October and 26 December in 2026.
        row("PH Sa", "2026-10-10T12:00", "closed 2026-10-04 00:00..2026-12-26 00:00");
        // School holidays are accepted but match no day, so the hours are closed without bounds.
        row("SH", "2026-08-11T12:00", "closed ..");
        row("Sa[1,-1]", "2026-05-11T12:00", "closed 2026-05-03 00:00..2026-05-30 00:00");
        // The first Sunday is counted in each month on its own: 1 November, then 6 December.
        row("Nov-Dec Su[1]", "2026-11-10T12:00", "closed 2026-11-02 00:00..2026-12-06 00:00");
        // A day beyond the month's end is cut to its last day, so the range covers all of February
        // and ends as March begins.
        row("Nov 16-Feb 30", "2027-01-01T12:00", "open 2026-11-16 00:00..2027-03-01 00:00");
        row("Dec 24-26,31", "2026-12-28T12:00", "closed 2026-12-27 00:00..2026-12-31 00:00");
        // The closed time runs from one leap day to the next.
        row("Feb 29", "2026-05-11T12:00", "closed 2024-03-01 00:00..2028-02-29 00:00");
        // The shift applies to the end only: the last Sunday in October is the 25th, so the 24th
        // is the last open day.
        row("Mar Su[-1]-Oct Su[-1] -1 day", "2026-05-11T12:00", "open 2026-03-29 00:00..2026-10-25 00:00");
        // The year belongs to the start, and the range runs into January 2026 once. After it
        // nothing opens again.
        row("2025 Dec 20-Jan 06", "2026-05-11T12:00", "closed 2026-01-07 00:00..");
        row("2070-2071", "2026-05-11T12:00", "closed ..2070-01-01 00:00");
        // A year too far ahead gives an invalid interval rather than a guess.
        row("Mo-Su", "2300-05-11T12:00", "invalid ..");
    }

    void intervals()
    {
        QFETCH(QString, time);
        const QDateTime clock = QDateTime::fromString(time, Qt::ISODate);
        const OpeningHours hours = parse(QTest::currentDataTag());
        QCOMPARE(hours.error(), OpeningHours::NoError);
        // The time is taken as Berlin's clock and passed in UTC, so the interval must be found and
        // described in the zone of the hours, not in that of the argument.
        QTEST(describe(hours.interval(QDateTime(clock.date(), clock.time(), berlin()).toUTC())), "expected");
    }

    void whatIsNotUnderstoodIsAnError()
    {
        // Blank input is told apart from input that is wrong.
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
            // From March to August, which takes in Easter and the holidays that depend on it.
            for (QDate date(year, 3, 1); date.month() < 9; date = date.addDays(1)) {
                if (parse("PH", region).interval(date.startOfDay(berlin())).state() == Interval::Open) {
                    days.push_back(date.toString("d.M."));
                }
            }
            return days.join(' ');
        };
        QCOMPARE(holidays("DE-HE", 2026), "3.4. 6.4. 1.5. 14.5. 25.5. 4.6.");
        // The case of the region code must not matter.
        QCOMPARE(holidays("de-by", 2026), "3.4. 6.4. 1.5. 14.5. 25.5. 4.6.");
        QCOMPARE(holidays("DE-BE", 2026), "8.3. 3.4. 6.4. 1.5. 14.5. 25.5.");
        QCOMPARE(holidays("AT", 2027), "29.3. 1.5. 6.5. 17.5. 27.5. 15.8.");
        // Beyond the table's years, those on fixed dates and around Easter go on.
        QCOMPARE(holidays("FR", 2049), "19.4. 1.5. 8.5. 27.5. 7.6. 14.7. 15.8.");
        // Orthodox Easter, and a subdivision without holidays of its own that lies in one with them.
        QCOMPARE(holidays("GR", 2026), "25.3. 10.4. 12.4. 13.4. 1.5. 31.5. 1.6. 15.8.");
        QCOMPARE(holidays("GB-CMD", 2026), holidays("GB-ENG", 2026));
        QCOMPARE(holidays("XX", 2026), "");
        QCOMPARE(holidays("", 2026), "");
    }

    /** Only the position is given, and it alone chooses the holidays. */
    void holidaysFollowThePlace_data()
    {
        QTest::addColumn<QPointF>("place");
        QTest::addColumn<QString>("region");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<bool>("isHoliday");
        // The x of each point is the latitude and the y the longitude, the order in which
        // setLocation() gets them.
        const QPointF munich(48.14, 11.58), cologne(50.94, 6.96), leipzig(51.34, 12.37), zurich(47.37, 8.54),
            chur(46.85, 9.53), valletta(35.90, 14.51), london(51.51, -0.12), glasgow(55.86, -4.25);
        const QDate epiphany(2026, 1, 6), reformationDay(2025, 10, 31), goodFriday(2026, 4, 3),
            easterMonday(2026, 4, 6);
        QTest::newRow("Epiphany in Bavaria") << munich << "" << epiphany << true;
        QTest::newRow("Epiphany in North Rhine-Westphalia") << cologne << "" << epiphany << false;
        QTest::newRow("Reformation Day in Saxony") << leipzig << "" << reformationDay << true;
        QTest::newRow("Reformation Day in Bavaria") << munich << "" << reformationDay << false;
        QTest::newRow("Good Friday in Zurich") << zurich << "" << goodFriday << true;
        QTest::newRow("Good Friday in the Grisons") << chur << "" << goodFriday << false;
        QTest::newRow("Freedom Day in Malta") << valletta << "" << QDate(2026, 3, 31) << true;
        QTest::newRow("the day before it") << valletta << "" << QDate(2026, 3, 30) << false;
        QTest::newRow("Easter Monday in England") << london << "" << easterMonday << true;
        QTest::newRow("Easter Monday in Scotland") << glasgow << "" << easterMonday << false;
        QTest::newRow("a country is refined") << munich << "DE" << epiphany << true;
        QTest::newRow("a subdivision that is set wins") << munich << "DE-NW" << epiphany << false;
        // 8 December is a holiday in Austria but not in Bavaria, so the position must not override
        // the region.
        QTest::newRow("so does another country") << munich << "AT" << QDate(2026, 12, 8) << true;
    }

    void holidaysFollowThePlace()
    {
        QFETCH(QPointF, place);
        QFETCH(QString, region);
        QFETCH(QDate, date);
        OpeningHours hours("PH");
        hours.setLocation(float(place.x()), float(place.y()));
        hours.setRegion(region);
        // Noon on the place's own clocks, so that the date is the intended one there.
        QTEST(hours.interval(QDateTime(date, QTime(12, 0), hours.timeZone())).state() == Interval::Open, "isHoliday");
    }

    /** The machine's own clock must not matter: CTest runs these in two time zones. */
    void clockOfThePlace_data()
    {
        QTest::addColumn<QPointF>("place");
        QTest::addColumn<QString>("hostZone");
        QTest::addColumn<QString>("zone");
        QTest::addColumn<QString>("utc");
        QTest::addColumn<bool>("isOpen");
        const auto row = [](const char *name, QPointF place, const char *hostZone, const char *zone, const char *utc,
                            bool isOpen) {
            QTest::newRow(name) << place << QString(hostZone) << QString(zone) << QString(utc) << isOpen;
        };
        const QPointF newYork(40.75, -73.99), tokyo(35.68, 139.77), berlin(52.52, 13.37), losAngeles(34.05, -118.24);
        // New York is four hours behind UTC in June, so 13:30Z is 09:30 there.
        row("New York, 9:30", newYork, "", "America/New_York", "2026-06-01T13:30Z", true);
        row("New York, 8:30", newYork, "", "America/New_York", "2026-06-01T12:30Z", false);
        row("Los Angeles, 9:30", losAngeles, "", "America/Los_Angeles", "2026-06-01T16:30Z", true);
        row("Tokyo, 9:30", tokyo, "", "Asia/Tokyo", "2026-06-01T00:30Z", true);
        row("Berlin, 18:30", berlin, "", "Europe/Berlin", "2026-06-01T16:30Z", false);
        // At this moment it is 12:30 in New York, which would be open. Being closed shows that
        // 18:30 in Berlin was used.
        row("the host's zone wins", newYork, "Europe/Berlin", "Europe/Berlin", "2026-06-01T16:30Z", false);
        // A point in the Atlantic, where the given zone is the one to use.
        row("where nothing is known", QPointF(0, -30), "Asia/Tokyo", "Asia/Tokyo", "2026-06-01T00:30Z", true);
    }

    void clockOfThePlace()
    {
        QFETCH(QPointF, place);
        QFETCH(QString, hostZone);
        QFETCH(QString, utc);
        OpeningHours hours("Mo-Fr 09:00-17:00");
        hours.setLocation(float(place.x()), float(place.y()));
        hours.setTimeZoneId(hostZone);
        QTEST(hours.timeZoneId(), "zone");
        QTEST(hours.interval(QDateTime::fromString(utc, Qt::ISODate)).state() == Interval::Open, "isOpen");
    }

    void clocksChange()
    {
        const auto utc = [](const char *text) { return QDateTime::fromString(text, Qt::ISODate); };
        const OpeningHours hours = parse("01:00-02:30");
        const Interval spring = hours.interval(utc("2026-03-29T00:30Z"));
        // The clocks jump from 02:00 to 03:00 at 01:00Z, so 02:30 does not exist and the hours end
        // at the jump. The offset holds the 3600 seconds that were skipped.
        QCOMPARE(spring.end(), utc("2026-03-29T01:00Z"));
        QCOMPARE(spring.dstOffset(), 3600);

        // The clocks show 02:15 for the second time.
        const Interval autumn = hours.interval(utc("2026-10-25T01:15Z"));
        QCOMPARE(autumn.state(), Interval::Closed);
        // The hours ended when the clocks first showed 02:30, at 00:30Z, and do not open again in
        // the repeated hour.
        QCOMPARE(autumn.begin(), utc("2026-10-25T00:30Z"));
    }

    void realValues()
    {
        SKIP_WITHOUT_TEST_DATA();
        QByteArrayList lines = TestSupport::readFile(TestSupport::testDataPath("opening-hours.tsv")).split('\n');
        // A newline at the end leaves an empty line, which has no fields to index.
        lines.removeAll({});
        // Columns 1 and 2 are headed by the Mondays of their weeks, which the lambda below reads
        // as dates.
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
        // One value in a hundred may differ. Without the first condition a table with no rows
        // would pass, as 0 >= 0 holds.
        QVERIFY(agreeing > 0 && agreeing * 100 >= lines.size() * 99);
    }

    /** Real values at real places, known only by their position. */
    void realValuesAtTheirPlaces()
    {
        SKIP_WITHOUT_TEST_DATA();
        QByteArrayList lines =
            TestSupport::readFile(TestSupport::testDataPath("opening-hours-regions.tsv")).split('\n');
        lines.removeAll({});
        const QByteArrayList header = lines.takeFirst().split('\t');
        // The columns before it hold the expression and its place; each one after it is a week,
        // headed by its Monday.
        constexpr int FirstWeek = 4;
        QMap<QByteArray, int> disagreements;
        for (const QByteArray &line : std::as_const(lines)) {
            const QByteArrayList fields = line.split('\t');
            OpeningHours hours(fields[0]);
            // The region in the table is not passed on, so holidays and time zone must both follow
            // from the position.
            hours.setLocation(fields[2].toFloat(), fields[3].toFloat());
            const QByteArray kind =
                disagreement(hours, fields.first(4), header.sliced(FirstWeek), fields.sliced(FirstWeek));
            if (!kind.isEmpty()) {
                ++disagreements[kind];
            }
        }
        // Each row adds to at most one kind, so the sum is the number of rows that differ.
        const qsizetype differing = std::accumulate(disagreements.cbegin(), disagreements.cend(), 0);
        qInfo() << lines.size() - differing << "of" << lines.size()
                << "agree at every time; the others:" << disagreements;
        // Rows that differ only where the reference slips, or on a day that it alone takes for a public holiday, agree
        // in the evaluation.
        qsizetype different = 0;
        for (const auto &[kind, count] : disagreements.asKeyValueRange()) {
            different += kind.contains("reference") ? 0 : count;
        }
        // Five rows in a thousand may differ for reasons that are not put down to the reference.
        QVERIFY(!lines.isEmpty() && (lines.size() - different) * 1000 >= lines.size() * 995);
    }
};

QTEST_GUILESS_MAIN(OpeningHoursTest)
#include "openinghourstest.moc"
