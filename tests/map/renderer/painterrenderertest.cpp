/*
 * Paints sketches and real sites and checks the pixels that the renderer produces. Short runs of
 * pixels are read as strings of colour letters, which show the order and width of what was drawn.
 * Other tests compare whole images, either with strokes made by a plain QPainter or with frames of
 * a renderer that has painted nothing before, because a renderer keeps state between frames. The
 * level, zoom and centre are state of the map's view, so they are set before painting, and
 * positions are converted to pixels only once the view is in place.
 */
#include <support/osmfixtures.h>
#include <support/sketch.h>
#include <support/testfiles.h>

#include <nimbor/map/scene/labelitem.h>

#include <QPainter>
#include <QRegularExpression>
#include <QTest>

using namespace NimborIndoorMap;
using namespace Qt::StringLiterals;
using TestSupport::MapPainter;
using TestSupport::Sketch;

namespace {

/** The pixels from @p start on as letters: r, g, b, w for white, k for black and ? for any mixture. */
QByteArray scan(const QImage &image, QPoint start, QPoint step, int count)
{
    const QHash<QRgb, char> letters{
        {0xffff0000, 'r'}, {0xff00ff00, 'g'}, {0xff0000ff, 'b'}, {0xffffffff, 'w'}, {0xff000000, 'k'}};
    QByteArray result;
    for (int i = 0; i < count; ++i) {
        // Positions are rounded to a centimetre, which can leave a trace of the neighbouring colour.
        const QColor color = image.pixelColor(start + step * i);
        // Channels within 24 steps of either end are pulled to it: (250, 10, 3) becomes pure red
        // and reads as r. A value such as 128 stays as it is and ends up as a question mark.
        const auto snap = [](int channel) { return channel < 24 ? 0 : channel > 231 ? 255 : channel; };
        // The key is built with full alpha, so the transparency of a pixel plays no part in its
        // letter.
        result += letters.value(qRgb(snap(color.red()), snap(color.green()), snap(color.blue())), '?');
    }
    return result;
}

/** How many pixels differ clearly in their green channel. */
int countDifferences(const QImage &a, const QImage &b)
{
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            // The comparison adds 0 or 1. Black and white differ by 255, so slightly different
            // antialiasing stays below the limit, while a missing or misplaced part of a line
            // exceeds it. Image b must be at least as large as a.
            count += std::abs(qGreen(a.pixel(x, y)) - qGreen(b.pixel(x, y))) > 110;
        }
    }
    return count;
}

/** A mezzanine over part of a floor, whose icon lies under the mezzanine: blue floor, red mezzanine, green icon. */
auto halfLevelOverAnIcon()
{
    // The elements get their ids in the order they are added: 1 for the floor, 2 for the mezzanine
    // and 3 for the icon. The hit test relies on them.
    return Sketch()
        .box({20, 20, 160, 160}, "level=0")
        .box({60, 60, 80, 80}, "level=0.5")
        .node({100, 100}, "level=0")
        .painter(R"(area { fill-color: #0000ff; }
                    area[level=0.5] { fill-color: #ff0000; }
                    node { icon-image: "square"; icon-width: 20; icon-color: #00ff00; })");
}

constexpr QPoint Right(1, 0);
constexpr QPoint Down(0, 1);

/** The largest difference of any channel of any pixel, 0 to 255. */
int largestDifference(const QImage &a, const QImage &b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        // Reading lines as QRgb needs 32 bits per pixel in both images, and the second must be at
        // least as large as the first.
        const auto *lineA = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *lineB = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            // The shifts pick blue, green, red and alpha in turn, so a difference in transparency
            // alone counts as well.
            for (const int shift : {0, 8, 16, 24}) {
                largest =
                    std::max(largest, std::abs(int((lineA[x] >> shift) & 0xff) - int((lineB[x] >> shift) & 0xff)));
            }
        }
    }
    return largest;
}

}

