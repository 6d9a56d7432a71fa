/*
 * Asks OpeningHoursCache whether places are closed throughout a time range or open at its current
 * time. A map, which may give region and time zone, and a range are set first; the questions then
 * name an element and an expression. The dates are chosen so that holidays, time zones and the
 * ends of the range decide the answer, and later tests change map and range to see when stored
 * answers are dropped.
 */
#include <nimbor/map/style/openinghourscache.h>

#include <QTest>

using namespace NimborIndoorMap;

class OpeningHoursCacheTest : public QObject
{
    Q_OBJECT

    const OSM::Node m_node{1, OSM::Coordinate(50.1, 8.6), {}};
    // Has to stay above m_begin, which is initialized with it.
    const QTimeZone m_zone{"Europe/Berlin"};
    /** A holiday in Germany, and a Thursday. */
    const QDateTime m_begin{QDate(2020, 5, 21), QTime(8, 0), m_zone};

    [[nodiscard]] MapData site(const QString &region) const
    {
        MapData data;
        data.setRegionCode(region);
        data.setTimeZone(m_zone);
        return data;
    }

private Q_SLOTS:
    void answers()
    {
        OpeningHoursCache cache;
        cache.setMapData(site("DE"));
        // The range runs from 08:00 to 12:00 and lies in the past, so the current time is held at
        // its last second, 11:59:59. That is why 11:00-12:00 counts as open then, while
        // 12:00-13:00 never opens within the range.
        cache.setTimeRange(m_begin, m_begin.addSecs(4 * 3600));
        const std::tuple<const char *, bool, bool> cases[] = {
            {"off", true, false},
            {"24/7", false, true},
            {"11:00-12:00", false, true},
            {"12:00-13:00", true, false},
            {"08:00-09:00 off \"cleaning\"", true, false},
            {"unknown", false, false},
            {"nonsense", false, false},
        };
        for (const auto &[expression, closed, openAtEnd] : cases) {
            QVERIFY2(cache.isEntirelyClosedInRange(&m_node, expression) == closed, expression);
            QVERIFY2(cache.isAtCurrentTime(&m_node, expression) == openAtEnd, expression);
        }
    }

    /** A map that the host gives no region or time zone goes by where each place lies. */
    void placesKeepTheirOwnHolidaysAndClock()
    {
        const OSM::Node munich{2, OSM::Coordinate(48.14, 11.58), {}};
        const OSM::Node cologne{3, OSM::Coordinate(50.94, 6.96), {}};
        const OSM::Node newYork{4, OSM::Coordinate(40.75, -73.99), {}};
        OpeningHoursCache cache;
        cache.setMapData(MapData());
        const QDateTime epiphany(QDate(2026, 1, 6), QTime(10, 0), m_zone);
        cache.setTimeRange(epiphany, epiphany.addSecs(3600));
        // Epiphany is a holiday in Bavaria but not in North Rhine-Westphalia. On this Tuesday at
        // 10:00 the same hours are therefore off in Munich and open in Cologne.
        QVERIFY(cache.isEntirelyClosedInRange(&munich, "Mo-Sa 09:00-18:00; PH off"));
        QVERIFY(!cache.isEntirelyClosedInRange(&cologne, "Mo-Sa 09:00-18:00; PH off"));
        // 08:00 in New York, 14:00 in Berlin.
        const QDateTime morning(QDate(2026, 6, 1), QTime(12, 0), QTimeZone::utc());
        cache.setTimeRange(morning, morning.addSecs(3600));
        // The hour ends at 09:00 in New York, just as the place opens, and the end is not part of
        // the range.
        QVERIFY(cache.isEntirelyClosedInRange(&newYork, "Mo-Fr 09:00-17:00"));
        QVERIFY(!cache.isEntirelyClosedInRange(&cologne, "Mo-Fr 09:00-17:00"));
    }

    void answersLastUntilTheMapOrTheRangeChanges()
    {
        OpeningHoursCache cache;
        MapData data = site("DE");
        // Open at all times except on holidays, so the answer depends only on which country's
        // holidays apply.
        const auto isClosed = [&] { return cache.isEntirelyClosedInRange(&m_node, "24/7; PH off"); };
        cache.setMapData(data);
        cache.setTimeRange(m_begin, m_begin.addSecs(60));
        QVERIFY(isClosed());

        // Another region in the same map, with the same range, does not drop the stored answer. A
        // longer range does, and the day is no holiday in the US.
        data.setRegionCode("US");
        cache.setMapData(data);
        cache.setTimeRange(m_begin, m_begin.addSecs(60));
        QVERIFY(isClosed());
        cache.setTimeRange(m_begin, m_begin.addSecs(120));
        QVERIFY(!isClosed());
        cache.setMapData(site("DE"));
        QVERIFY(isClosed());
    }

    void currentTimeStaysInTheRange()
    {
        OpeningHoursCache cache;
        cache.setTimeRange(m_begin, m_begin.addDays(-1));
        // An end before the beginning is replaced by one a year after it. The present lies beyond
        // that too, so the last second of that year is used.
        QCOMPARE(cache.currentDateTime(), m_begin.addYears(1).addSecs(-1));
        const QDateTime tomorrow = QDateTime::currentDateTime().addDays(1);
        cache.setTimeRange(tomorrow, {});
        // For a range still to come, the current time is its beginning, even without an end.
        QCOMPARE(cache.currentDateTime(), tomorrow);
    }
};

QTEST_GUILESS_MAIN(OpeningHoursCacheTest)
#include "openinghourscachetest.moc"
