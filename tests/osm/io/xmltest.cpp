/*
 * Checks the XML reader and writer for map data against literal text. Documents go in through
 * XmlParser or the fixture dataSetFromXml(), and describe() turns the resulting DataSet into one
 * short string per element, so that a test compares lists of strings. toXml() covers the way out,
 * and the last test sends a data set out and back in. The tests share no state, since each builds
 * its own DataSet.
 */
#include <nimbor/osm/io/xmlparser.h>
#include <nimbor/osm/io/xmlwriter.h>
#include <support/osmfixtures.h>

#include <QBuffer>
#include <QTest>

using namespace OSM;
using namespace TestSupport;

namespace {

// Gives a null array when the writer reports failure, so a failed write shows up as a mismatch in
// the comparing test.
QByteArray toXml(const DataSet &dataSet)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    return XmlWriter().write(dataSet, &buffer) ? buffer.data() : QByteArray();
}

}

class XmlTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Latitudes are stored as unsigned steps of 1e-7 degrees counted from the south pole: 48.12
    // becomes (48.12 + 90) * 10,000,000 = 1,381,200,000. The row's name doubles as the attribute
    // text.
    void readsDegreesExactly_data()
    {
        QTest::addColumn<uint>("latitude");
        QTest::newRow("48.12") << 1'381'200'000u;
        QTest::newRow("48") << 1'380'000'000u;
        QTest::newRow("-33.87") << 561'300'000u;
        // The sign has to survive an integer part of zero: -0.5 is 89.5 degrees from the pole, not
        // 90.5.
        QTest::newRow("-0.5") << 895'000'000u;
        // Digits beyond the seventh are cut off, not rounded: 1.9999 steps count as 1.
        QTest::newRow("0.00000019999") << 900'000'001u;
        // Text that is no number reads as 0 degrees, while a number out of range gives the invalid
        // value.
        QTest::newRow("north") << 900'000'000u;
        QTest::newRow("90.0000001") << Coordinate::InvalidField;
        // The integer part is the smallest 64-bit integer, which has no positive counterpart and
        // would overflow if it were negated or scaled unchecked.
        QTest::newRow("-9223372036854775808.5") << Coordinate::InvalidField;
    }

    void readsDegreesExactly()
    {
        const DataSet dataSet = dataSetFromXml("<node lon='1' lat='" + QByteArray(QTest::currentDataTag()) + "'/>");
        QTEST(dataSet.nodes[0].coordinate.latitude, "latitude");
    }

    // The error column holds a part of the expected message; an empty one means that reading must
    // succeed. Elements read before an error stay in the data set.
    void reads_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<QStringList>("elements");
        QTest::addColumn<QString>("error");
        const QStringList firstNode{"n1 0,0 []"};

        QTest::newRow("last value of a key") << "<osm><node id='1'><tag k='a' v='1'/><tag k='a' v='2'/></node></osm>"
                                             << QStringList{"n1 0,0 [a=2]"} << "";
        // The way is found although unknown elements surround it, but the nd inside the unknown z
        // is not taken for one of its own, so only 9 remains.
        QTest::newRow("foreign elements")
            << "<osm><x><y><way id='1'><z><nd ref='8'/></z><nd ref='9'/></way></y></x></osm>" << QStringList{"w1 9 []"}
            << "";
        // An id that is no number reads as 0, and a member of unknown type is kept as a relation.
        QTest::newRow("unknown member type")
            << "<osm><relation id='x'><member type='area' ref='4'/></relation></osm>" << QStringList{"r0 r4@ []"} << "";
        // None of the markup ahead of the root may be mistaken for it, not even the <html> inside
        // the comment and the processing instruction.
        QTest::newRow("before the root") << "<?xml version='1.0'?>\n<!DOCTYPE osm [<!ENTITY a 'b'>]>\n<!-- <html> "
                                            "-->\n<?x <html>?>\n<osm><node id='1'/></osm>"
                                         << firstNode << "";
        QTest::newRow("no elements") << "<osm version='0.6'/>" << QStringList() << "";
        QTest::newRow("foreign root") << "<x><node id='1'/></x>" << QStringList()
                                      << "Line 1, column 1: not an OSM document: its root element is <x>";
        // The name begins with "osm", so the root has to be compared as a whole.
        QTest::newRow("change set") << "<osmChange><create><node id='1'/></create></osmChange>" << QStringList()
                                    << "not an OSM document: its root element is <osmChange>";
        // A remark ends the reading: node 1 before it is kept, node 2 after it is not read.
        QTest::newRow("remark") << "<osm><node id='1'/><remark>timed out</remark><node id='2'/></osm>" << firstNode
                                << "timed out";
        QTest::newRow("empty remark") << "<osm><node id='1'/><remark/><node id='2'/></osm>" << firstNode << "remark";
        // The way is still open when the input ends and is dropped, while the finished node stays.
        QTest::newRow("cut inside a way")
            << "<osm><node id='1'/><way id='1'><nd ref='1'/>" << firstNode << "Premature end";
        QTest::newRow("nothing") << "" << QStringList() << "The input is empty.";
    }

    void reads()
    {
        QFETCH(QString, document);
        QFETCH(QString, error);
        DataSet dataSet;
        XmlParser parser(&dataSet);
        parser.read(document.toUtf8());
        QTEST(describe(dataSet), "elements");
        // Every message contains the empty string, so the check below proves nothing for rows
        // without an error; this one does.
        QCOMPARE(parser.hasError(), !error.isEmpty());
        QVERIFY2(parser.errorString().contains(error), qPrintable(parser.errorString()));
    }

    // A box comes from a bBox tag, in the order west, south, east, north, or from a bounds
    // element. The tag is consumed, even where it has too few numbers, so no tags are left in the
    // descriptions.
    void readsBoxes()
    {
        const DataSet dataSet = dataSetFromXml(R"(
            <way id='1'><tag k='bBox' v='13.1,52.4,13.2,52.5'/></way>
            <way id='2'><tag k='bBox' v='13.1,52.4,13.2'/></way>
            <relation id='1'><bounds minlat='52.4' minlon='13.1' maxlat='52.5' maxlon='13.2'/></relation>)");
        QCOMPARE(describe(dataSet), QStringList({"w1  []", "w2  []", "r1  []"}));
        QCOMPARE(dataSet.ways[0].bbox, BoundingBox({52.4, 13.1}, {52.5, 13.2}));
        QVERIFY(!dataSet.ways[1].bbox.isValid());
        QCOMPARE(dataSet.relations[0].bbox, dataSet.ways[0].bbox);
    }

    void writesTheUsualForm()
    {
        QCOMPARE(
            toXml(dataSetFromXml("<node id='1' lat='-0.5' lon='0'/><way id='2'><nd ref='1'/><tag k='a' v='b'/></way>")),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<!--\n    SPDX-FileCopyrightText: OpenStreetMap contributors\n    SPDX-License-Identifier: ODbL-1.0\n-->\n"
            "<osm version=\"0.6\" generator=\"Nimbor\">\n"
            "\t<bounds minlat=\"-0.5000000000\" minlon=\"0.0000000000\" maxlat=\"-0.5000000000\" "
            "maxlon=\"0.0000000000\"/>\n"
            "\t<node id=\"1\" lat=\"-0.5000000000\" lon=\"0.0000000000\"/>\n"
            "\t<way id=\"2\">\n\t\t<nd ref=\"1\"/>\n\t\t<tag k=\"a\" v=\"b\"/>\n\t</way>\n"
            "</osm>\n");

        // Without any node there is nothing to span, so no bounds are written. Looking for the way
        // as well keeps an empty result from passing.
        const QByteArray withoutPositions = toXml(dataSetFromXml("<way id='1'/>"));
        QVERIFY(withoutPositions.contains("<way") && !withoutPositions.contains("bounds"));
    }

    /** A node that is no place on earth is left out, with a warning, rather than written with a false number. */
    void leavesOutNodesOffTheEarth()
    {
        DataSet dataSet;
        dataSet.addNode({1, Coordinate::fromFixedPoint(Coordinate::InvalidField, 1'800'000'000), {}});
        dataSet.addNode({2, Coordinate::fromFixedPoint(1'800'000'001, 1'800'000'000), {}});
        dataSet.addNode({3, Coordinate(50, 8), {}});
        dataSet.addWay({.id = 4, .nodes = {1, 2, 3}});
        // An expected message that does not come fails the test, so these lines also demand one
        // warning per node.
        QTest::ignoreMessage(QtWarningMsg, "not writing node 1 since it has no valid coordinate");
        QTest::ignoreMessage(QtWarningMsg, "not writing node 2 since it has no valid coordinate");
        const QByteArray xml = toXml(dataSet);
        // The bounds span node 3 alone; the nodes left out must not widen them.
        QVERIFY2(xml.contains("<bounds minlat=\"50.0000000000\" minlon=\"8.0000000000\" maxlat=\"50.0000000000\" "
                              "maxlon=\"8.0000000000\"/>\n\t<node id=\"3\" lat=\"50.0000000000\""),
                 xml);
        // The way keeps its references to nodes 1 and 2 although they were not written.
        DataSet readBack;
        XmlParser(&readBack).read(xml);
        QCOMPARE(describe(readBack), QStringList({"n3 50,8 []", "w4 1,2,3 []"}));
    }
};

QTEST_GUILESS_MAIN(XmlTest)
#include "xmltest.moc"
