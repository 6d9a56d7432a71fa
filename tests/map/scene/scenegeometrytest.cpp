/*
 * Checks the geometry behind label placement: the middle and angle of a line, the centroid of a
 * polygon and the point deepest inside it. Shapes are written in metres and, where precision
 * matters, mapped through ToScene, since tiny differences between large coordinates are what makes
 * these calculations fragile.
 */
#include <nimbor/map/scene/innermostpointfinder.h>
#include <nimbor/map/scene/scenegeometry.h>

#include <QTest>
#include <QTransform>

using namespace NimborIndoorMap;
using namespace NimborIndoorMap::SceneGeometry;

namespace {

/** From metres to where, and how small, a building is in the scene. */
const QTransform ToScene = QTransform::fromTranslate(134.2, 86.7).scale(1e-5, 1e-5);

QPolygonF polygonOf(std::initializer_list<QPointF> points)
{
    return QList<QPointF>(points);
}

}

class SceneGeometryTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void findsMiddleOfLine_data()
    {
        QTest::addColumn<QPolygonF>("line");
        QTest::addColumn<QPointF>("middle");
        QTest::addColumn<double>("angle");
        // The length is 2 + 6 + 2, so the middle lies 5 along the line, inside the second segment.
        QTest::newRow("bent") << polygonOf({{0, 0}, {2, 0}, {8, 0}, {8, 2}}) << QPointF(5, 0) << 0.0;
        QTest::newRow("falling") << polygonOf({{0, 0}, {4, 4}}) << QPointF(2, 2) << 45.0;
        // Angles stay between -90 and 90 so that text along the line is not upside down; the
        // direction from right to left would otherwise give 225.
        QTest::newRow("falling, from the right") << polygonOf({{4, 4}, {0, 0}}) << QPointF(2, 2) << 45.0;
        QTest::newRow("rising, from the right") << polygonOf({{4, 0}, {0, 4}}) << QPointF(2, 2) << -45.0;
        QTest::newRow("northwards") << polygonOf({{1, 4}, {1, 0}}) << QPointF(1, 2) << -90.0;
        QTest::newRow("southwards") << polygonOf({{1, 0}, {1, 4}}) << QPointF(1, 2) << 90.0;
        QTest::newRow("no length") << polygonOf({{3, 3}, {3, 3}}) << QPointF() << 0.0;
    }
    void findsMiddleOfLine()
    {
        QFETCH(QPolygonF, line);
        QTEST(polylineMidPoint(line), "middle");
        QTEST(polylineMidPointAngle(line), "angle");
    }

    void findsCentroid()
    {
        const QPolygonF triangle = polygonOf({{0, 0}, {9, 0}, {0, 6}});
        QVERIFY(QLineF(polygonCentroid(ToScene.map(triangle)), ToScene.map(QPointF(3, 2))).length() < 1e-10);

        // Each turn adds to the sums, which must not overflow.
        QPolygonF wound;
        for (int turn = 0; turn < 1000; ++turn) {
            wound += triangle;
        }
        QCOMPARE(polygonCentroid(wound), QPointF(3, 2));

        QCOMPARE(polygonCentroid(ToScene.map(polygonOf({{0, 0}, {1, 3}, {3, 9}}))), QPointF());
        // The two lobes of this crossed shape nearly cancel out, leaving an area of 0.5. Dividing
        // by it would put the centroid at x = -330, far outside, so the null point is expected.
        QCOMPARE(polygonCentroid(polygonOf({{0, 0}, {10, 10}, {10, 0}, {0, 10.1}})), QPointF());
    }

    void findsInnermostPoint_data()
    {
        QTest::addColumn<QPolygonF>("polygon");
        QTest::addColumn<double>("clearance");
        QTest::newRow("U with a wide arm")
            << polygonOf({{0, 0}, {10, 0}, {10, 90}, {60, 90}, {60, 0}, {100, 0}, {100, 100}, {0, 100}}) << 18.0;
        QTest::newRow("narrow corridor") << polygonOf({{0, 0}, {9, 0}, {9, .4}, {.4, .4}, {.4, 9}, {0, 9}}) << 0.0;
        // Ten billion times as long as wide: a search in cells as small as the width would not end
        // in reasonable time.
        QTest::newRow("flat sliver") << polygonOf({{0, 0}, {1e7, 0}, {1e7, 1e-3}, {0, 1e-3}}) << 0.0;
        QTest::newRow("diagonal sliver") << polygonOf({{0, 0}, {1e7, 1e7}, {1e7, 1e7 + 1}, {0, 1}}) << 0.0;
    }
    void findsInnermostPoint()
    {
        QFETCH(QPolygonF, polygon);
        QFETCH(double, clearance);
        const QPointF found = ToScene.inverted().map(InnermostPointFinder().find(ToScene.map(polygon)));
        QVERIFY(polygon.containsPoint(found, Qt::OddEvenFill));
        // Appending the first point closes the outline, so that the last edge counts as well.
        QVERIFY(distanceToPolyline(polygon << polygon.first(), found) > clearance);
    }

    void innermostPointOfLineIsItsMiddle()
    {
        QCOMPARE(InnermostPointFinder().find(polygonOf({{0, 1}, {1, 1}, {4, 1}})), QPointF(2, 1));
    }
};

QTEST_GUILESS_MAIN(SceneGeometryTest)
#include "scenegeometrytest.moc"
