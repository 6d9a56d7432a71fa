/*
 * Sets elements with chosen OSM tags on an information model and compares the model, flattened to
 * strings, with the expected lines. elementWith() turns a short tag string into a map of one node,
 * and describe() turns the model back into text, so a case reads as tags in and lines out. The
 * online cases send the model's lookups to a local HttpServer that answers with the claims below,
 * and they wait for its signals. The default locale is shared by the cases: initTestCase() sets
 * it, and the case that changes it must put it back.
 */
#include <support/httpserver.h>
#include <support/mapfixtures.h>

#include <nimbor/map-quick/information/links_p.h>
#include <nimbor/map-quick/wikidata/querymanager.h>

#include <QAbstractItemModelTester>
#include <QJsonDocument>
#include <QMetaEnum>
#include <QSignalSpy>
#include <QTest>
#include <QTranslator>

using namespace Qt::StringLiterals;
using namespace NimborIndoorMap;
using namespace TestSupport;
using Model = OSMElementInformationModel;

namespace {

/** From "key=value|key=value". The result is all that keeps its map alive. */
OSMElement elementWith(const QString &tags)
{
    // A tag is split at its first equals sign, so a value may contain further ones, but not a "|".
    // Values are escaped for XML and keys are not, so a key must be plain. Both places are filled
    // by one arg() call, which leaves a "%1" inside a value alone.
    QString xml = R"(<node id="1" lat="50" lon="8">)";
    for (const QString &tag : tags.split('|')) {
        xml += R"(<tag k="%1" v="%2"/>)"_L1.arg(tag.section('=', 0, 0), tag.section('=', 1).toHtmlEscaped());
    }
    const MapData map = mapFromXml(xml.toUtf8() + "</node>");
    return {map.dataSet().node(1), map};
}

/** The header as "name/category", then each row as "Section Key value [link]". */
QStringList describe(const Model &model)
{
    // The header comes first even for an empty model, so last() on the result gives the header
    // when there are no rows.
    QStringList lines{model.name() + '/' + model.category()};
    for (int row = 0; row < model.rowCount(); ++row) {
        const auto get = [&](int role) { return model.data(model.index(row), role); };
        // Section and key appear as the names of their enumerators, so the expected lines don't
        // depend on how labels are worded or translated.
        QStringList words{QMetaEnum::fromType<Model::KeyCategory>().valueToKey(get(Model::CategoryRole).toInt()),
                          QMetaEnum::fromType<Model::Key>().valueToKey(get(Model::KeyRole).toInt()),
                          get(Model::ValueRole).toString()};
        if (get(Model::TypeRole) == Model::Link) {
            words.append(get(Model::ValueUrlRole).toString());
        }
        // A row without a value would end in a blank. Trimming makes an image row that still waits
        // for its address read "Main Image".
        lines.append(words.join(' ').trimmed());
    }
    return lines;
}

// This is a complete JSON object, so it serves as an item by itself and also as the inner part of
// a server's answer. The file names show which claim was chosen. The plus sign in the last one has
// to reach the URL as %2B.
const auto claims = R"({"claims": {
    "P18": [{"mainsnak": {"datavalue": {"type": "string", "value": "day.jpg"}}}],
    "P3451": [{"mainsnak": {"datavalue": {"type": "string", "value": "night.jpg"}}}],
    "P5252": [{"mainsnak": {"datavalue": {"type": "string", "value": "winter.jpg"}}}],
    "P154": [{"mainsnak": {"datavalue": {"type": "string", "value": "C+A.svg"}}}]}})"_ba;

}

class InformationModelTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Keeps text that depends on the default locale from varying with the settings of the machine.
    void initTestCase() { QLocale::setDefault(QLocale("en_GB")); }

    void rows_data()
    {
        QTest::addColumn<QString>("tags");
        QTest::addColumn<QStringList>("expected");
        const auto row = [](const char *name, const QString &tags, const QStringList &expected) {
            QTest::newRow(name) << tags << expected;
        };
        // The name comes from name:de although the locale is English, and "yes" in the amenity
        // list is passed over. Neither the image nor the item gives a row here, where debug and
        // allowOnlineContent are left as they start.
        row("header only", "name:de=Foo|amenity=cafe;yes|image=x|wikidata=Q1", {"Foo/Cafe"});
        row("no language suffix", "name:deu=Foo|amenity=yes|building=train_station", {"Train Station/"});
        row("room", "indoor=room|ref=1.23|room=office", {"1.23/Office"});
        row("foreign script", "name=Αθήνα|int_name=Athina", {"Αθήνα (Athina)/"});
        // What the machine sells becomes the name, and the kind of machine moves to the category.
        row("vending", "amenity=vending_machine|vending=drinks|operator=Op",
            {"Drinks/Vending Machine", "Operator OperatorName Op"});
        row("operator as title", "amenity=atm|operator=Op", {"Op/ATM"});
        // Fee and charge share one row, and the two wheelchair keys give a single row too.
        row("toilet", "amenity=toilets|fee=yes|charge=1 EUR|wheelchair=yes|toilets:wheelchair=yes|female=yes",
            {"Toilets/", "Main Fee yes (1 EUR)", "Main Gender female", "Accessibility Wheelchair yes"});
        row("promoted rows keep their value", "amenity=cafe|toilets:fee=no|toilets:wheelchair=limited",
            {"Cafe/", "Main Fee no", "Accessibility Wheelchair limited"});
        // The fee stays under Parking here, while the toilets above have theirs under Main.
        row("parking stays", "amenity=parking|capacity=10|fee=yes|description=Über",
            {"Parking/", "Main Description Über", "Parking Fee yes", "Parking Capacity 10"});
        // The available vehicles are broken down by kind, 3 being 1 bike and 2 cars. A range of
        // 1250 is 1.25 km and shows as 1.2km, while 12500 in the next case shows as 13km, without
        // a decimal.
        row("rental",
            "amenity=bicycle_rental|capacity=9|qv:realtime_available=3|qv:realtime_available:bike=1|qv:realtime_"
            "available:car=2|qv:remaining_range=1250",
            {"Bicycle Rental/", "Main AvailableVehicles 3 (1 bike and 2 cars)", "Main Capacity 9",
             "Main RemainingRange 1.2km"});
        // The brackets hold what is known of a socket: its count unless that is just "yes", then
        // its current or output. Hence Schuko shows (1.5) and Type 2 shows (2, 22 kW). Schuko
        // comes first although its tags come later.
        row("charging",
            "socket:type2=2|socket:type2:output=22|socket:schuko=yes|socket:schuko:current=1.5|authentication:nfc=yes|"
            "authentication:app=no|qv:remaining_range=12500",
            {"/", "Main Socket Schuko (1.5) and Type 2 (2, 22 kW)", "Main Authentication NFC",
             "Main RemainingRange 13km"});
        row("food and payment",
            "diet:vegan=only|diet:halal=no|payment:coins=yes|payment:visa=yes|payment:jcb=yes|payment:debit_cards=some",
            {"/", "Main Diet no halal, only vegan", "Payment PaymentCash coins only", "Payment PaymentDebitCard some",
             "Payment PaymentCreditCard JCB and Visa"});
        row("tactile writing", "tactile_writing:braille:de=no", {"/", "Accessibility TactileWriting no"});
        row("links", "phone=+49 30 1|email=a@b.c|website=httpx:evil|wikipedia=de:A?b",
            {"/", "Main Wikipedia Wikipedia https://de.wikipedia.org/wiki/A%3Fb", "Contact Phone +49 30 1 tel:+49301",
             "Contact Email a@b.c mailto:a@b.c", "Contact Website httpx:evil https://httpx:evil"});
        // The text before the colon normally becomes the first part of the host name, as "de" does
        // above. Here it would lead to another host, so no row may appear.
        row("forged host", "wikipedia=evil.org/#:x", {"/"});
        // A gender with "no", a blank capacity and an article without a language leave no rows.
        row("nothing to show", "amenity=toilets|male=no|capacity= |wikipedia=Berlin|payment:cash=yes|payment:notes=no",
            {"Toilets/", "Payment PaymentCash no"});
        row("operator's article", "name=Kiosk|operator=Op|operator:wikipedia=de:Op",
            {"Kiosk/", "Operator OperatorName Op",
             "Operator OperatorWikipedia Wikipedia https://de.wikipedia.org/wiki/Op"});
        // Entries are trimmed and empty ones dropped, so " A ; B;;" gives "A, B".
        row("lists with blanks",
            "amenity=bicycle_parking|old_name= A ; B;;|bicycle_parking=stands ; wall_loops|cuisine= pizza ",
            {"Bicycle Parking/", "Main OldName A, B", "Main Cuisine Pizza",
             "Parking BicycleParking stands and wall loops"});
    }
    void rows()
    {
        QFETCH(QString, tags);
        Model model;
        // Attached before the element is set, so that it checks the signals of that change as
        // well.
        const QAbstractItemModelTester tester(&model);
        model.setElement(elementWith(tags));
        QTEST(describe(model), "expected");
    }

    void listsInTheLanguageOfTheirWords()
    {
        class Translator : public QTranslator
        {
        public:
            // No file is loaded here, which the base class would report as an empty translator.
            [[nodiscard]] bool isEmpty() const override { return false; }
            [[nodiscard]] QString translate(const char *context, const char *text, const char *, int) const override
            {
                // A word that is missing here yields a null string, which Qt takes as
                // untranslated, so "unisex" keeps its source text.
                const QHash<QByteArray, QString> words{{"female", "Frauen"}, {"male", "Männer"}, {"Routes", "Linien"}};
                return context == "nimborindoormap"_ba ? words.value(text) : QString();
            }
        };
        // Builds a new model for each call, so its texts arise under the locale and translator in
        // force at that moment.
        const auto lastRow = [](const char *tags) {
            Model model;
            model.setElement(elementWith(tags));
            return describe(model).last();
        };
        // The results are gathered first and compared after the locale is back. A failing QCOMPARE
        // returns at once and would otherwise leave German set for the cases that follow.
        QLocale::setDefault(QLocale("de_DE"));
        const char *tags = "amenity=toilets|female=yes|male=yes|unisex=yes";
        const char *routes = "highway=bus_stop|route_ref=1;2;3";
        const QString untranslated = lastRow(tags);
        const QString untranslatedRoutes = lastRow(routes);
        Translator translator;
        QCoreApplication::installTranslator(&translator);
        const QString translated = lastRow(tags);
        const QString mixed = lastRow("amenity=toilets|female=yes|unisex=yes");
        const QString translatedRoutes = lastRow(routes);
        QCoreApplication::removeTranslator(&translator);
        QLocale::setDefault(QLocale("en_GB"));
        // Untranslated words are joined the English way even under the German locale. In the mixed
        // list, one translated word is enough for "und".
        QCOMPARE(untranslated, "Main Gender female, male, and unisex");
        QCOMPARE(translated, "Main Gender Frauen, Männer und unisex");
        QCOMPARE(mixed, "Main Gender Frauen und unisex");
        // Numbers are in no language, so they join as their row's label reads.
        QCOMPARE(untranslatedRoutes, "Main Routes 1, 2, and 3");
        QCOMPARE(translatedRoutes, "Main Routes 1, 2 und 3");
    }

    void debugRowsAndClearing()
    {
        Model model;
        QSignalSpy changed(&model, &Model::elementChanged);
        model.setProperty("debug", true);
        // Neither clearing an empty model nor setting the element it already has counts as a
        // change, so the spy sees just the first setElement().
        model.clear();
        model.setElement(elementWith("wikidata=Q7"));
        model.setElement(model.element());
        QCOMPARE(changed.size(), 1);
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(describe(model).last(), "DebugCategory DebugKey Q7 https://www.wikidata.org/wiki/Q7");
        model.clear();
        QCOMPARE(describe(model), QStringList{"/"});
    }

    void imageSuitsTheTime()
    {
        const Wikidata::Item item{{}, QJsonDocument::fromJson(claims).object()};
        const auto at = [&](int month, int hour) {
            return Information::chooseImage(item, false, {QDate(2024, month, 1), QTime(hour, 0)});
        };
        // Seven and 21 o'clock still count as day, 22 and 6 as night. Winter goes before night: 23
        // o'clock in November gives the winter picture.
        QCOMPARE((QStringList{at(3, 7), at(10, 21), at(6, 22), at(6, 6), at(11, 23), at(2, 12)}),
                 (QStringList{"day.jpg", "day.jpg", "night.jpg", "night.jpg", "winter.jpg", "winter.jpg"}));
    }

    void onlineContent()
    {
        // Whatever is asked, the answer describes Q3. Requests for Q4 are held back until
        // releaseHeld().
        HttpServer server([](const HttpRequest &request) {
            return HttpResponse{.body = R"({"entities": {"Q3": )" + claims + "}}",
                                .held = request.url.query().endsWith("Q4")};
        });
        // Declared after the server and so destroyed before it: the last lookup is still pending
        // then, with its server alive.
        Model model;
        const QAbstractItemModelTester tester(&model);
        model.findChild<Wikidata::QueryManager *>()->setServer(server.url());
        model.setElement(elementWith("wikidata=Q1"));
        model.setProperty("allowOnlineContent", true);
        // An image tag that points to some other site gives no row, even with online content
        // allowed.
        model.setElement(elementWith("image=https://example.org/a.jpg"));
        QCOMPARE(model.rowCount(), 0);
        // The Commons file names its picture directly, so no query is started for the item beside
        // it.
        model.setElement(elementWith("wikidata=Q2|wikimedia_commons=File:A.jpg"));
        QVERIFY(describe(model).last().endsWith("/wiki/Special:Redirect/file?wptype=file&wpvalue=A.jpg&width=512"));
        QVERIFY(model.findChildren<Wikidata::Query *>().isEmpty());

        model.setElement(elementWith("brand:wikidata=Q3"));
        // The row is there at once, without a value, and the reply fills it in. The item is that
        // of a brand, so the row turns from image to logo.
        QCOMPARE(describe(model).last(), "Main Image");
        // The spy may be created this late because the reply needs the event loop, which first
        // runs again in wait().
        QVERIFY(QSignalSpy(&model, &Model::dataChanged).wait(60'000));
        QVERIFY(describe(model).last().contains(QRegularExpression("^Main Logo .*=C%2BA.svg&")));
        QCOMPARE(server.requests().size(), 1);

        // One reply arrives after its map is gone, and another is pending when the model goes.
        model.setElement(elementWith("wikidata=Q4"));
        // The request must have reached the server before the model is cleared, or there would be
        // no held reply to release.
        QTRY_COMPARE_WITH_TIMEOUT(server.requests().size(), 2, 60'000);
        model.clear();
        server.releaseHeld();
        QTRY_VERIFY_WITH_TIMEOUT(model.findChildren<Wikidata::Query *>().isEmpty(), 60'000);
        model.setElement(elementWith("wikidata=Q4"));
        QTRY_COMPARE_WITH_TIMEOUT(server.requests().size(), 3, 60'000);
    }

    /** Quick taps through stalled lookups: the connections they held must be free for the last one. */
    void changedElementCancelsItsLookup()
    {
        HttpServer server([](const HttpRequest &request) {
            return HttpResponse{.body = R"({"entities": {"Q3": )" + claims + "}}",
                                .held = !request.url.query().endsWith("Q3")};
        });
        Model model;
        model.findChild<Wikidata::QueryManager *>()->setServer(server.url());
        model.setProperty("allowOnlineContent", true);
        // Items 10 to 19 make ten requests, the count being item - 9. That is more than the six
        // connections that QNetworkAccessManager opens to one host at a time, so lookups that kept
        // theirs would block later ones.
        for (int item = 10; item < 20; ++item) {
            model.setElement(elementWith("wikidata=Q" + QByteArray::number(item)));
            QTRY_COMPARE_WITH_TIMEOUT(server.requests().size(), item - 9, 60'000);
            // The one query left belongs to the current element; that of the element before is
            // already gone.
            QCOMPARE(model.findChildren<Wikidata::Query *>().size(), 1);
        }
        model.setElement(elementWith("brand:wikidata=Q3"));
        QVERIFY(QSignalSpy(&model, &Model::dataChanged).wait(60'000));
        QVERIFY(describe(model).last().startsWith("Main Logo"));
    }

    void realSites()
    {
        SKIP_WITHOUT_TEST_DATA();
        Model model;
        int rowCount = 0;
        const auto check = [&](const auto &elements) {
            for (const auto &element : elements) {
                model.setElement(OSMElement(&element));
                for (int row = 0; row < model.rowCount(); ++row, ++rowCount) {
                    const QModelIndex index = model.index(row);
                    const QVariant value = index.data(Model::ValueRole);
                    const bool isText = value.metaType() == QMetaType::fromType<QString>();
                    const bool isImage = index.data(Model::TypeRole) == Model::ImageType;
                    // An image may have a blank value, since its address can still be unknown.
                    // Other text must not be blank, and a link needs its URL.
                    QVERIFY2(index.data(Model::CategoryRole).toInt() >= Model::Main && value.isValid()
                                 && (!isText || !value.toString().trimmed().isEmpty() || isImage)
                                 && (index.data(Model::TypeRole) != Model::Link
                                     || !index.data(Model::ValueUrlRole).toString().isEmpty()),
                             qPrintable(TestSupport::describe(&element)));
                }
            }
            // These elements are made without a map to keep alive, so the model must let go of the
            // last one before its data set is destroyed at the end of the loop's pass.
            model.clear();
        };
        for (const char *site : {"frankfurt-hbf", "magdeburg-hbf", "berlin-hbf", "dresden-university-apb",
                                 "zurich-airport", "aachen-city"}) {
            const OSM::DataSet dataSet = dataSetFromFile(sitePath(site));
            check(dataSet.nodes);
            check(dataSet.ways);
            check(dataSet.relations);
        }
        // Without this the case would also pass if the sites yielded no rows at all.
        QVERIFY(rowCount > 1000);
    }
};

QTEST_GUILESS_MAIN(InformationModelTest)
#include "informationmodeltest.moc"
