/*
 * Paints small sketched maps and checks which element is found at a tapped point. Elements are
 * numbered from 1 in the order in which they are added to the sketch, and the expected id 0 means
 * that nothing is hit. The first test covers stacking, transparency, holes and hidden labels, the
 * second the tolerance around lines at several angles.
 */
#include <support/sketch.h>

#include <QTest>

using TestSupport::Sketch;

class HitDetectorTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void findsElement_data()
    {
        QTest::addColumn<QPointF>("tap");
        QTest::addColumn<int>("id");
        QTest::newRow("nothing") << QPointF(195, 5) << 0;
        // The point lies in both boxes, 1 and 2. The one on the higher layer is opaque, so the
        // smaller one can't be seen and must not be found.
        QTest::newRow("opaque area covers smaller one") << QPointF(25, 25) << 2;
        QTest::newRow("translucent area shows smaller one") << QPointF(85, 25) << 3;
        QTest::newRow("translucent area shows icon") << QPointF(110, 45) << 5;
        QTest::newRow("translucent area alone") << QPointF(115, 15) << 4;
        QTest::newRow("multipolygon") << QPointF(15, 85) << 8;
        QTest::newRow("hole") << QPointF(35, 105) << 0;
        // The line runs at 45 degrees through (110, 100), so the distance across it is less than
        // the 8 and 12 pixels straight down: about 5.7 here and 8.5 in the next row.
        QTest::newRow("beside line, within its width") << QPointF(110, 108) << 9;
        QTest::newRow("beside line, beyond its width") << QPointF(110, 112) << 0;
        QTest::newRow("invisible area") << QPointF(170, 30) << 0;
        // Icons 11 and 12 are 20 wide with centres 10 apart, so they overlap and just 12 is shown.
        // At x = 22 there is no more than the hidden one, while x = 35 lies within both.
        QTest::newRow("hidden icon") << QPointF(22, 160) << 0;
        QTest::newRow("visible icon") << QPointF(35, 160) << 12;
        QTest::newRow("visible text") << QPointF(40, 175) << 12;
        // The icon of node 14 takes the place of this node's text, which hides the text but not
        // the icon. The next row taps at y = 163, between the icons that end at 160 and begin at
        // 166.
        QTest::newRow("icon with hidden text") << QPointF(120, 150) << 13;
        QTest::newRow("hidden text") << QPointF(120, 163) << 0;
    }
    void findsElement()
    {
        QFETCH(QPointF, tap);
        const auto map = Sketch()
                             .box({20, 20, 10, 10}, "k=room")
                             .box({10, 10, 50, 50}, "k=room,layer=1")
                             .box({80, 20, 40, 35}, "k=room")
                             .box({70, 10, 60, 50}, "k=glass,layer=1")
                             .node({110, 45}, "k=icon")
                             .box({10, 80, 50, 50})
                             .box({25, 95, 20, 20})
                             .multipolygon({{6, "outer"}, {7, "inner"}}, "k=room")
                             .way({{80, 70}, {140, 130}}, "k=line")
                             .box({150, 10, 40, 40}, "k=air")
                             .node({30, 160}, "k=icon")
                             .node({40, 160}, "k=icon,name=Shop")
                             .node({120, 150}, "k=icon,name=Shop")
                             .node({120, 176}, "k=icon")
                             .painter(R"(
            area[k=room] { fill-color: #ff0000; }
            area[k=glass] { fill-color: #0000ff; fill-opacity: 0.3; }
            area[k=air] { fill-color: #000000ff; }
            way[k=line] { width: 2px; color: #000000; casing-width: 5m; casing-color: #00ff00; }
            node { icon-image: "square"; icon-width: 20; text: name; font-size: 12px; })");
        map->paint();
        QTEST(int(map->elementAt(tap).id()), "id");
    }

    void hitsLinesAtTheSameDistanceWhicheverWayTheyRun_data()
    {
        QTest::addColumn<double>("degrees");
        QTest::addColumn<double>("distance");
        QTest::addColumn<bool>("hit");
        for (const double degrees : {0.0, 30.0, 45.0, 90.0}) {
            const QByteArray name = QByteArray::number(degrees) + " degrees, ";
            // 9 and 11 lie on either side of the limit of 10 pixels, which must not change with
            // the angle.
            QTest::newRow(name + "on the line") << degrees << 0.0 << true;
            QTest::newRow(name + "within the full width") << degrees << 9.0 << true;
            QTest::newRow(name + "beyond it") << degrees << 11.0 << false;
        }
    }
    void hitsLinesAtTheSameDistanceWhicheverWayTheyRun()
    {
        QFETCH(double, degrees);
        QFETCH(double, distance);
        QFETCH(bool, hit);
        const QPointF middle(100, 100);
        // The line extends 60 pixels to both sides of the middle, as 2 * middle - end mirrors the
        // end point. Taps are set off at a right angle to it, so they stay far from its ends.
        const QPointF end = middle + QLineF::fromPolar(60, degrees).p2();
        const auto map = Sketch()
                             .way({2 * middle - end, end}, "k=line")
                             .painter("way { width: 6px; color: #000000; casing-width: 4; casing-color: #00ff00; }");
        map->paint();
        // Line and casing are 10 pixels wide together, and a tap may miss the centre line by that much.
        QCOMPARE(map->elementAt(middle + QLineF::fromPolar(distance, degrees + 90).p2()).id() == 1, hit);
    }
};

// Needs the GUI application and not just the core one, because painting text uses fonts.
QTEST_MAIN(HitDetectorTest)
#include "hitdetectortest.moc"
