/*
 * Checks the tree of platforms with their sections, and how the traveller's arrival and departure
 * platforms are found and marked in it. Wishes and map may be set in either order; the model
 * matches them later, from the event loop, and then reports the new rows. Tests therefore wait for
 * the signal or retry before they read the marks, which sit as tags on the label elements.
 */
#include <nimbor/map/content/platformmodel.h>
#include <support/mapfixtures.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace NimborIndoorMap;
using namespace TestSupport;

namespace {

/** Platforms 1 to 4, each with the sections A to D. */
MapData sampleStation()
{
    return mapFromDataSet(dataSetFromFile(sourcePath("examples/viewer/sample-station.osm")));
}

/** The names of the platforms and sections whose labels carry the mark. */
QString marked(const PlatformModel &model, const char *key, const QModelIndex &parent = {})
{
    // Goes down into each row before the next, so a platform is followed by its sections: 2ABD is
    // platform 2 with A, B and D. A row without children ends the descent.
    QString names;
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        const auto label = index.data(PlatformModel::ElementRole).value<OSM::Element>();
        if (label.tagValue(key) == "1") {
            names += label.tagValue("qv:platform", "qv:platform_section");
        }
        names += marked(model, key, index);
    }
    return names;
}

}

class PlatformModelTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void listsPlatformsWithSections()
    {
        PlatformModel model;
        const QAbstractItemModelTester tester(&model);
        model.setMapData(sampleStation());
        QCOMPARE(model.rowCount(), 4);
        // Rows count from 0, so this is platform 2, and row 3 below it is section D.
        const QModelIndex second = model.index(1, 0);
        QCOMPARE(second.data(PlatformModel::LinesRole).toStringList(), QStringList({"IC 51", "RE 7"}));
        QCOMPARE(model.index(3, 0, second).data().toString(), "D");
        QVERIFY(!model.index(3, 0, second).data(PlatformModel::LinesRole).isValid());

        model.setMapData({});
        QVERIFY(model.isEmpty());
    }

    void marksPlatformAndSections_data()
    {
        QTest::addColumn<QString>("marks");
        // The row name is the platform as a ticket may write it.
        QTest::newRow("3") << "3";
        QTest::newRow("3D") << "3D";
        QTest::newRow("2 A-B,D") << "2ABD";
        // There is no section F and C-A runs backwards, so neither range marks a section, but the
        // platform keeps its mark. With an unknown platform, as in the last row, nothing is
        // marked.
        QTest::newRow("2 A-F") << "2";
        QTest::newRow("2 C-A") << "2";
        QTest::newRow("12 A") << "";
    }

    void marksPlatformAndSections()
    {
        PlatformModel model;
        QSignalSpy matched(&model, &PlatformModel::platformIndexChanged);
        model.setArrivalPlatform("1 B", Platform::Rail);
        model.setDeparturePlatform("1", Platform::Rail);
        model.setMapData(sampleStation());
        // The wait is for an emission still to come, so it would time out if the model matched
        // within setMapData.
        QVERIFY(matched.wait());
        QCOMPARE(marked(model, "qv:arrival"), "1B");

        model.setArrivalPlatform(QTest::currentDataTag(), Platform::Rail);
        QVERIFY(matched.wait());
        QTEST(marked(model, "qv:arrival"), "marks");
        // Changing the arrival must leave the departure mark on platform 1, which both shared
        // before.
        QCOMPARE(marked(model, "qv:departure"), "1");
    }

    void matchesByIfoptOrElseByMode()
    {
        PlatformModel model;
        model.setMapData(mapFromXml(R"(
            <node id='1'><tag k='public_transport' v='stop_position'/><tag k='ref' v='1'/><tag k='ref:IFOPT' v='de:1'/></node>
            <way id='1'><nd ref='1'/><tag k='railway' v='tram'/></way>)"));
        // The name differs from the stop's ref, but the equal identifier is enough. The departure
        // has the right name and the wrong mode, since the stop is on a tram track.
        Platform wanted;
        wanted.setName("Central");
        wanted.setIfopt("de:1");
        model.setArrivalPlatform(wanted);
        model.setDeparturePlatform("1", Platform::Rail);
        QTRY_COMPARE(model.arrivalPlatformRow(), 0);
        // Read after the wait above, because -1 before the matching would prove nothing.
        QCOMPARE(model.departurePlatformRow(), -1);

        // A row that loses its mark has to be drawn anew too.
        QSignalSpy changes(&model, &PlatformModel::dataChanged);
        model.setArrivalPlatform({});
        QTRY_COMPARE(model.arrivalPlatformRow(), -1);
        QCOMPARE(changes.size(), 1);
    }
};

QTEST_GUILESS_MAIN(PlatformModelTest)
#include "platformmodeltest.moc"
