/*
 * Checks how gates on a map become rows sorted by number, and how the arrival and departure gates
 * are marked in them. A row holds an element for display, whose tags carry the number and the
 * marks, and the source element it replaces. Gates may be set before or after the map.
 */
#include <nimbor/map/content/gatemodel.h>
#include <support/mapfixtures.h>
#include <support/sketch.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace NimborIndoorMap;
using namespace TestSupport;

namespace {

/** No element has a name, so the data set lacks that key. */
MapData airport()
{
    // The first node holds two numbers around an empty part and gives two rows. The node without a
    // ref gives none, and neither does the way, which leaves three.
    return Sketch()
        .node({0, 0}, "aeroway=gate,ref=B10;;b2,level=1")
        .node({9, 0}, "aeroway=gate,ref=B1")
        .node({20, 0}, "aeroway=gate")
        .way({{0, 5}, {9, 5}}, "aeroway=gate,ref=C1")
        .mapData();
}

/** The value of that tag in each row's element, with "-" for none. */
QByteArrayList tagOfRows(const GateModel &model, const char *key)
{
    QByteArrayList values;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QByteArray value = model.index(row).data(GateModel::ElementRole).value<OSM::Element>().tagValue(key);
        values.append(value.isEmpty() ? "-" : value);
    }
    return values;
}

}

class GateModelTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void listsEachNumberInNaturalOrder()
    {
        GateModel model;
        const QAbstractItemModelTester tester(&model);
        model.setMapData(airport());
        // Numbers compare as numbers and case is ignored, so b2 stands between B1 and B10.
        QCOMPARE(tagOfRows(model, "name").join(' '), "B1 b2 B10");

        const QModelIndex last = model.index(2);
        const auto source = last.data(GateModel::HiddenElementRole).value<OSM::Element>();
        QCOMPARE(source.id(), 1);
        QCOMPARE(last.data(GateModel::ElementRole).value<OSM::Element>().url(), source.url());
        QCOMPARE(last.data(GateModel::LevelRole).toInt(), 10);
    }

    void marksTheTravellersGates()
    {
        GateModel model;
        model.setArrivalGate("b2");
        model.setDepartureGate("b2");
        model.setMapData(airport());
        QCOMPARE(model.arrivalGateRow(), 1);

        model.setArrivalGate("B10");
        // The rows are B1, b2 and B10. b2 was the arrival gate a moment ago and now reads 0, while
        // B1 has no such tag.
        QCOMPARE(tagOfRows(model, "qv:arrival").join(), "-01");
        QCOMPARE(tagOfRows(model, "qv:departure").join(), "-1-");

        // A row that loses its mark has to be drawn anew too.
        model.setDepartureGate({});
        QSignalSpy changes(&model, &GateModel::dataChanged);
        // The match is exact: b10 is not B10, so row 2 loses its mark and no row gains one, which
        // makes a single change.
        model.setArrivalGate("b10");
        QCOMPARE(model.arrivalGateRow(), -1);
        QCOMPARE(changes.size(), 1);
    }

    void findsZurichsGates()
    {
        SKIP_WITHOUT_TEST_DATA();
        GateModel model;
        model.setMapData(mapFromSite("zurich-airport"));
        QCOMPARE(model.rowCount(), 104);
    }
};

QTEST_GUILESS_MAIN(GateModelTest)
#include "gatemodeltest.moc"
