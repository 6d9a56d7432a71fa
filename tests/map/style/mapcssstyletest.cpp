/*
 * Evaluates small stylesheets for a single closed way and checks the layers, tag values and pen
 * widths that result. StyledWay does the common work in a fixed order: parse, tag the way, compile
 * against the data set, initialize the state, evaluate. The tests then read its result, or
 * evaluate again with another state or without the index. Most of the expected values are compact
 * strings, such as "a1 b" for layer a with z-index 1 and layer b without any.
 */
#include <support/mapcsshelpers.h>

#include <nimbor/map/style/penwidthutil.h>

#include <QTest>

using namespace NimborIndoorMap;
using namespace Qt::StringLiterals;

namespace {

/** A stylesheet, evaluated at zoom 18.5 for a closed way with tags given as "key=value,key=value". */
struct StyledWay {
    StyledWay(const QByteArray &sheet, const QByteArray &tags)
        : style(parseText(sheet))
    {
        for (const QByteArray &tag : tags.split(',')) {
            const QByteArrayList parts = tag.split('=');
            // Keys come from the same data set that the style is compiled against, so selectors
            // and tags meet on the same keys. A tag without "=" gets an empty value.
            OSM::setTagValue(way.tags, dataSet.makeTagKey(parts.first().constData()), parts.value(1));
        }
        // Twice, as happens when an overlay adds keys.
        style.compile(dataSet);
        style.compile(dataSet);
        style.initializeState(state);
        style.evaluate(state, result);
    }

    /** Each layer's name, followed by its z-index if it has one. */
    QByteArray layers() const
    {
        QByteArrayList names;
        for (const MapCSSResultLayer &layer : result.results()) {
            const auto *z = layer.declaration(MapCSSProperty::ZIndex);
            // A layer can be in the result without a z-index, and then its name stands alone. That
            // tells a layer whose rule failed from one whose declarations were applied.
            names << QByteArray(layer.layerSelector().isNull() ? "default" : layer.layerSelector().name())
                         + (z ? QByteArray::number(z->intValue()) : "");
        }
        return names.join(' ');
    }

    MapCSSStyle style;
    OSM::DataSet dataSet;
    // The first and last node are the same, which closes the way and lets it match area as well as
    // line.
    OSM::Way way{1, {}, {1, 2, 3, 1}, {}};
    // Holds the address of the way beside it, so the way has to be declared earlier, and a copied
    // StyledWay would still point into the old one.
    MapCSSState state{&way, 18.5};
    MapCSSResult result;
};

}

class MapCSSStyleTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void appliesRules_data()
    {
        QTest::addColumn<QByteArray>("sheet");
        QTest::addColumn<QByteArray>("layers");
        const auto row = [](const char *name, const QByteArray &sheet, const QByteArray &layers) {
            QTest::newRow(name) << sheet << layers;
        };
        // A rule for another type leaves no trace, not even its layer. The last selector wants a
        // way inside an area, which this way is not.
        row("types", "node::a, way::b, relation::c, area::d, line::e, canvas::f, area way::g {}", "b d e");
        // Zoom 18.5 still belongs to the single level z18 but lies past the end of z-18, so a
        // matches and b does not.
        row("zoom", "*|z18::a, *|z-18::b, *|z17-19::c, *|z19-::d, *|z17::e, *:hovered::f {}", "a c");
        // Unlike a wrong type or zoom, a failed condition leaves the layer behind: b and e show up
        // without a number. A missing tag counts as different from x, hence c1.
        row("text", "*[name=x]::a, *[name!=x]::b, *[no!=x]::c, *[!no]::d, *[no]::e { z-index: 1; }", "a1 b c1 d1 e");
        // Values are compared as numbers where both sides are numbers, so -1 equals -1.0. The name
        // x is no number: it is not below 0, yet it differs from 0.
        row("numbers", "*[level<0]::a, *[level=-1.0]::b, *[name<0]::c, *[name!=0]::d { z-index: 1; }", "a1 b1 c d1");
        // The tags say opening_hours=off, but the state has no cache of opening hours to ask, so
        // the way counts as not closed.
        row("never closed without a cache", "*[qv:closed]::a, *[!qv:closed]::b { z-index: 1; }", "a b1");
        row("later wins", "*[name] { z-index: 1; } *[level] { z-index: 2; } *[no] { z-index: 3; }", "default2");
        // The failed first rule already puts a in front of b, and the last rule fills in a without
        // moving it.
        row("failed rules order layers", "*[no]::a {} *::b {} *::a { z-index: 1; }", "a1 b");
        // A class works only for rules after the one that sets it, and only in the same layer. The
        // first rule comes too early, and c in the default layer does not reach a; b sets its own
        // c and gets 1.
        row("classes",
            "*.c { z-index: 9; } * { set .c; } *.c::a, *.d { z-index: 8; } *::b { set .c; } *.c::b { z-index: 1; }",
            "default a b1");
        // Tags set by a rule hide those of the way for the rules that follow, so name is y by the
        // time the last selector asks for x.
        row("set tags", "*[t=v] { z-index: 9; } * { set t='v'; set name='y'; } *[name=x] { z-index: 8; }", "default");
        row("computed tags", "* { set t=eval(tag('name') . 'y'); } *[t=xy] { z-index: 1; }", "default1");
    }

    void appliesRules()
    {
        QFETCH(QByteArray, sheet);
        StyledWay styled(sheet, "name=x,level=-1,opening_hours=off");
        QTEST(styled.layers(), "layers");
        // Without its index the style must give the same layers. The result object is used again,
        // so evaluate() also has to clear what the first round left there.
        dropIndex(styled.style);
        styled.style.evaluate(styled.state, styled.result);
        QTEST(styled.layers(), "layers");
    }

    void stylesCanvasByWholeFloor()
    {
        StyledWay styled("canvas { z-index: 1; } canvas[level>0] { z-index: 2; } canvas[name], * { z-index: 3; }",
                         "name=x");
        // Floor levels count in tenths here: 5 is half a floor and does not exceed level 0, while
        // 10 is level 1. The third rule applies to neither, since the canvas has no name tag and *
        // does not include it.
        styled.style.evaluateCanvas({.floorLevel = 5}, styled.result);
        QCOMPARE(styled.layers(), "default1");
        styled.style.evaluateCanvas({.floorLevel = 10}, styled.result);
        QCOMPARE(styled.layers(), "default2");
    }

    void computesExpressions_data()
    {
        QTest::addColumn<QByteArray>("expression");
        QTest::addColumn<QByteArray>("value");
        const auto row = [](const QByteArray &expression, const QByteArray &value) {
            QTest::newRow(expression.left(60)) << expression << value;
        };
        // Strings are read as numbers and the empty one as 0, so this is 1 + 6 - 0.
        row("1 + '2' * 3 - ''", "7");
        row("true + 1", "nan");
        row("5 / '0'", "");
        // Equality with a string goes by text, which makes 1 differ from '1.0'. A missing tag
        // equals nothing, not even itself.
        row("(1 == '1') . (1 == '1.0') . (tag('no') == tag('no'))", "truefalsefalse");
        row("boolean('no') . boolean('No')", "falsetrue");
        // The parts are 1, 2, -2, 0 and 1.41421, joined without a separator: int() cuts towards
        // zero and gives 0 for text.
        row("max(1, 'x') . min(3, 2) . int(0 - 2.7) . int('x') . sqrt(2)", "12-201.41421");
        row("any(tag('no'), 0, prop('text'), 'last')", "label");
        row("cond(2 <= 1, 'a', replace('a-b-c', '-', '+'))", "a+b+c");
        row("tag('name') . ' reads its own tag'", "x reads its own tag");
        // Each of the 40 calls makes four letters out of one, which would come to 4 to the power
        // of 40. The result has to be given up as empty instead of filling the memory.
        row("replace("_ba.repeated(40) + "'a'" + ", 'a', 'aaaa')"_ba.repeated(40), "");
    }

    void computesExpressions()
    {
        QFETCH(QByteArray, expression);
        // The value is stored in the very tag that it may read, and the text property is there for
        // prop('text') to find.
        StyledWay styled("* { text: 'label'; set name = eval(" + expression + "); }", "name=x");
        QVERIFY(!styled.style.isEmpty());
        QTEST(styled.result[{}].resolvedTagValue("name", styled.state).value_or(""), "value");
    }

    void readsWidths_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QByteArray>("tag");
        QTest::addColumn<double>("width");
        QTest::addColumn<bool>("inMeters");
        const auto row = [](const QByteArray &value, const QByteArray &tag, double width, bool inMeters) {
            QTest::newRow(QByteArray(value + ' ' + tag)) << value << tag << width << inMeters;
        };
        row("3pt", "a=b", 3, false);
        row("3m", "a=b", 3, true);
        row("width", "a=b", 0, false);
        // The last entry of a list of widths counts, as the next row shows: 2;30cm gives 0.3 and
        // not 2.
        row("width", "width=3;4.5 m", 4.5, true);
        row("width", "width=2;30cm", 0.3, true);
        row("width", "width=+10 ft", 3.048, true);
        // Infinite, overflowing and negative widths become 0, still in metres.
        row("width", "width=inf", 0, true);
        row("width", "width=1e999", 0, true);
        // A gauge is given in millimetres and its first entry counts, so 1435 gives 1.435 m.
        // Excessive values are capped, at 3 m for a gauge and 100 m for a crown.
        row("gauge", "gauge=1435;1000", 1.435, true);
        row("gauge", "gauge=1e9", 3, true);
        row("diameter_crown", "diameter_crown=1e9", 100, true);
        row("width", "width=-4", 0, true);
    }

    void readsWidths()
    {
        QFETCH(QByteArray, value);
        QFETCH(QByteArray, tag);
        StyledWay styled("* { width: " + value + "; }", tag);
        // penWidth() reports the unit through this variable. It starts as Pixel, so a row in
        // metres passes only if the call changed it.
        Unit unit = Unit::Pixel;
        QTEST(PenWidthUtil::penWidth(&styled.way, styled.result[{}].declaration(MapCSSProperty::Width), unit), "width");
        QTEST(unit == Unit::Meter, "inMeters");
    }
};

QTEST_GUILESS_MAIN(MapCSSStyleTest)
#include "mapcssstyletest.moc"
