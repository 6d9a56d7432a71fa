/*
 * Checks what users see of opening hours: the bars of a week, which must fill each day without
 * gaps, and the text for the state at a given time. Expressions are evaluated on Berlin's clocks,
 * while the times put in are in UTC.
 */
#include <nimbor/support/quendal/qml/display.h>
#include <nimbor/support/quendal/qml/intervalmodel.h>

#include <QAbstractItemModelTester>
#include <QTest>

using namespace Quendal;

namespace {

OpeningHours parse(const QByteArray &expression)
{
    OpeningHours hours(expression);
    hours.setTimeZoneId("Europe/Berlin");
    return hours;
}

}

class IntervalModelTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Expected texts such as "Mon" and "24/12/2026" depend on the locale, so the machine's own
    // must not apply.
    void initTestCase() { QLocale::setDefault(QLocale("en_GB")); }

    void barsFillEveryDay()
    {
        IntervalModel model;
        // Created before the model is filled, so that it checks the signals of each change too.
        const QAbstractItemModelTester tester(&model);
        model.setOpeningHours(parse("Mo 10:00-18:00+; Tu 21:00+; Sa 22:00-04:00"));
        // The clocks go back on this week's Sunday.
        model.setBeginDate(IntervalModel::beginOfWeek(QDateTime(QDate(2026, 10, 22), QTime(12, 0), QTimeZone::utc()),
                                                      model.openingHours()));
        // Because that Sunday has 25 hours, this ends an hour before the next Monday, and there
        // must still be seven rows.
        model.setEndDate(model.beginDate().addSecs(7 * 24 * 3600));
        QCOMPARE(model.rowCount(), 7);
        QCOMPARE(model.index(0).data(IntervalModel::ShortDayNameRole).toString(), "Mon");

        const auto bars = [&model](int row) { return model.index(row).data(IntervalModel::IntervalsRole).toList(); };
        for (int row = 0; row < 7; ++row) {
            qint64 seconds = 0;
            for (const QVariant &value : bars(row)) {
                const auto bar = value.value<Interval>();
                // Sunday's bars last 90000 seconds, and an offset of -3600 brings them to the
                // 86400 of a plain day. The estimated end is used because an open-ended bar is
                // drawn beyond its stated end.
                seconds += bar.begin().secsTo(bar.estimatedEnd()) + bar.dstOffset();
            }
            QCOMPARE(seconds, 24 * 3600);
        }
        // Bar 0 is the closed time before 10:00, so bar 1 is the open one. Its "+" adds two
        // estimated hours after 18:00.
        const auto monday = bars(0).at(1).value<Interval>();
        QVERIFY(monday.state() == Interval::Open && monday.hasOpenEndTime());
        QCOMPARE(monday.end().time(), QTime(18, 0));
        QCOMPARE(monday.estimatedEnd().time(), QTime(20, 0));
    }

    void stateTexts()
    {
        // 10:00 UTC is 12:00 in Berlin in May.
        const QDateTime mondayNoon(QDate(2026, 5, 11), QTime(10, 0), QTimeZone::utc());
        const std::pair<const char *, const char *> cases[] = {
            {"24/7", "Open"},
            {"08:00-01:00", "Open until 01:00"},
            {"08:00-18:00+", "Open until 18:00 or later"},
            {"11:00+", "Probably open"},
            {"We 09:00-12:00", "Closed, opens Wed 09:00"},
            {"Dec 24", "Closed, opens 24/12/2026"},
            {"off \"moved\"", "Closed (moved)"},
            {"\"by appointment\"", "by appointment"},
            {"nonsense", ""},
        };
        for (const auto &[expression, text] : cases) {
            QCOMPARE(Display::stateAt(parse(expression), mondayNoon), text);
        }
    }
};

QTEST_GUILESS_MAIN(IntervalModelTest)
#include "intervalmodeltest.moc"
