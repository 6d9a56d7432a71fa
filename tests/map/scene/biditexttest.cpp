/*
 * Checks that BidiText::isolated() wraps a name that carries direction controls in an isolate, so
 * that an override left open cannot reorder the text around it, and that other names come back
 * unchanged. A table of names covers the function itself, and one sketched map shows that the text
 * of a label is wrapped in the same way.
 */
#include <support/sketch.h>

#include <nimbor/map/scene/biditext.h>
#include <nimbor/map/scene/labelitem.h>

#include <QTest>

using namespace NimborIndoorMap;
using namespace Qt::StringLiterals;

class BidiTextTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void isolatesNamesWithDirectionControls_data()
    {
        // < and > stand for the isolate that begins and ends the name, | for one that the name itself opens.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        QTest::newRow("plain") << u"Gleis 1"_s << u"Gleis 1"_s;
        QTest::newRow("right to left, no controls") << u"\u05D0\u05D1 3"_s << u"\u05D0\u05D1 3"_s;
        QTest::newRow("override left open") << u"\u202Ekoorb"_s << u"<\u202Ekoorb>"_s;
        QTest::newRow("embedding closed") << u"a\u202Bb\u202C"_s << u"<a\u202Bb\u202C>"_s;
        // A closing control with nothing to close is dropped. If kept, it would end the outer
        // isolate at once and leave the override outside it.
        QTest::newRow("stray pop of an isolate") << u"\u2069\u202Eevil"_s << u"<\u202Eevil>"_s;
        // Two closings follow the name: one for the isolate it left open, one for the outer one.
        QTest::newRow("isolate left open") << u"\u2067x"_s << u"<|x>>"_s;
        QTest::newRow("isolate closed") << u"\u2066x\u2069"_s << u"<|x>>"_s;
    }
    void isolatesNamesWithDirectionControls()
    {
        QFETCH(QString, name);
        QFETCH(QString, shown);
        shown.replace(u'<', u'\u2068').replace(u'>', u'\u2069');
        QString result = BidiText::isolated(name);
        // Both openings become |, so the table does not tell them apart.
        for (const QChar opening : {u'\u2066', u'\u2067'}) {
            result.replace(opening, u'|');
        }
        QCOMPARE(result, shown);
    }

    void isolatesLabels()
    {
        const auto map = TestSupport::Sketch().node({100, 100}, "name=\u202Ekoorb"_ba).painter("node { text: name; }");
        const auto &label = dynamic_cast<const LabelItem &>(*map->updateScene().items().front().payload);
        QCOMPARE(label.text.text(), u"\u2068\u202Ekoorb\u2069"_s);
    }
};

QTEST_MAIN(BidiTextTest)
#include "biditexttest.moc"
