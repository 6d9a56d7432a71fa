/*
 * Checks that texts are looked up, given their plural form and filled with arguments alike from
 * C++ and from QML. The main test goes the whole way of a translation: it extracts the texts from
 * the sources, writes German ones into the .ts file, compiles that with lrelease and looks the
 * results up under a German locale. The QML tests evaluate an expression in a small component,
 * once with a host object whose own functions should be preferred. The default locale is shared by
 * the whole process and is reset after each test.
 */
#include <nimbor/support/linvo/linvostring.h>
#include <support/testfiles.h>

#include <QDir>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Binds the expression to objectName, so the result comes back as a string. If the component fails
// to load, its error text is returned instead and shows up in the failed comparison.
QString evaluate(QQmlEngine &engine, const QByteArray &expression)
{
    QQmlComponent component(&engine);
    component.setData("import QtQml; import org.zarvo.linvo; QtObject { objectName: " + expression + " }", {});
    const std::unique_ptr<QObject> object(component.create());
    return object ? object->objectName() : component.errorString();
}

}

class Host : public QObject
{
    Q_OBJECT
public:
    // Joins its arguments with slashes, a form that Linvo itself would not produce, so a test can
    // tell who answered. It has no i18ndc, which the last test relies on.
    Q_INVOKABLE QString i18nd(const QString &domain, const QString &text, int number) const
    {
        return u"%1/%2/%3"_s.arg(domain, text).arg(number);
    }
};

class LinvoTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void fillsPlaceholders()
    {
        // Arguments go by placeholder number, not by position in the text: -12000 is %1 and
        // "Gleis" is %2.
        QCOMPARE(linvo_i18nd("test", "%2 (%1)").subs(-12000).subs(u"Gleis"_s).toString(), "Gleis (-12000)");
        // Inserted text is not searched for placeholders again, and a percent sign without a
        // number stays as it is.
        QCOMPARE(linvo_i18nd("test", "%1 %2 100%").subs(u"%2"_s).subs(u"%1"_s).toString(), "%2 %1 100%");
        QCOMPARE(linvo_i18ndp("test", "One door", "%1 doors").subs(1).toString(), "One door");
        QCOMPARE(linvo_i18ndp("test", "One door", "%1 doors").subs(0).toString(), "0 doors");
        QCOMPARE(LinvoLazyString().toString("test"), "");
    }

    void translatesExtractedTexts()
    {
        const QString directory = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/linvo";
        QVERIFY(QDir().mkpath(directory));
        const QString file = directory + "/nimborindoormap_de.ts";
        QVERIFY(TestSupport::runProgram(TestSupport::sourcePath("tools/extract-texts"), {file, "-silent"}));

        // One text each from a call in C++, from a table and from QML.
        QString messages = TestSupport::readFile(file);
        QVERIFY(messages.contains("<comment>length in meters</comment>"));
        const auto translate = [&](const QString &source, const QString &translation) {
            // The first group keeps the source and its optional comment. Without the dot matching
            // line breaks, the replacement ends with the line on which the translation starts.
            const QRegularExpression unfinished("(<source>" + source
                                                + R"(</source>\s*(<comment>.*</comment>)?\s*)<translation.*)");
            messages.replace(unfinished, "\\1<translation>" + translation + "</translation>");
        };
        translate("Floor %1", "Etage %1");
        translate("Crêpe", "Pfannkuchen");
        translate("%1 m", "%1 Meter");
        // A plural text of a table, whose translation has a form for each number.
        const QRegularExpression bikes(
            R"((<message numerus="yes">\s*<source>%1 bike</source>\s*<comment>available rental )"
            R"(vehicles</comment>\s*)<translation.*?</translation>)",
            QRegularExpression::DotMatchesEverythingOption);
        // Replacing without a match would leave the text unchanged and say nothing, so the match
        // is checked first.
        QVERIFY(messages.contains(bikes));
        messages.replace(bikes, "\\1<translation><numerusform>%1 Fahrrad</numerusform>"
                                "<numerusform>%1 Fahrräder</numerusform></translation>");
        // This text is used only by the test, so its message is added by hand, with the singular
        // form before the plural.
        messages.replace("</context>", R"(<message numerus="yes"><source>One door</source><translation>
            <numerusform>Eine Tür</numerusform><numerusform>%1 Türen</numerusform></translation></message></context>)");
        TestSupport::writeFile(file, messages.toUtf8());
        QVERIFY(TestSupport::runProgram(LRELEASE, {file, "-silent"}));

        const char *domain = "nimborindoormap";
        QCOMPARE(linvo_i18nd(domain, "Floor %1").subs(2).toString(), "Floor 2");
        QLocale::setDefault(QLocale("de_AT"));
        // The same call now gives German: the locale is looked at on each use, and de_AT is served
        // by the file for de.
        QCOMPARE(linvo_i18nd(domain, "Floor %1").subs(2).toString(), "Etage 2");
        // Left untranslated above, so the source text comes back.
        QCOMPARE(linvo_i18nd(domain, "Elevator").toString(), "Elevator");
        QCOMPARE(linvo_i18ndp(domain, "One door", "%1 doors").subs(3).toString(), "3 Türen");
        // A lazy string carries no domain; it is named only when the text is needed.
        QCOMPARE(linvo_li18nc("OSM::cuisine", "Crêpe").toString(domain), "Pfannkuchen");
        const LinvoLazyString bike = linvo_li18ncp("available rental vehicles", "%1 bike", "%1 bikes");
        QCOMPARE(bike.toLinvoString(domain).subs(1).toString(), "1 Fahrrad");
        QCOMPARE(bike.toLinvoString(domain).subs(4).toString(), "4 Fahrräder");
        QVERIFY(bike.toLinvoString(domain).isTranslated());
        QVERIFY(!linvo_i18nd(domain, "Elevator").isTranslated());
        QCOMPARE(linvo_i18nd("other", "Floor %1").subs(2).toString(), "Floor 2");
        QQmlEngine engine;
        QCOMPARE(evaluate(engine, "Linvo.i18ndc('nimborindoormap', 'length in meters', '%1 m', 70)"), "70 Meter");
    }

    void prefersTheFunctionsOfTheHost()
    {
        Host host;
        QQmlEngine engine;
        engine.rootContext()->setContextObject(&host);
        QCOMPARE(evaluate(engine, "Linvo.i18nd('domain', 'text', 7)"), "domain/text/7");
        // The host lacks this function, so Linvo fills in the text itself.
        QCOMPARE(evaluate(engine, "Linvo.i18ndc('domain', 'context', '%1 of %2', 'one', 2)"), "one of 2");
    }
};

QTEST_GUILESS_MAIN(LinvoTest)

#include "linvotest.moc"
