/*
 * Checks how labels are placed, coloured and hidden by painting small sketched maps and measuring
 * the result. A sketch collects nodes, ways and boxes with their tags, and its painter turns them,
 * with a style sheet, into a map whose image is searched for the bounds of a colour or of ink.
 * Where pixels cannot tell, the tests read the flags and hit boxes of the scene graph's labels.
 * They do so only after painting, and paint again after changing the time or the pixel ratio.
 */
#include <support/sketch.h>

#include <nimbor/map/scene/labelitem.h>

#include <QTest>

using namespace NimborIndoorMap;
using namespace Qt::StringLiterals;
using TestSupport::MapPainter;
using TestSupport::Sketch;

namespace {

using Nodes = std::vector<std::pair<QPointF, QByteArray>>;

/** The box around the pixels that @p matches. */
template<typename Predicate>
QRect boundsOf(const QImage &image, Predicate matches)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (matches(image.pixelColor(x, y))) {
                // Uniting with the initial null rectangle gives the pixel itself, so the first
                // match sets the bounds. Without a match the result stays null, and isEmpty()
                // holds for it.
                bounds |= QRect(x, y, 1, 1);
            }
        }
    }
    return bounds;
}

// The match is exact, so antialiased pixels at the rim of a shape, which mix two colours, do not
// count towards its bounds.
QRect boundsOfColor(const QImage &image, const QColor &color)
{
    return boundsOf(image, [&color](const QColor &pixel) { return pixel.rgb() == color.rgb(); });
}

// White has a green value of 255 and falls out, while black text and a red halo, both with 0,
// count. Pure green would not count as ink.
QRect boundsOfInk(const QImage &image)
{
    return boundsOf(image, [](const QColor &pixel) { return pixel.green() < 240; });
}

// Takes the last, topmost item of the scene. It must exist and be a label, as the cast to a
// reference throws std::bad_cast otherwise.
const LabelItem &firstLabel(const MapPainter &map)
{
    return dynamic_cast<const LabelItem &>(*map.sceneGraph.items().back().payload);
}

}

class LabelRenderingTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void hidesWhatCollides_data()
    {
        // What remains of each label, from the bottom up: I for its icon or shield and T for its text.
        QTest::addColumn<Nodes>("nodes");
        QTest::addColumn<QByteArray>("visible");
        const QPointF a(100, 100);
        // Icons are 20 wide, so neighbours one step apart overlap by 5 pixels, while those two
        // steps apart leave a gap of 10.
        const QPointF step(15, 0);
        // An icon moved by 24 clears the other icon, which ends 10 below its centre, but lies
        // where that node's text goes.
        const QPointF below(0, 24);
        QTest::newRow("apart") << Nodes{{{40, 40}, "i=1,t=M"}, {a, "i=1,t=M"}} << "IT IT"_ba;
        QTest::newRow("upper icon wins") << Nodes{{a, "i=1,t=M"}, {a + step, "i=1,t=M"}} << "- IT"_ba;
        // The icons span 75 to 95, 90 to 110 and 105 to 125. The last one hides the middle one,
        // which then no longer counts against the first.
        QTest::newRow("hidden icon hides none")
            << Nodes{{a - step, "i=1"}, {a, "i=1"}, {a + step, "i=1"}} << "I - I"_ba;
        QTest::newRow("icon may overlap") << Nodes{{a, "i=1"}, {a, "i=1,free=icon"}} << "I I"_ba;
        QTest::newRow("other layer") << Nodes{{a, "i=1,t=M"}, {a, "i=1,t=M,layer=1"}} << "IT IT"_ba;
        QTest::newRow("upper text wins") << Nodes{{a, "t=M"}, {a, "t=M"}} << "- T"_ba;
        // Icons take their place before texts do, even those of labels further down: the upper
        // label keeps its icon but loses its text to the lower icon.
        QTest::newRow("lower icon beats text") << Nodes{{a + below, "i=1"}, {a, "i=1,t=M"}} << "I I"_ba;
        QTest::newRow("text may overlap") << Nodes{{a, "t=M"}, {a, "t=M,free=text"}} << "T T"_ba;
        // The two parts of a label are hidden separately. The lower icon gives way to the upper
        // one, while its text may overlap and stays.
        QTest::newRow("text outlives icon") << Nodes{{a, "i=1,t=M,free=text"}, {a, "i=1"}} << "T I"_ba;
        // A shield competes as an icon does: it hides the icon below it and also beats the text
        // above it, which comes later in the order but is only text.
        QTest::newRow("shield") << Nodes{{a, "i=1"}, {a, "t=M,shield=1"}, {a, "t=M"}} << "- I -"_ba;
    }
    void hidesWhatCollides()
    {
        QFETCH(Nodes, nodes);
        Sketch sketch;
        // The order of the nodes is the order of the scene's items, which the expected string
        // relies on.
        for (const auto &[position, tags] : nodes) {
            sketch.node(position, tags);
        }
        const auto map = sketch.painter(R"(
            node { text: t; font-size: 10px; icon-width: 20; }
            node[i] { icon-image: "square"; }
            node[shield] { shield-color: #0000ff; }
            node[free=icon] { icon-allow-icon-overlap: true; }
            node[free=text] { icon-allow-text-overlap: true; })");
        map->paint();

        QByteArrayList visible;
        for (const SceneGraphItem &item : map->sceneGraph.items()) {
            const auto &label = dynamic_cast<const LabelItem &>(*item.payload);
            // A part is visible if the label paints in that phase at all and the part has not been
            // flagged as hidden, so a label without text never reports T.
            const bool icon = label.renderPhases() & LabelItem::IconPhase && !(label.flags & LabelItem::IconHidden);
            const bool text = label.renderPhases() & LabelItem::LabelPhase && !(label.flags & LabelItem::TextHidden);
            visible << (icon && text ? "IT" : icon ? "I" : text ? "T" : "-");
        }
        QTEST(visible.join(' '), "visible");
    }

    void paintsIconsInTheirColors()
    {
        const auto map = Sketch()
                             .node({50, 50}, "shop=bakery,opening_hours=Mo-Su 08:00-18:00")
                             .node({100, 50}, "faint=1")
                             .node({150, 50}, "covered=1")
                             .node({150, 65}, "other=1")
                             .painter(R"(node { icon-image: "square"; icon-width: 20; }
                                         node[shop] { icon-color: #ff0000; }
                                         node[qv:closed] { icon-color: #808080; }
                                         node[faint] { icon-opacity: 0.4; })");
        const auto showHour = [&map](int hour) {
            // The end is an hour later, so the hour must be below 23: QTime(24, 0) is not a valid
            // time.
            map->view.setBeginTime({QDate(2030, 1, 7), QTime(hour, 0)});
            map->view.setEndTime({QDate(2030, 1, 7), QTime(hour + 1, 0)});
            return map->paint();
        };
        QCOMPARE(showHour(12).pixelColor(50, 50), Qt::red);
        // From 22:00 to 23:00 the bakery is closed, and the later rule for closed places replaces
        // the red of the shop rule.
        const QImage night = showHour(22);
        QCOMPARE(night.pixelColor(50, 50), QColor(128, 128, 128));
        // A black icon at 40 % over white leaves 255 * 0.6 = 153, give or take one for rounding.
        QVERIFY(std::abs(night.pixelColor(100, 50).red() - 153) <= 1);
        // The two icons are 15 apart and collide. The upper one covers y from 55 to 75 only, so
        // the place of the hidden one shows the white canvas.
        QCOMPARE(night.pixelColor(150, 50), Qt::white);
        QCOMPARE(night.pixelColor(150, 65), Qt::black);
    }

    void nestsShieldFrameAndCasing()
    {
        const auto map = Sketch().node({100, 100}, "ref=7").painter(R"(node {
            shield-text: ref; font-size: 40px; shield-color: #0000ff; shield-frame-color: #ff0000;
            shield-frame-width: 2; shield-casing-color: #00ff00; shield-casing-width: 3; })");
        const QImage image = map->paint();
        const QRect shield = boundsOfColor(image, Qt::blue);
        QVERIFY((shield.center() - QPoint(100, 100)).manhattanLength() <= 2);
        // The frame lies outside the shield and the casing outside the frame, so their widths add
        // up: 2 pixels to the frame's edge and 2 + 3 = 5 to the casing's.
        QCOMPARE(boundsOfColor(image, Qt::red), shield.adjusted(-2, -2, 2, 2));
        QCOMPARE(boundsOfColor(image, Qt::green), shield.adjusted(-5, -5, 5, 5));
        QVERIFY(shield.contains(boundsOfColor(image, Qt::black)));
    }

    void casesIconsInAContrastingColor()
    {
        // Without a colour of its own, a casing is black or white like the canvas, whichever stands out more.
        const auto map = Sketch()
                             .box({10, 10, 180, 180}, "floor=1")
                             .node({50, 50}, "pale=1")
                             .node({100, 50}, "dark=1")
                             .node({150, 50}, "red=1")
                             .node({50, 120}, "bare=1")
                             .painter(R"(area { fill-color: #808080; }
                                         node { icon-image: "square"; icon-width: 20; icon-casing-width: 2; }
                                         node[pale] { icon-color: #c0c0c0; }
                                         node[dark] { icon-color: #404040; }
                                         node[red] { icon-color: #404040; icon-casing-color: #ff0000; }
                                         node[bare] { icon-color: #c0c0c0; icon-casing-width: 0; })");
        // Icon and casing must both scale with the pixel ratio: 20 and 2 pixels become 40 and 4.
        for (const double ratio : {1.0, 2.0}) {
            map->setDevicePixelRatio(ratio);
            const QImage image = map->paint();
            // What of @p color lies within 25 pixels of the node at @p position.
            const auto boundsNear = [&](QPointF position, const QColor &color) {
                // The position is scaled to device pixels but the margin of 25 is not. At ratio 2
                // an icon with its casing takes 48 pixels and still fits into the 50.
                const QRect around = QRectF(position * ratio, QSizeF()).adjusted(-25, -25, 25, 25).toRect();
                // The copy counts its pixels from zero, so the bounds are moved back to the
                // image's coordinates. Empty bounds stay empty.
                return boundsOfColor(image.copy(around), color).translated(around.topLeft());
            };
            const int icon = int(20 * ratio);
            const int width = int(2 * ratio);
            for (const auto &[position, iconColor, casingColor] :
                 {std::tuple{QPointF(50, 50), QColor(0xc0c0c0), QColor(Qt::black)},
                  {QPointF(100, 50), QColor(0x404040), QColor(Qt::white)},
                  {QPointF(150, 50), QColor(0x404040), QColor(Qt::red)}}) {
                const QRect drawn = boundsNear(position, iconColor);
                QCOMPARE(drawn.size(), QSize(icon, icon));
                // The grey floor lies behind all of these icons, so white found here comes from
                // the casing and not from the canvas.
                QCOMPARE(boundsNear(position, casingColor), drawn.adjusted(-width, -width, width, width));
            }
            QCOMPARE(boundsNear({50, 120}, QColor(0xc0c0c0)).size(), QSize(icon, icon));
            // A width of 0 turns the casing off, although an icon of this colour would otherwise
            // get a black one.
            QVERIFY(boundsNear({50, 120}, Qt::black).isEmpty());
        }
    }

    void paintsTextWithinItsHitBox_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::newRow("one word") << "Information"_ba;
        QTest::newRow("wrapped") << "Lost and found office"_ba;
        QTest::newRow("word beyond the width") << "Reisezentrumsvorhalle Ost"_ba;
        QTest::newRow("line feed") << "Gate\nA 12"_ba;
        // This must appear literally. Read as rich text it would leave no ink, and the check of
        // the width would fail.
        QTest::newRow("markup") << "<b></b>"_ba;
    }
    void paintsTextWithinItsHitBox()
    {
        QFETCH(QByteArray, name);
        const auto map =
            Sketch().node({100, 100}, "name=" + name).painter("node { text: name; font-size: 12px; max-width: 60; }");
        for (const double ratio : {1.0, 2.0}) {
            map->setDevicePixelRatio(ratio);
            const QRectF ink = boundsOfInk(map->paint());
            // The hit box is in the view's coordinates and the ink in device pixels, so the box is
            // mapped before they are compared.
            const QRectF box = map->view.deviceTransform().mapRect(firstLabel(*map).textHitBox(&map->view));
            QVERIFY(box.adjusted(-2, -2, 2, 2).contains(ink));
            // The lower bound keeps the box from being far too large: one of 60 pixels needs more
            // than 48 pixels of ink.
            QVERIFY(ink.width() > 0.8 * box.width());
        }
    }

    void surroundsTextWithHalo()
    {
        const auto map = Sketch().node({100, 100}, "name=H").painter(R"(
            node { text: name; font-size: 40px; text-halo-color: #ff0000; text-halo-radius: 4; })");
        const QImage image = map->paint();
        const QRect letter = boundsOfColor(image, Qt::black);
        // The halo has a radius of 4. The ink has to reach at least 2 and at most 6 pixels beyond
        // the black of the letter, which leaves room for blurred edges.
        QVERIFY(boundsOfInk(image).contains(letter.adjusted(-2, -2, 2, 2)));
        QVERIFY(letter.adjusted(-6, -6, 6, 6).contains(boundsOfInk(image)));
    }

    void turnsTextAlongItsLine()
    {
        const auto map = Sketch()
                             .way({{100, 20}, {100, 180}}, "name=Bahnhofstrasse")
                             .painter("way { width: 1; text: name; font-size: 12px; text-position: line; }");
        const QRect ink = boundsOfInk(map->paint());
        // The way runs straight down, so the name must cover its middle and be much taller than
        // wide.
        QVERIFY(ink.contains(100, 100) && ink.height() > 3 * ink.width());
    }

    void collidesAndIsHitWithItsTurnedBox()
    {
        // The name runs up to the right; its upright box would lie below the short name and left of it.
        const auto build = [](bool withKiosk) {
            Sketch sketch;
            sketch.way({{40, 160}, {160, 40}}, "name=Bahnhofstrasse");
            if (withKiosk) {
                // This point lies on the way, as 127 + 73 = 200 like the sum at either end, so the
                // short name collides with the turned one. The way gets the id 1 and the node 2.
                sketch.node({127, 73}, "name=Kiosk");
            }
            // An invisible line, so that only the label can be hit.
            return sketch.painter(R"(node, way { text: name; font-size: 12px; }
                                     way { width: 1; color: #00000000; text-position: line; })");
        };
        const auto textHidden = [](const MapPainter &map, OSM::Id id) {
            for (const SceneGraphItem &item : map.sceneGraph.items()) {
                if (const auto *label = dynamic_cast<const LabelItem *>(item.payload.get());
                    label && item.element.id() == id) {
                    return bool(label->flags & LabelItem::TextHidden);
                }
            }
            // An element without a label counts as hidden. The map without the kiosk shows that
            // the way does have one.
            return true;
        };

        const auto crossing = build(true);
        crossing->paint();
        QVERIFY(textHidden(*crossing, 1));
        QVERIFY(!textHidden(*crossing, 2));

        const auto alone = build(false);
        alone->paint();
        QVERIFY(!textHidden(*alone, 1));
        QCOMPARE(alone->elementAt({125, 75}).id(), 1);
        QCOMPARE(alone->elementAt({75, 125}).id(), 1);
        // These points are level with the middle of the name but 38 pixels to its sides, where an
        // upright box would reach and the turned one does not.
        QVERIFY(alone->elementAt({62, 100}).isNull());
        QVERIFY(alone->elementAt({138, 100}).isNull());
    }
};

QTEST_MAIN(LabelRenderingTest)
#include "labelrenderingtest.moc"
