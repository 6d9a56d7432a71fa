/*
 * Checks the value types and text helpers that present map elements: tag lookup with JavaScript
 * values, elements that outlast their map, addresses completed from the position, and lists of tag
 * values turned into English text. The tests that need a map parse the same three nodes afresh, so
 * none depends on another.
 */
#include <nimbor/map-quick/localization.h>
#include <nimbor/map-quick/osmaddress.h>
#include <support/mapfixtures.h>

#include <QJSEngine>
#include <QTest>

using namespace NimborIndoorMap;

namespace {

// Node 1 has a house name but no street, state or country, node 2 has only a country and lies in
// the open ocean, and node 3 has only a city.
const QByteArray Places = R"(
    <node id="1" lat="50.1068" lon="8.6628">
        <tag k="name" v="Café"/><tag k="addr:housename" v="Hall"/><tag k="contact:city" v="Frankfurt"/>
        <tag k="female" v="yes"/><tag k="male" v="no"/><tag k="unisex" v="yes"/>
    </node>
    <node id="2" lat="0" lon="-30"><tag k="addr:country" v="XX"/></node>
    <node id="3" lat="34.434" lon="135.232"><tag k="addr:city" v="Izumisano"/></node>)";

}

class ValueTypesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale("en_GB")); }

    void looksUpTags()
    {
        const MapData map = TestSupport::mapFromXml(Places);
        const OSMElement cafe(map.dataSet().node(1));
        QJSEngine engine;
        // The keys are tried in order: "ref" is absent, so "name" wins before "male" is reached. A
        // value that is neither a string nor a list, such as 42, finds nothing.
        QCOMPARE(cafe.tagValue(engine.evaluate("['ref', 'name', 'male']")), "Café");
        QCOMPARE(cafe.tagValue(engine.evaluate("'male'")), "no");
        QCOMPARE(cafe.tagValue(engine.evaluate("42")), "");
        QCOMPARE(OSMElement().tagValue(engine.evaluate("'name'")), "");
        QVERIFY(qAbs(cafe.center().x() - 8.6628) < 1e-6);
    }

    void outlivesItsMapAndItsOverlay()
    {
        OSMElement fromMap;
        OSMElement fromOverlay;
        {
            MapData map = TestSupport::mapFromXml(Places);
            const OSM::Element node = map.dataSet().node(1);
            OSM::UniqueElement overlay = OSM::copy_element(node);
            fromMap = OSMElement(node, map);
            fromOverlay = OSMElement(overlay, map);
            QCOMPARE(fromMap.element(), node);
            QCOMPARE(fromOverlay.identity(), overlay.element());
            // The tag changes after the wrapper was made, so the "Café" read below shows that the
            // wrapper does not follow the overlay.
            overlay.setTagValue(map.dataSet().tagKey("name"), "Changed");
        }
        // The map variable and the overlay have left their scope here, and the names must still be
        // readable.
        QCOMPARE(fromMap.name(), "Café");
        QCOMPARE(fromOverlay.name(), "Café");
    }

    void completesAddresses()
    {
        const MapData map = TestSupport::mapFromXml(Places);
        const auto fields = [](const OSMAddress &address) {
            return QStringList{address.street(), address.city(), address.state(), address.country()}.join(u'|');
        };
        // The house name stands in for the missing street, and state and country come from the
        // coordinates.
        QCOMPARE(fields(OSMAddress(map.dataSet().node(1))), "Hall|Frankfurt|HE|DE");
        QCOMPARE(fields(OSMAddress(map.dataSet().node(2))), "|||XX");
        // Osaka's code is JP-27, and a bare "27" would name nothing.
        QCOMPARE(fields(OSMAddress(map.dataSet().node(3))), "|Izumisano|Osaka|JP");
        QCOMPARE(fields(OSMAddress()), "|||");
    }

    void translatesTagValues()
    {
        // Spaces are trimmed and empty entries dropped. With true an unknown value such as "zzz"
        // vanishes, while with false it is kept as written.
        QCOMPARE(translateAmenityTypeList("cafe; atm;;zzz", true), "Cafe and ATM");
        QCOMPARE(translateAmenityTypeList("cafe;cafe", true), "Cafe and Cafe");
        QCOMPARE(translateAmenityType("zzz", false), "zzz");
        QCOMPARE(translateCuisineList("pizza;italian_pizza; italian", true), "Pizza and Italian");
        QCOMPARE(translateCuisineList("italian; pizza ;x ", false), "Italian, Pizza and x");
        QVERIFY(!isKnownAmenityType(""));

        const MapData map = TestSupport::mapFromXml(Places);
        // The value counts, not just the key: male=no is left out.
        QCOMPARE(toiletGenderLabels(map.dataSet().node(1)), "female and unisex");
        QVERIFY(hasGenderSegregationTag(map.dataSet().node(1)));
        QVERIFY(!hasGenderSegregationTag(map.dataSet().node(2)));
    }
};

QTEST_GUILESS_MAIN(ValueTypesTest)

#include "valuetypestest.moc"
