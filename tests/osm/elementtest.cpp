/*
 * Checks the common view that Element gives of nodes, ways and relations, along with the owning
 * UniqueElement and the language lists for localized tags. Elements are built from short XML or
 * tag by tag, and read back through tagValue(), url() or describe(). Keys belong to a DataSet, so
 * each test keeps one alive for as long as its elements are in use.
 */
#include <nimbor/addresses_p.h>
#include <nimbor/osm/element.h>
#include <support/osmfixtures.h>

#include <QLocale>
#include <QTest>

using namespace OSM;
using namespace TestSupport;

class ElementTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void nullElementIsEmpty()
    {
        // The cast chooses the constructor for ways. A null pointer of a given type has to equal
        // an Element made of nothing, and every getter must cope with it.
        const Element element(static_cast<const Way *>(nullptr));
        QVERIFY(element == Element());
        QCOMPARE(element.id(), 0);
        QVERIFY(!element.center().isValid());
        QVERIFY(element.tagValue(Languages{{"de"}}, "name").isEmpty());
        QVERIFY(element.url().isEmpty());
        QVERIFY(!copy_element(element));
    }

    void findsLocalizedTags_data()
    {
        QTest::addColumn<QStringList>("tags");
        QTest::addColumn<QString>("expected");

        QTest::newRow("first language") << QStringList{"name=plain", "name:en=en", "name:de=de"} << "de";
        // The key name:dex only begins like name:de and must not be taken for it.
        QTest::newRow("second language") << QStringList{"name=plain", "name:en=en", "name:dex=no"} << "en";
        QTest::newRow("plain") << QStringList{"name=plain", "name:it=it"} << "plain";
        // An empty plain name does not count, and left is no language, so the Italian name is used
        // although nobody asked for it.
        QTest::newRow("any language") << QStringList{"name=", "name:left=no", "name:it=it"} << "it";
        // An empty value in a preferred language is still an answer and hides the plain name.
        QTest::newRow("empty but preferred") << QStringList{"name=plain", "name:de="} << "";
        QTest::newRow("other keys") << QStringList{"nam=no", "name_de=no", "old_name:de=no"} << "";
    }

    void findsLocalizedTags()
    {
        QFETCH(QStringList, tags);
        DataSet dataSet;
        UniqueElement node(new Node);
        for (const QString &tag : tags) {
            // Everything after the first "=" is the value, so a value may contain that sign
            // itself.
            node.setTagValue(dataSet.makeTagKey(tag.section('=', 0, 0).toStdString()), tag.section('=', 1).toUtf8());
        }
        QTEST(QString(node.element().tagValue(Languages{{"de", "en"}}, "name")), "expected");
    }

    void takesTheFirstKeyWithAValue()
    {
        const DataSet dataSet =
            dataSetFromXml("<node><tag k='shop' v=''/><tag k='amenity' v='cafe'/><tag k='ref:de' v='7'/></node>");
        const Element node(&dataSet.nodes[0]);
        // The empty shop counts as no value and the search goes on to amenity. hasTag() below
        // differs, since it asks only whether the tag is there.
        QCOMPARE(node.tagValue("office", "shop", "amenity"), "cafe");
        // The data set has no key office, so the first argument is a null key, which has to be
        // passed over.
        QCOMPARE(node.tagValue(dataSet.tagKey("office"), dataSet.tagKey("amenity")), "cafe");
        // With languages, each key is tried in its localized forms before the next one, so ref:de
        // wins over amenity.
        QCOMPARE(node.tagValue(Languages{{"de"}}, "name", "ref", "amenity"), "7");
        QVERIFY(node.tagValue("office", "shop").isEmpty());
        QVERIFY(node.hasTag(dataSet.tagKey("shop")) && !node.hasTag({}));
    }

    void linksToTheSourceElement()
    {
        const DataSet dataSet = dataSetFromXml("<node id='-1'><tag k='qv:oid' v='77'/></node><way id='5'/>"
                                               "<relation id='6'><tag k='qv:oid' v='../../logout'/></relation>");
        const QString site = "https://" + Nimbor::Addresses::osmHost;
        // An element with an internal id links to the number in qv:oid. The relation's value is no
        // number, so it must not get into the link, and its own id is used.
        QCOMPARE(dataSet.nodes[0].url(), site + "/node/77");
        QCOMPARE(dataSet.ways[0].url(), site + "/way/5");
        QCOMPARE(dataSet.relations[0].url(), site + "/relation/6");
    }

    void copiesAreIndependent()
    {
        DataSet dataSet = dataSetFromXml("<relation id='1'><member type='way' ref='2' role='outer'/><tag k='a' "
                                         "v='1'/><tag k='b' v='2'/></relation>");
        // Starts as a node on purpose: the assignment has to release it and take over an element
        // of another type.
        UniqueElement copy(new Node);
        copy = copy_element(&dataSet.relations[0]);
        copy.setId(-9);
        copy.setTagValue(dataSet.tagKey("a"), "new");
        copy.setTagValue(dataSet.makeTagKey("c"), "3");
        copy.removeTag(dataSet.tagKey("b"));
        // Removing a tag that the element does not have changes nothing.
        copy.removeTag(dataSet.makeTagKey("d"));
        QCOMPARE(describe(copy), "r-9 w2@outer [a=new c=3]");
        QCOMPARE(describe(dataSet), QStringList{"r1 w2@outer [a=1 b=2]"});
    }

    void derivesLanguagesFromLocales()
    {
        using Codes = std::vector<std::string>;
        // Qt lists each locale with and without its script, so the script comes first.
        QCOMPARE(Languages::fromQLocale(QLocale("zh_Hant_TW")).languages, Codes({"zh-Hant", "zh"}));
        QCOMPARE(Languages::fromQLocale(QLocale("sr_Latn_RS")).languages, Codes({"sr-Latn", "sr"}));
        QCOMPARE(Languages::fromQLocale(QLocale("de_AT")).languages, Codes({"de-Latn", "de"}));
    }
};

QTEST_GUILESS_MAIN(ElementTest)
#include "elementtest.moc"
