/*
 * Builds maps of areas from tag strings and checks which of them an amenity model lists, and how
 * its proxy sorts and filters them. Maps go in through setMapData(), and rows() reads the wanted
 * roles back as one string per row, joined by "|". The model collects its list when it is asked
 * for rows, which one case counts through the debug log.
 */
#include "modelfixtures.h"

#include <nimbor/map-quick/models/amenitymodel.h>
#include <nimbor/map-quick/models/searchproxymodel.h>

#include <QAbstractItemModelTester>
#include <QLoggingCategory>
#include <QTest>

using namespace NimborIndoorMap;
using namespace Qt::StringLiterals;

class AmenityModelTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale("en_GB")); }

    void classifies_data()
    {
        QTest::addColumn<QByteArray>("tags");
        QTest::addColumn<QString>("expected");
        const auto row = [](const char *tags, const char *expected) {
            // The tags also name the test row. The expected text holds group, type, details and
            // level, and an empty text means that the area isn't listed.
            QTest::newRow(tags) << QByteArray(tags) << expected;
        };
        // The restaurant wins over the shop on the same area.
        row("amenity=restaurant|shop=deli|cuisine=pizza", "Food & Drinks|Restaurant|Pizza|0");
        row("amenity=vending_machine|vending=coffee", "Food & Drinks|Vending Machine|Coffee|0");
        // One of the three floors is chosen: floor 1, given as 10 since levels count ten to a
        // floor.
        row("amenity=toilets|female=yes|level=-2;1;3", "Toilets|Toilets|female|10");
        // The unknown value in the list is passed over, and a layer isn't taken for a level.
        row("shop=books;unheard_of|layer=1", "Shops|Books||0");
        row("shop=optician", "Healthcare|Optician||0");
        row("tourism=hotel", "Accommodations|Hotel||0");
        row("office=diplomatic|diplomatic=embassy", "Amenities|Embassy||0");
        // Known tags can be left out too: for what a machine sells, for private access, or for a
        // kind of object that isn't listed.
        row("amenity=vending_machine|vending=cigarettes", "");
        row("amenity=cafe|access=private", "");
        row("amenity=bench", "");
        row("shop=unheard_of", "");
    }
    void classifies()
    {
        QFETCH(QByteArray, tags);
        QFETCH(QString, expected);
        AmenityModel model;
        model.setMapData(mapOfAreas({tags}));
        QCOMPARE(rows(model, {"groupName", "typeName", "detailsLabel", "level"}).join(u'\n'), expected);
    }

    void describesThePlace()
    {
        // The first shop value is unknown, so the second one counts. Without a name the brand
        // becomes the fallback name.
        MapData map = mapOfAreas({"shop=zzz;books|brand=Leaf|opening_hours=24/7"});
        map.setTimeZone(QTimeZone("Europe/Berlin"));
        AmenityModel model;
        model.setMapData(map);
        QCOMPARE(rows(model, {"name", "fallbackName", "iconSource", "openingHours", "timeZone", "regionCode"}),
                 {"|Leaf|map-symbolic|24/7|Europe/Berlin|DE-HE"});
        // The model shares its data with this map, so the new region shows without another
        // setMapData().
        map.setRegionCode("DE-BY");
        QCOMPARE(rows(model, {"regionCode"}), {"DE-BY"});

        map = mapOfAreas({"shop=books"});
        // The area lies outside this box and must not be listed.
        map.setBoundingBox({{50.2, 8.6}, {50.3, 8.7}});
        model.setMapData(map);
        QCOMPARE(model.rowCount(), 0);
    }

    void collectsAnEmptyListOnce()
    {
        AmenityModel model;
        model.setMapData(mapOfAreas({"building=yes"}));
        // Static because the message handler is a plain function pointer, so its lambda can't
        // capture anything.
        static int collections = 0;
        QLoggingCategory::setFilterRules("org.zarvo.nimborindoormap.quick.debug=true");
        const auto previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &text) {
            collections += text == "0 amenities found";
        });
        // Asks twice, since an empty result must be remembered as collected and not be taken for a
        // list still to be made.
        const int count = model.rowCount() + model.rowCount();
        qInstallMessageHandler(previous);
        QLoggingCategory::setFilterRules({});
        QCOMPARE(count, 0);
        QCOMPARE(collections, 1);
    }

    void sortsAndFilters()
    {
        AmenityModel model;
        AmenitySortFilterProxyModel proxy;
        proxy.setSourceModel(&model);
        QAbstractItemModelTester modelTester(&model);
        QAbstractItemModelTester proxyTester(&proxy);

        model.setMapData(mapOfAreas({"shop=books|name=Zed", "shop=books|name=Abe"}));
        QCOMPARE(rows(proxy, {"name"}), QStringList({"Abe", "Zed"}));
        model.setMapData(mapOfAreas(
            {"shop=books|name=Abe", "amenity=pub|name=Dock|cuisine=pizza", "amenity=cafe", "amenity=bar|name=anchor"}));
        // Food comes before shops, and names sort regardless of case. The cafe without a name
        // falls between "anchor" and "Dock".
        QCOMPARE(rows(proxy, {"name"}), QStringList({"anchor", "", "Dock", "Abe"}));
        // The filter ignores case and also finds details such as the cuisine, and group names as
        // below.
        proxy.setFilterString("PIZZ");
        QCOMPARE(rows(proxy, {"name"}), {"Dock"});
        proxy.setFilterString("shops");
        QCOMPARE(rows(proxy, {"name"}), {"Abe"});

        // A row shows more after the name, which an override left open in it would turn around.
        proxy.setFilterString("");
        model.setMapData(mapOfAreas({"shop=books|name=\u202Ekoorb", "amenity=cafe|brand=\u202Eeeffoc"}));
        // Each text is wrapped in a first strong isolate (U+2068) and its closing mark (U+2069),
        // which ends the override inside it.
        QCOMPARE(rows(proxy, {"name", "fallbackName"}),
                 QStringList({u"|\u2068\u202Eeeffoc\u2069"_s, u"\u2068\u202Ekoorb\u2069|"_s}));
    }

    void listsARealStation()
    {
        SKIP_WITHOUT_TEST_DATA();
        AmenityModel model;
        QAbstractItemModelTester tester(&model);
        model.setMapData(TestSupport::mapFromSite("frankfurt-hbf"));
        QVERIFY(model.rowCount() > 50);
        QVERIFY(!rows(model, {"typeName"}).contains(""));
        // Bounds how many places may fall back to the general icon: fewer than a quarter.
        QVERIFY(rows(model, {"iconSource"}).count("map-symbolic") < model.rowCount() / 4);
    }
};

QTEST_GUILESS_MAIN(AmenityModelTest)

#include "amenitymodeltest.moc"
