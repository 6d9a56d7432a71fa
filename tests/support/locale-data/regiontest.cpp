/*
 * Checks the lookup of a country and its subdivision from a latitude and longitude. The table
 * pairs coordinates with the expected codes, and findsRegion() runs once for each row. An empty
 * code stands for a place where nothing is found, and a further test compares the names of
 * subdivisions.
 */
#include <nimbor/support/locale-data/region.h>

#include <QTest>

class RegionTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void findsRegion_data()
    {
        // The column types must be exactly those fetched below, hence the f suffix on the numbers.
        QTest::addColumn<float>("latitude");
        QTest::addColumn<float>("longitude");
        QTest::addColumn<QString>("country");
        QTest::addColumn<QString>("subdivision");

        QTest::newRow("Frankfurt") << 50.1068f << 8.6628f << "DE"
                                   << "DE-HE";
        QTest::newRow("Berlin, a hole in Brandenburg") << 52.525f << 13.3695f << "DE"
                                                       << "DE-BE";
        QTest::newRow("Aachen, near two borders") << 50.7696f << 6.0869f << "DE"
                                                  << "DE-NW";
        QTest::newRow("Zurich") << 47.4545f << 8.559f << "CH"
                                << "CH-ZH";
        QTest::newRow("west") << 41.9786f << -87.9048f << "US"
                              << "US-IL";
        QTest::newRow("south") << -33.883f << 151.206f << "AU"
                               << "AU-NSW";
        QTest::newRow("airport built in the sea") << 34.434f << 135.232f << "JP"
                                                  << "JP-27";
        // Country and subdivision are looked up separately, so one can be found without the other.
        QTest::newRow("no subdivision code") << -80.f << 20.f << "AQ"
                                                    << "";
        QTest::newRow("open sea") << 30.f << -40.f << ""
                                  << "";
        // Coordinates beyond the valid range, and NaN in the next row, must give an empty result
        // just like open sea.
        QTest::newRow("off the map") << 339.f << 249.f << ""
                                     << "";
        QTest::newRow("not a number") << NAN << NAN << ""
                                      << "";
    }

    void findsRegion()
    {
        QFETCH(float, latitude);
        QFETCH(float, longitude);
        // QTEST compares with the named column of the current row.
        QTEST(LinvoCountry::fromLocation(latitude, longitude).alpha2(), "country");
        QTEST(LinvoCountrySubdivision::fromLocation(latitude, longitude).code(), "subdivision");
    }

    void namesSubdivisions()
    {
        QCOMPARE(LinvoCountrySubdivision::fromLocation(50.1068f, 8.6628f).name(), "Hessen");
        QCOMPARE(LinvoCountrySubdivision::fromLocation(34.434f, 135.232f).name(), "Osaka");
        // Where no subdivision is found, the name is empty too.
        QCOMPARE(LinvoCountrySubdivision::fromLocation(30.f, -40.f).name(), "");
    }
};

QTEST_GUILESS_MAIN(RegionTest)
#include "regiontest.moc"
