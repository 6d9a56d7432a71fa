/*
 * Applies osmChange documents to a small map and compares the whole map with the expected text.
 * baseMap() gives each test one node, way and relation with the same tag, so both a change and its
 * absence are visible. applyChanges() wraps bare sections in the root element and uses a new
 * parser for each call, while the tests on the root element pass complete documents to the parser
 * themselves.
 */
#include <nimbor/osm/io/oscparser.h>
#include <support/osmfixtures.h>

#include <QTest>

using namespace OSM;
using namespace Qt::StringLiterals;
using namespace TestSupport;

namespace {

DataSet baseMap()
{
    return dataSetFromXml(R"(
        <node id='1' lat='1' lon='2'><tag k='a' v='1'/></node>
        <way id='1'><nd ref='1'/><tag k='a' v='1'/></way>
        <relation id='1'><member type='way' ref='1'/><tag k='a' v='1'/></relation>)");
}

// False means that the parser met an error, but changes applied before it remain in the data set.
bool applyChanges(DataSet &dataSet, const QByteArray &sections)
{
    OscParser parser(&dataSet);
    parser.read("<osmChange>" + sections + "</osmChange>");
    return !parser.hasError();
}

}

class OscParserTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void changesElementsInPlace_data()
    {
        QTest::addColumn<QString>("sections");
        QTest::addColumn<QStringList>("elements");

        // A modification without coordinates, nodes or members leaves those as they are. The tags
        // are replaced as a whole: a=1 disappears and is not merged with b=2.
        QTest::newRow("tags only") << "<modify><node id='1'><tag k='b' v='2'/></node><way id='1'><tag k='b' "
                                      "v='2'/></way><relation id='1'><tag k='b' v='2'/></relation></modify>"
                                   << QStringList{"n1 1,2 [b=2]", "w1 1 [b=2]", "r1 w1@ [b=2]"};
        // The reverse case: without tags in the change, the old ones stay.
        QTest::newRow("geometry only")
            << "<modify><node id='1' lat='0' lon='0'/><way id='1'><nd ref='5'/></way><relation id='1'><member "
               "type='node' ref='6'/></relation></modify>"
            << QStringList{"n1 0,0 [a=1]", "w1 5 [a=1]", "r1 n6@ [a=1]"};
        // Deleting takes away the tags but keeps the element and its geometry, so references to it
        // still resolve. The node keeps its tag because it sits inside an unknown element, whose
        // content is skipped.
        QTest::newRow("delete") << "<remark>fine</remark><delete><x><node id='1'/></x><way "
                                   "id='1'/></delete><delete><relation id='1'/></delete>"
                                << QStringList{"n1 1,2 [a=1]", "w1 1 []", "r1 w1@ []"};
        // Modifying an element that the map does not hold does not create it, and deleting one is
        // no error.
        QTest::newRow("absent elements")
            << "<modify><node id='2' lat='5' lon='5'/></modify><delete><way id='0'/></delete>" << describe(baseMap());
    }

    void changesElementsInPlace()
    {
        QFETCH(QString, sections);
        DataSet dataSet = baseMap();
        QVERIFY(applyChanges(dataSet, sections.toUtf8()));
        QTEST(describe(dataSet), "elements");
    }

    void givesCreatedElementsFreeIds()
    {
        DataSet dataSet = baseMap();
        // Internal ids count downwards, so this is the one that would come next. Occupying it
        // forces the parser to look further: if the call returned -5, taken is -6 and the created
        // node, way and relation get -7, -8 and -9.
        const Id taken = dataSet.nextInternalId() - 1;
        dataSet.addNode({taken, {9, 9}});

        QVERIFY(applyChanges(dataSet, R"(
            <create>
                <node id='-1' lat='3' lon='4'/>
                <way id='-1'><nd ref='-1'/><nd ref='1'/></way>
                <relation id='-1'><member type='node' ref='-1'/><member type='way' ref='-1'/></relation>
            </create>
            <modify><way id='1'><nd ref='-1'/></way></modify>)"));
        const Id node = taken - 1;
        const Id way = taken - 2;
        QCOMPARE(dataSet.node(node)->coordinate, Coordinate(3, 4));
        // The placeholder -1 is used by a node, a way and a relation at once, so it has to be
        // resolved by type. The id 1 belongs to the map and passes through unchanged.
        QCOMPARE(dataSet.way(way)->nodes, std::vector<Id>({node, 1}));
        QCOMPARE(describe(dataSet.relation(taken - 3)), QString("r%1 n%2@,w%3@ []").arg(taken - 3).arg(node).arg(way));
        // The placeholder also holds in a later section of the same document.
        QCOMPARE(dataSet.way(1)->nodes, std::vector<Id>{node});

        QVERIFY(applyChanges(dataSet, "<create><node id='-1' lat='5' lon='6'/></create>"));
        // Node 1, the occupied id, and one new node from each document. The placeholder -1 does
        // not carry over to the second document, where it would have hit the node created first.
        QCOMPARE(dataSet.nodes.size(), 4u);
    }

    /** The sections of another document, such as a page that holds an example, are not changes to apply. */
    void appliesOnlyChangeSets_data()
    {
        QTest::addColumn<QByteArray>("document");
        QTest::addColumn<QString>("error");
        QTest::newRow("page") << "<html><body><delete><node id='1'/></delete></body></html>"_ba
                              << "Line 1, column 1: not an osmChange document: its root element is <html>";
        QTest::newRow("map")
            << "<?xml version='1.0'?>\n<osm><modify><node id='1'><tag k='b' v='2'/></node></modify></osm>"_ba
            << "Line 2, column 1: not an osmChange document: its root element is <osm>";
        // A declaration and a comment may come before the root, and a change set without sections
        // is valid.
        QTest::newRow("no changes") << "<?xml version='1.0'?><!-- none --><osmChange version='0.6'/>"_ba
                                    << "";
    }

    void appliesOnlyChangeSets()
    {
        QFETCH(QByteArray, document);
        DataSet dataSet = baseMap();
        OscParser parser(&dataSet);
        parser.read(document);
        QTEST(parser.errorString(), "error");
        // The same for each row: the refused documents must not have been applied in part before
        // the error.
        QCOMPARE(describe(dataSet), describe(baseMap()));
    }

    void keepsOnlyCompleteChangesOfABrokenDocument()
    {
        DataSet dataSet = baseMap();
        QVERIFY(!applyChanges(dataSet, "<delete><node id='1'/></delete><modify><way id='1'><nd ref='7'/>"));
        // The delete section was complete and stays applied. The way is still open when the root's
        // end tag arrives, so its new node list is discarded and the old one remains.
        QCOMPARE(describe(dataSet), QStringList({"n1 1,2 []", "w1 1 [a=1]", "r1 w1@ [a=1]"}));
    }
};

QTEST_GUILESS_MAIN(OscParserTest)
#include "oscparsertest.moc"
