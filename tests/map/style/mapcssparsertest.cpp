/*
 * Feeds MapCSS text and files to MapCSSParser and compares what comes out: the style written back
 * by toText(), or the error with its position. Most rows pass through parseText(), while the
 * import test parses real files, since relative imports need a location. Parsing returns an empty
 * style on failure, and the parser then holds the error, the message and the URL of the sheet at
 * fault until it parses again.
 */
#include <support/mapcsshelpers.h>
#include <support/testfiles.h>

#include <QTemporaryDir>
#include <QTest>

using namespace NimborIndoorMap;
using namespace Qt::StringLiterals;

class MapCSSParserTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void writesWhatItRead_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("written");
        // The written form is normalized rather than a copy of the input: hover, for example,
        // comes back as hovered.
        QTest::newRow("selector") << "node.a|z17-19[b:c][!d][e>=-1.5]:hover::f {}"_ba
                                  << "node.a|z17-19[b:c][!d][e>=-1.5]:hovered::f { }"_ba;
        // Selectors of the same layer are gathered, in the order in which the layers first appear,
        // and the unknown type foo is written as *.
        QTest::newRow("union, by layer") << "way::x, foo|z3 line, area|z-4::x {}"_ba
                                         << "way::x, area|z-4::x, *|z3 line { }"_ba;
        // Colours are written with alpha first. Short digits are doubled, so #abc becomes
        // #ffaabbcc, and rgba() takes parts from 0 to 1, where .5 gives 7f.
        QTest::newRow("colours") << "* { color: #abc; color: #80112233; color: rgba(1, .5, 0, 0.); }"_ba
                                 << "* { color: #ffaabbcc; color: #80112233; color: #00ff7f00; }"_ba;
        // The unknown property wid vanishes without failing the sheet, and url("i") is kept as a
        // plain string.
        QTest::newRow("values")
            << "* { width: -2 m; wid: 1; dashes: 4,2; text: 'a\\'\\t'; /* * */ image: url(\"i\"); }"_ba
            << "* { width: -2m; dashes: 4, 2; text: \"a'\\t\"; image: \"i\"; }"_ba;
        QTest::newRow("set") << "* { set a; set b:c=-2; set .d; set e=eval('1'); }"_ba
                             << "* { set a; set b:c = -2; set .d; set e = eval(1); }"_ba;
        // The dot binds loosest, then the comparison, then &&, and ! takes in the whole sum after
        // it. Two dots in a row make one concat() of three arguments, and co comes out as concat.
        QTest::newRow("precedence") << "* { text: eval(1 > 2 && !3 + 4 * 5 . co(6, 7) . 8); }"_ba
                                    << "* { text: eval(concat((1>(2&&!(3+(4*5)))), concat(6, 7), 8)); }"_ba;
    }

    void writesWhatItRead()
    {
        QFETCH(QByteArray, text);
        QTEST(toText(parseText(text)).simplified(), "written");
    }

    void reportsErrors_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty")
            << ""_ba
            << "syntax error, unexpected end of file, expecting T_STAR or T_KEYWORD_IMPORT or T_IDENT: URL:1:1";
        QTest::newRow("no colon") << "node { width 2; }"_ba
                                  << "syntax error, unexpected T_DOUBLE, expecting T_COLON: URL:1:14";
        QTest::newRow("no semicolon") << "node {\nwidth: 2 }"_ba
                                      << "syntax error, unexpected T_RBRACE, expecting T_SEMICOLON: URL:2:9";
        QTest::newRow("many choices") << "node { width: ; }"_ba
                                      << "syntax error, unexpected T_SEMICOLON: URL:1:15";
        // Errors found in the expression rather than in the grammar have no text and no position,
        // hence the leading colon and 0:0.
        QTest::newRow("unknown function") << "* { text: eval(nope(1)); }"_ba
                                          << ": URL:0:0";
        QTest::newRow("too few arguments") << "* { text: eval(cond(1)); }"_ba
                                           << ": URL:0:0";
        // Open brackets pile up in the parser, whereas a long sum makes a tree one level deeper
        // with each plus. Both must end as an error before the depth exhausts the call stack.
        QTest::newRow("deep stack") << "* { text: eval(" + "("_ba.repeated(20000) << "memory exhausted: URL:1:";
        QTest::newRow("deep tree") << "* { text: eval(" + "1+"_ba.repeated(200000) + "1); }"
                                   << "memory exhausted: URL:1:";
    }

    void reportsErrors()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, message);
        MapCSSParser parser;
        // The error is read from this parser after the call, so parseText() has to work on it by
        // reference and not move it into an object of its own.
        QVERIFY(parseText(text, std::move(parser)).isEmpty());
        QCOMPARE(parser.error(), MapCSSParserError::SyntaxError);
        // Only as much as the row spells out is compared, which lets a row stop before the column.
        QCOMPARE(parser.errorMessage().replace(parser.url().toString(), "URL").left(message.size()), message);
    }

    void followsImports()
    {
        const QTemporaryDir directory;
        const QString top = directory.filePath("top.mapcss");
        const QString inner = directory.filePath("inner.mapcss");
        TestSupport::writeFile(top, "node {} @import url('inner.mapcss') c; @import url('inner.mapcss');");

        MapCSSParser parser;
        QVERIFY(parser.parse(top).isEmpty());
        // The error belongs to the imported sheet, so url() names inner.mapcss and not the file
        // given to parse().
        QCOMPARE(parser.error(), MapCSSParserError::FileNotFoundError);
        QCOMPARE(parser.url(), QUrl::fromLocalFile(inner));

        TestSupport::writeFile(inner, "way {}");
        // Importing a sheet twice in sequence is no cycle. The first import carries the class c,
        // which is set on its rule; the second leaves the rule as it is.
        QCOMPARE(toText(parser.parse(top)).simplified(), "node { } way { set .c; } way { }");
        QVERIFY(!parser.hasError());

        // The ./ makes the path differ as text, yet it has to be recognized as the sheet being
        // parsed.
        TestSupport::writeFile(inner, "@import url('./top.mapcss');");
        QVERIFY(parser.parse(top).isEmpty());
        QVERIFY(parser.errorMessage().startsWith("circular import of file://" + top));

        // This device never ends, so it has to be turned down before anything tries to read it
        // whole.
        TestSupport::writeFile(inner, "@import url('/dev/zero');");
        QVERIFY(parser.parse(top).isEmpty());
        QCOMPARE(parser.error(), MapCSSParserError::FileIOError);
    }
};

QTEST_GUILESS_MAIN(MapCSSParserTest)
#include "mapcssparsertest.moc"