// Until a test changes the view, a sketch's coordinates are also pixels of its image, so the
// expected positions can be worked out from the sketch.
class PainterRendererTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void drawsLayerByLayerAndPhaseByPhase()
    {
        const auto map =
            Sketch()
                .way({{20, 100}, {180, 100}}, "highway=road")
                .way({{50, 20}, {50, 180}}, "highway=road")
                .way({{100, 20}, {100, 180}}, "highway=road,layer=1")
                .box({120, 80, 20, 40}, "indoor=room")
                .box({150, 80, 20, 40}, "indoor=room,layer=1")
                .painter(R"(way[highway] { width: 4; color: #ff0000; casing-width: 2; casing-color: #000000; }
                                         area[indoor] { fill-color: #0000ff; z-index: 5; })");
        const QImage image = map->paint();
        // The road is 4 wide around y = 100 and covers the rows 98 to 101. The casing's width of 2
        // is shared by both sides, which gives one black pixel at 97 and one at 102.
        QCOMPARE(scan(image, {30, 96}, Down, 8), "wkrrrrkw");
        // No black shows where roads of one layer cross, because all casings of a layer have to be
        // painted before its strokes.
        QCOMPARE(scan(image, {46, 100}, Right, 8), "rrrrrrrr"); // a junction
        // The road on layer 1 keeps its casing, which cuts through the red of the road below.
        QCOMPARE(scan(image, {96, 100}, Right, 8), "rkrrrrkr"); // a bridge
        // Within a layer the fill stays below the lines, even with a z-index of 5.
        QCOMPARE(scan(image, {130, 96}, Down, 8), "bkrrrrkb");
        // The layer comes before the phase: a room on layer 1 covers the road of the layer below,
        // casing included.
        QCOMPARE(scan(image, {160, 96}, Down, 8), "bbbbbbbb");

        // Metres grow with the zoom and pixels do not, but both grow with the device pixel ratio.
        map->view.setZoomLevel(map->view.zoomLevel() + 1, {0, 100});
        // One zoom level doubles the road to 8 pixels, rows 96 to 103, while the casing remains
        // one pixel on each side. Zooming around y = 100 keeps the road in place.
        QCOMPARE(scan(map->paint(), {60, 94}, Down, 12), "wkrrrrrrrrkw");
        map->setDevicePixelRatio(2);
        // In device pixels the road is now 16 wide around y = 200 and starts at 192. Its casing of
        // two pixels takes 190 and 191, and 189 is still white.
        QCOMPARE(scan(map->paint(), {120, 189}, Down, 12), "wkkrrrrrrrrr");
    }

    void outlinesOrCasesAreas()
    {
        const auto map = Sketch()
                             .box({20, 20, 20, 20}, "indoor=room")
                             .box({60, 20, 20, 20}, "indoor=cased")
                             .box({80, 20, 20, 20}, "indoor=cased")
                             .painter(R"(area { fill-color: #0000ff; color: #ff0000; width: 2; }
                                         area[indoor=cased] { casing-width: 4; casing-color: #000000; })");
        const QImage image = map->paint();
        // The outline of width 2 is centred on the edge at x = 20 and covers the pixels 19 and 20.
        QCOMPARE(scan(image, {17, 30}, Right, 6), "wwrrbb");
        // A casing replaces the outline here. Of its 4 pixels two lie outside, at 58 and 59, and
        // the fill covers the inner two.
        QCOMPARE(scan(image, {57, 30}, Right, 6), "wkkbbb");
        // Between two touching areas the fills hide the casing from both sides. The pixels 79 and
        // 80 right at the seam are left out.
        QCOMPARE(scan(image, {77, 30}, Right, 2) + scan(image, {81, 30}, Right, 2), "bbbb");
    }

    void drawsFootwaysAndCorridorsBelowOutlines_data()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<double>("zoom");
        for (const QString &style : {u"ombrel-light"_s, u"ombrel-dark"_s}) {
            for (const double zoom : {17.0, 19.0, 21.0}) {
                QTest::addRow("%s, zoom %g", qPrintable(style), zoom) << style << zoom;
            }
        }
    }
    void drawsFootwaysAndCorridorsBelowOutlines()
    {
        QFETCH(QString, style);
        QFETCH(double, zoom);
        const auto map = Sketch()
                             .box({0, 0, 200, 200}, "indoor=corridor")
                             .box({110, 60, 60, 80}, "indoor=room")
                             .way({{-50, 100}, {250, 100}}, "highway=footway")
                             .way({{100, -50}, {100, 250}}, "highway=corridor")
                             .painter({});
        // The sketch starts with an empty style sheet, and the named one replaces it here.
        map->setStyleSheet(style);
        map->view.setScreenSize({800, 800});
        map->lookAt(Sketch::coordinate({110, 100}), zoom);
        const QImage image = map->paint();
        const auto gray = [&](QPointF position) {
            return qGray(image.pixel(map->pixelOf(Sketch::coordinate(position))));
        };
        // The darkest pixel across the room's left edge, where a line or the outline shows.
        const auto edge = [&](double y) {
            // The middle of the view is a point on the room's left edge, where the footway enters,
            // so this stretch stays on the screen at every zoom.
            const QPoint at = map->pixelOf(Sketch::coordinate({110, y}));
            int darkest = 255;
            for (int dx = -3; dx <= 3; ++dx) {
                darkest = std::min(darkest, qGray(image.pixel(at + QPoint(dx, 0))));
            }
            return darkest;
        };

        // This spot on the corridor's floor is clear of both lines and of the room, so it serves
        // as the reference for them.
        const int floor = gray({105, 115});
        QCOMPARE_GE(std::abs(gray({105, 100}) - floor), 20);
        QCOMPARE_GE(std::abs(gray({100, 115}) - floor), 20);
        // The footway crosses the edge at y = 100 but not at 120. If it were painted over the
        // outline, the darkest pixels of the two places would differ.
        QCOMPARE_LE(std::abs(edge(100) - edge(120)), 25);
    }

    void paintsPedestrianAreasAsFloor_data() { drawsFootwaysAndCorridorsBelowOutlines_data(); }
    void paintsPedestrianAreasAsFloor()
    {
        QFETCH(QString, style);
        QFETCH(double, zoom);
        // The first two boxes carry no tags of their own. They get the ids 1 and 2, by which the
        // multipolygon takes them as its outer and inner ring.
        const auto map = Sketch()
                             .box({50, 50, 100, 100})
                             .box({120, 120, 15, 15})
                             .multipolygon({{1, "outer"}, {2, "inner"}}, "highway=pedestrian,indoor=yes,level=-1")
                             .box({90, 90, 20, 14}, "indoor=room,shop=bakery,name=Bakery,level=-1")
                             .node({82, 100}, "amenity=atm,level=-1")
                             .box({160, 60, 25, 25}, "indoor=corridor,level=-1")
                             .box({160, 150, 25, 25}, "highway=footway,indoor=yes,level=-1")
                             .box({15, 15, 25, 25}, "highway=pedestrian,area=yes")
                             .way({{15, 55}, {40, 55}}, "highway=pedestrian")
                             .box({15, 150, 25, 25}, "highway=pedestrian")
                             .box({60, 150, 25, 25}, "highway=footway,area=yes")
                             .painter({});
        map->setStyleSheet(style);
        map->view.setScreenSize({600, 600});
        // Room to zoom out to 17, where the sketch is smaller than the screen.
        map->view.setSceneBoundingBox({Sketch::coordinate({-1000, 1200}), Sketch::coordinate({1200, -1000})});
        const auto colorAt = [&](QPointF position) {
            // Moving the view comes first, since both the image and the pixel of the position
            // depend on it. The level is whatever the caller has set last.
            map->lookAt(Sketch::coordinate(position), zoom);
            return map->paint().pixelColor(map->pixelOf(Sketch::coordinate(position)));
        };

        // The view counts levels in tenths, so -10 shows what is tagged as level=-1.
        map->view.setLevel(-10);
        // A plain corridor beside the passage provides the colour that the passage must have at
        // both ends of its floor.
        const QColor corridor = colorAt({172, 72});
        QCOMPARE(colorAt({60, 60}), corridor);
        QCOMPARE(colorAt({139, 139}), corridor);
        QCOMPARE(colorAt({127, 127}), map->sceneGraph.backgroundColor()); // the inner ring
        // A closed footway without area=yes runs round in a loop, inside as much as out.
        QCOMPARE(colorAt({172, 162}), map->sceneGraph.backgroundColor());

        // The room, its icon and its name lie on the passage, and so does the icon of a node.
        map->lookAt(Sketch::coordinate({100, 100}), zoom);
        const QImage image = map->paint();
        // Finds the strongest contrast to the corridor in a square around the position, so thin
        // outlines and symbols are found without knowing their exact pixels.
        const auto contrastTo = [&](QPointF position, int radius) {
            const QPoint at = map->pixelOf(Sketch::coordinate(position));
            int largest = 0;
            for (int dy = -radius; dy <= radius; ++dy) {
                for (int dx = -radius; dx <= radius; ++dx) {
                    largest =
                        std::max(largest, std::abs(qGray(image.pixel(at + QPoint(dx, dy))) - qGray(corridor.rgb())));
                }
            }
            return largest;
        };
        // The room's left edge is at x = 90, so its outline has to show within two pixels of it.
        QCOMPARE_GE(contrastTo({90, 97}, 2), 40);
        bool iconShown = false;
        bool textShown = false;
        for (const SceneGraphItem &item : map->sceneGraph.items()) {
            if (const auto *label = dynamic_cast<const LabelItem *>(item.payload.get())) {
                iconShown = iconShown || (label->hasIcon() && !(label->flags & LabelItem::IconHidden));
                textShown = textShown || (label->flags & LabelItem::HasText && !(label->flags & LabelItem::TextHidden));
            }
        }
        // Of the zooms tested, 17 shows neither, 19 shows icons only and 21 shows names too.
        QCOMPARE(iconShown, zoom >= 19);
        QCOMPARE(textShown, zoom >= 20);
        if (zoom >= 19) {
            QCOMPARE_GE(contrastTo({82, 100}, 3), 60);
            QCOMPARE_GE(contrastTo({100, 97}, 3), 60);
        }

        // Outdoors, squares have the colour of a pedestrian street; only its own level shows the passage.
        map->view.setLevel(0);
        const QColor street = colorAt({27, 55});
        // The tag area=yes makes a closed way a square, for a footway as well as for a pedestrian
        // street.
        QCOMPARE(colorAt({27, 27}), street);
        QCOMPARE(colorAt({72, 162}), street);
        QCOMPARE_NE(street, map->sceneGraph.backgroundColor());
        // The same closed way without area=yes is only a loop, so its middle stays empty.
        QCOMPARE(colorAt({27, 162}), map->sceneGraph.backgroundColor());
        QCOMPARE(colorAt({60, 60}), map->sceneGraph.backgroundColor());
    }

    void paintsHalfLevelsBelowTheIconsOfEveryLevel()
    {
        const auto map = halfLevelOverAnIcon();
        const QImage image = map->paint();
        // The pixels are at x = 40, 70, 100 and 130: floor, mezzanine, icon and mezzanine again.
        // The icon shows although its level is the lower one.
        QCOMPARE(scan(image, {40, 100}, Right * 30, 4), "brgr");
        // A tap finds what it sees, not the mezzanine's floor that is drawn later.
        QCOMPARE(map->elementAt({100, 100}).id(), 3);
        QCOMPARE(map->elementAt({70, 100}).id(), 2);
    }

    void boundsSizesFromTags()
    {
        const auto map = Sketch()
                             .way({{20, 100}, {180, 100}}, "gauge=1e9")
                             .node({100, 40}, "diameter_crown=1e9")
                             .painter(R"(way { width: gauge; color: #ff0000; }
                                         node { icon-image: "circle"; icon-width: diameter_crown;
                                                icon-height: diameter_crown; icon-color: #0000ff; })");
        // At 3 metres the track covers y from 98.5 to 101.5, so the pixels at 96 and 104 stay
        // white and the one at 100 is red.
        const QImage image = map->paint();
        // A track is at most 3 metres wide, and a crown at most 100 across.
        QCOMPARE(scan(image, {30, 96}, Down * 8, 2) + scan(image, {30, 100}, Down, 1), "wwr");
        // A crown of 100 around y = 40 reaches down to 90: the pixels at 40 and 75 are blue and
        // the one at 95 is white.
        QCOMPARE(scan(image, {100, 40}, Down * 35, 2) + scan(image, {100, 95}, Down, 1), "bbw");
    }

    void joinsTheWaysOfAMultipolygon()
    {
        // The three outer ways are neither listed in ring order nor all drawn in the same
        // direction, so joining them means matching their ends and reversing some. The member 99
        // does not exist and must not prevent the ring from closing.
        const auto map = Sketch()
                             .way({{20, 20}, {100, 15}, {180, 20}})
                             .way({{180, 180}, {185, 100}, {180, 20}})
                             .way({{180, 180}, {20, 180}, {20, 20}})
                             .box({90, 50, 20, 20})
                             .multipolygon({{4, "inner"}, {1, "outer"}, {3, "outer"}, {2, "outer"}, {99, "outer"}}, {})
                             .painter("relation { fill-color: #0000ff; color: #ff0000; width: 2; }");
        // The pixels are 10 apart from x = 10. Red marks the outer edge at 20 and the hole's edges
        // at 90 and 110, with white at 100 inside the hole. At y = 60 the right edge bulges to
        // 182.5, so the last pixel, at 180, is still blue.
        QCOMPARE(scan(map->paint(), {10, 60}, Right * 10, 18), "wrbbbbbbrwrbbbbbbb");
    }

    void blendsFillAndTexture()
    {
        const auto map = Sketch().box({20, 20, 160, 20}, "a=1").box({20, 60, 160, 120}, "b=1").painter(R"(
            area { fill-color: #0000ff; fill-opacity: 0.4; }
            area[b] { fill-image: url("scrub.png"); })");
        const QImage before = map->paint();
        // Blue at 40 % over white leaves 255 * 0.6 = 153 of red and green.
        QCOMPARE(before.pixelColor(100, 30), QColor(153, 153, 255));
        const QRect textured(30, 70, 100, 100);
        QSet<QRgb> colors;
        for (int i = 0; i < 100 * 100; ++i) {
            colors.insert(before.pixel(textured.topLeft() + QPoint(i % 100, i / 100)));
        }
        // Full blue must occur next to at least one other colour, so neither an even see-through
        // fill nor an even opaque one passes.
        QVERIFY(colors.contains(qRgb(0, 0, 255)) && colors.size() > 1);

        map->view.setZoomLevel(18, {});
        const QImage zoomed = map->paint();
        map->view.panScreenSpace({7, 3});
        // Panning by (7, 3) moves the content by as much to the left and up, so what was at (7,
        // 13) from the old corner is now at (0, 10). A texture fixed to the screen instead of the
        // map would not match.
        QCOMPARE(map->paint().copy(textured.translated(0, 10)), zoomed.copy(textured.translated(7, 13)));
    }

    /** The shortcuts for lines must not show, so this compares them with plain strokes of the whole line. */
    void strokesLikeThePainter_data()
    {
        QTest::addColumn<QByteArray>("style");
        QTest::addColumn<QPen>("pen");
        const auto pen = [](double width, Qt::PenCapStyle cap, Qt::PenJoinStyle join, const QList<double> &dashes) {
            QPen pen(Qt::black, width, Qt::SolidLine, cap, join);
            // QPen measures dashes in pen widths and the style in pixels, so 12,8 at a width of 4
            // becomes 3,2 here. An empty pattern leaves the pen solid.
            pen.setDashPattern(dashes);
            return pen;
        };
        QTest::newRow("thin") << "width: 2px;"_ba << pen(2, Qt::FlatCap, Qt::RoundJoin, {});
        QTest::newRow("wide") << "width: 12px; linejoin: miter;"_ba << pen(12, Qt::FlatCap, Qt::MiterJoin, {});
        QTest::newRow("round") << "width: 12px; linecap: round;"_ba << pen(12, Qt::RoundCap, Qt::RoundJoin, {});
        QTest::newRow("dashed") << "width: 4px; dashes: 12,8;"_ba << pen(4, Qt::FlatCap, Qt::RoundJoin, {3, 2});
        QTest::newRow("wide dashes") << "width: 8px; dashes: 8,24;"_ba << pen(8, Qt::FlatCap, Qt::RoundJoin, {1, 3});
    }
    void strokesLikeThePainter()
    {
        QFETCH(QByteArray, style);
        QFETCH(QPen, pen);
        // The first line starts 903 pixels left of the image and leaves it on the right. Its
        // dashes must fall as if counted from that distant start, even if the renderer cuts the
        // line short. The second line has sharp corners for the joins and both its ends in view.
        const std::vector<Sketch::Points> lines{{{-903, 10}, {60, 30}, {120, 36}, {400, 90}, {400, 95}, {100, 80}},
                                                {{20, 120}, {80, 110}, {60, 170}, {170, 170}, {170, 120}}};
        const auto map =
            Sketch().way(lines[0], "a=1").way(lines[1], "a=1").painter("way{color: #000000;" + style + '}');

        QImage expected(200, 200, QImage::Format_ARGB32_Premultiplied);
        expected.fill(Qt::white);
        QPainter painter(&expected);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(pen);
        for (const Sketch::Points &line : lines) {
            painter.drawPolyline(line.data(), int(line.size()));
        }
        // The map fades out along its edges, which the plain painter does not do, so a margin of
        // 10 pixels is not compared.
        const QRect clearOfFade(10, 10, 180, 180);
        QCOMPARE_LE(countDifferences(map->paint().copy(clearOfFade), expected.copy(clearOfFade)), 4);
    }

    void fadesOutAtTheEdgesOfTheMap()
    {
        const auto map = Sketch().box({-500, -500, 1200, 1200}, "a=1").painter("area { fill-color: #000000; }");
        // The screen is 100 pixels wider than the map, so the map's right edge at x = 200 lies
        // within the image.
        map->view.setScreenSize({300, 200});
        const QImage image = map->paint();
        for (const auto &[edge, inwards] : {std::pair(QPoint(0, 100), Right), std::pair(QPoint(199, 100), -Right),
                                            std::pair(QPoint(100, 0), Down), std::pair(QPoint(100, 199), -Down)}) {
            QVERIFY(qGray(image.pixel(edge)) > 220);
            // The fade has to be under way 5 pixels from the edge, where the pixel is a mixture,
            // and over at 10, where it is black.
            QCOMPARE(scan(image, edge + inwards * 5, inwards * 5, 2), "?k");
        }
        // The pixels at 201, 250 and 299 lie beyond the map and show nothing of the area, although
        // its box extends much further.
        QCOMPARE(scan(image, {201, 100}, Right * 49, 3), "www");
    }

    void survivesAbsurdSizes_data()
    {
        QTest::addColumn<QByteArray>("size");
        for (const char *size : {"1e300", "-4", "nan", "inf", "9999", "1e-9"}) {
            QTest::newRow(size) << QByteArray(size);
        }
    }
    void survivesAbsurdSizes()
    {
        QFETCH(QByteArray, size);
        // The pattern matches any message, so a single warning during painting fails the test.
        QTest::failOnWarning(QRegularExpression(u".*"_s));
        // The way is 18 million metres long. With dashes and gaps of 0.01 it would fall into
        // hundreds of millions of pieces if it were not cut to the view first. The other values
        // cover dashes of no length and an oversized halo.
        const auto map =
            Sketch().way({{-9e6, 90}, {100, 100}, {9e6, 120}}, "s=" + size).node({100, 100}, "s=" + size).painter(R"(
            way { width: s; color: #ff0000; dashes: 0.01,0.01; casing-width: s; casing-color: #0000ff; casing-dashes: 0,0; }
            node { icon-image: "circle"; icon-width: s; text: s; text-halo-radius: 9999; text-halo-color: #00ff00; })");
        map->lookAt(Sketch::coordinate({100, 100}), 21);
        // The colour does not matter here, only that painting comes to an end and leaves an opaque
        // pixel.
        QCOMPARE(map->paint().pixelColor(100, 100).alpha(), 255);
    }

    void boundsTheWorkForAHugeScribble()
    {
        Sketch::Points scribble;
        for (int i = 0; i < 20'000; ++i) {
            // The points jump about between 70 and 130, for example from (70, 70) to (107, 81) and
            // (83, 92). As 61 and 59 have no common factor, the pattern repeats only after 61 * 59
            // = 3599 points.
            scribble.emplace_back(i * 37 % 61 + 70, i * 11 % 59 + 70);
        }
        const auto map =
            Sketch().way(scribble, "width=500").painter("way { width: width; color: #000000; dashes: 9,1; }");
        map->lookAt(Sketch::coordinate({100, 100}), 21);
        // However the work is limited, the middle of the scribble must still come out nearly
        // black.
        QVERIFY(qGray(map->paint().pixel(100, 100)) < 60);
    }

    void paintsOnlyTheBackgroundWithoutAnArea()
    {
        // One input is empty and the other holds a single node, which has a position but no
        // extent.
        for (const QByteArray &xml : {""_ba, R"(<node id="1" lat="50" lon="8"><tag k="a" v="1"/></node>)"_ba}) {
            MapData data;
            data.setDataSet(TestSupport::dataSetFromXml(xml));
            MapPainter map(data, {20, 20});
            map.setStyleSheetText("canvas { fill-color: #00ff00; } node { text: a; }");
            // The scan runs diagonally across all 20 rows and columns, and the node's text must
            // not show on it.
            QCOMPARE(scan(map.paint(), {}, {1, 1}, 20), QByteArray(20, 'g'));
            QVERIFY(map.elementAt({10, 10}).isNull());
        }
    }

    /** Between frames the renderer keeps what it painted and moves it, which must show nowhere. */
    void pansAsItPaintsAfresh_data()
    {
        QTest::addColumn<QByteArray>("layout");
        QTest::addColumn<double>("ratio");
        // Labels between layers, a see-through area above them, and dashes that must continue across a pan.
        QTest::newRow("layers") << "layers"_ba << 1.0;
        // A half level's floor, painted with all shapes before any icon.
        QTest::newRow("half level") << "half level"_ba << 1.0;
        // Thin and dashed lines in metres that cross the edges of the screen at slants, which the painter shades from
        // where its clip cuts them, and whose widths must not follow the view's latitude while panning.
        QTest::newRow("slanted lines") << "slanted lines"_ba << 1.0;
        // Where some pans move the map by half a device pixel.
        QTest::newRow("slanted lines, 1.5 device pixels") << "slanted lines"_ba << 1.5;
    }
    void pansAsItPaintsAfresh()
    {
        QFETCH(QByteArray, layout);
        QFETCH(double, ratio);
        // Each call builds a new map with a renderer of its own, so nothing painted earlier can be
        // reused in it.
        const auto sketch = [&layout] {
            if (layout == "half level") {
                return halfLevelOverAnIcon();
            }
            if (layout == "slanted lines") {
                return Sketch()
                    .box({-200, -200, 600, 600}, "a=1")
                    .way({{-130, -90}, {330, 170}}, "thin=1")
                    .way({{-90, 330}, {310, -110}}, "thin=1")
                    .way({{-60, -120}, {270, 330}}, "dashed=1")
                    .way({{330, 20}, {-120, 240}}, "solid=1")
                    .painter(R"(
                        area[a] { fill-color: #ffffff; }
                        way[thin] { color: #000000; width: 0.03m; }
                        way[dashed] { color: #0000ff; width: 0.4m; dashes: 5,3; }
                        way[solid] { color: #ff0000; width: 0.3m; })");
            }
            return Sketch()
                .box({-50, 20, 150, 60}, "a=1")
                .box({60, 50, 60, 80}, "b=1,layer=1")
                .way({{20, 20}, {90, 160}, {170, 40}}, "c=1")
                .node({80, 70}, "name=Below")
                .node({100, 160}, "name=Above,layer=1")
                .box({30, 120, 40, 40}, "d=1,layer=2")
                .painter(R"(
                    area[a] { fill-color: #0000ff; color: #ff0000; width: 3; }
                    area[b] { fill-color: #00ff00; opacity: 0.5; color: #000000; width: 1; }
                    area[d] { fill-color: #ff000080; }
                    way[c] { color: #000000; width: 5; dashes: 6,3; }
                    node[name] { text: name; font-size: 14; text-color: #000000; })");
        };
        const auto panned = sketch();
        panned->setDevicePixelRatio(ratio);
        panned->lookAt(Sketch::coordinate({100, 100}), 20.0);
        // This first frame gives the renderer something to keep, without which the first pan would
        // have nothing to move.
        panned->paint();
        QList<QPoint> pans;
        for (const QPoint pan : {QPoint(5, 3), QPoint(-7, 0), QPoint(0, 11), QPoint(30, -20), QPoint(1, 1)}) {
            pans.append(pan);
            panned->view.panScreenSpace(pan);
            const auto fresh = sketch();
            fresh->setDevicePixelRatio(ratio);
            fresh->lookAt(Sketch::coordinate({100, 100}), 20.0);
            // The pans are repeated one by one instead of as a sum, so both views reach their
            // position through the same steps and the same rounding.
            for (const QPoint done : std::as_const(pans)) {
                fresh->view.panScreenSpace(done);
            }
            // The images must be equal in every pixel. As the panned map is never reset, an error
            // left by one pan would also show after the next ones.
            QCOMPARE(panned->paint(), fresh->paint());
        }
    }

    void pansRealSitesAsItPaintsThemAfresh_data()
    {
        QTest::addColumn<QString>("style");
        for (const char *site : {"aachen-city", "berlin-hbf", "dresden-university-apb", "frankfurt-hbf",
                                 "magdeburg-hbf", "zurich-airport"}) {
            for (const QString &style : {u"ombrel-light"_s, u"ombrel-dark"_s}) {
                QTest::addRow("%s %s", site, qPrintable(style)) << style;
            }
        }
    }
    void pansRealSitesAsItPaintsThemAfresh()
    {
        SKIP_WITHOUT_TEST_DATA();
        QFETCH(QString, style);
        // The row's name holds the site and the style, separated by a space. Site names must
        // therefore not contain one.
        const QString site = QString::fromLatin1(QTest::currentDataTag()).section(u' ', 0, 0);
        MapData data;
        data.setDataSet(TestSupport::dataSetFromFile(TestSupport::sitePath(site)));
        MapPainter map(data, {320, 240});
        map.setStyleSheet(style);

        // A few floors from the bottom up, each at every zoom, panned as a finger would and compared with a renderer
        // that has painted nothing before.
        QStringList differing;
        int frames = 0;
        int largest = 0;
        const auto &levels = data.levelMap();
        // With 7 levels the step is 2 and the floors 0, 2, 4 and 6 are visited. With fewer than
        // three levels the division gives 0, which would never advance, hence the minimum of 1.
        const size_t step = std::max<size_t>(levels.size() / 3, 1);
        // The step is cut to what is left, because advancing an iterator beyond the end is
        // undefined.
        for (auto it = levels.begin(); it != levels.end();
             std::advance(it, std::min<size_t>(step, size_t(std::distance(it, levels.end()))))) {
            const auto &[level, elements] = *it;
            map.view.setLevel(level.numericLevel());
            // An element from the middle of the list puts something of this floor in view. The
            // list must not be empty.
            const OSM::Coordinate center = elements[elements.size() / 2].center();
            for (int zoom = 17; zoom <= 21; ++zoom) {
                map.lookAt(center, zoom);
                map.paint();
                // The last pan leaves only 60 by 70 of the 320 by 240 pixels in common with the
                // frame before, so nearly everything has to be painted anew.
                for (const QPoint pan :
                     {QPoint(5, 3), QPoint(-7, 0), QPoint(0, 11), QPoint(-40, -25), QPoint(260, -170)}) {
                    map.view.panScreenSpace(pan);
                    const QImage panned = map.paint();
                    // The same scene and view are painted by a renderer made for this frame alone.
                    // The image starts out transparent, so a pixel that it leaves uncovered
                    // differs in alpha.
                    QImage fresh(panned.size(), panned.format());
                    fresh.fill(Qt::transparent);
                    QPainter painter(&fresh);
                    PainterRenderer renderer;
                    renderer.setPainter(&painter);
                    renderer.render(map.sceneGraph, &map.view);
                    // The painter has to finish before the image is read.
                    painter.end();
                    ++frames;
                    if (const int difference = largestDifference(panned, fresh); difference > 0) {
                        largest = std::max(largest, difference);
                        // Differences are collected instead of failing at the first one, so the
                        // message names each floor and zoom concerned.
                        differing.append(u"floor %1 z%2 by %3"_s.arg(level.numericLevel()).arg(zoom).arg(difference));
                    }
                }
            }
        }
        qInfo().noquote() << differing.size() << "of" << frames << "frames differ, by up to" << largest << "of 255";
        QVERIFY2(differing.isEmpty(), qPrintable(differing.join(u", "_s)));
    }

    void paintsEveryFloorOfRealSites_data()
    {
        // The row's name is the site to load, and the column holds only the style.
        QTest::addColumn<QString>("style");
        QTest::newRow("frankfurt-hbf") << u"ombrel-light"_s;
        QTest::newRow("berlin-hbf") << u"ombrel-dark"_s;
        QTest::newRow("dresden-university-apb") << u"ombrel-light"_s;
        QTest::newRow("zurich-airport") << u"ombrel-dark"_s;
    }
    void paintsEveryFloorOfRealSites()
    {
        SKIP_WITHOUT_TEST_DATA();
        QFETCH(QString, style);
        // The lookahead lets messages that begin with "Invalid layer" pass, which the sites' data
        // may cause. Any other warning fails the test.
        QTest::failOnWarning(QRegularExpression(u"^(?!Invalid layer)"_s));
        MapData data;
        data.setDataSet(
            TestSupport::dataSetFromFile(TestSupport::sitePath(QString::fromLatin1(QTest::currentDataTag()))));
        MapPainter map(data, {300, 300});
        map.setStyleSheet(style);

        // What a scene shows must not depend on the scenes before it, whose payloads it takes over.
        for (const auto &[level, elements] : data.levelMap()) {
            map.view.setLevel(level.numericLevel());
            const OSM::Coordinate center = elements[elements.size() / 2].center();
            // The zooms jump so that the scene at 20 follows quite different ones. Only this last
            // one is compared.
            for (const double zoom : {17.0, 21.0, 20.0}) {
                map.lookAt(center, zoom);
                map.paint();
            }
            const QImage takenOver = map.paint();
            // Clearing the scene graph leaves no payloads to take over, so the next frame is built
            // from nothing and must equal the one before.
            map.sceneGraph.clear();
            QCOMPARE(map.paint(), takenOver);
        }
    }
};

QTEST_MAIN(PainterRendererTest)
#include "painterrenderertest.moc"
