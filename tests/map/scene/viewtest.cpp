/*
 * Checks the view, which maps between geographic, scene and screen coordinates and keeps zooming
 * and panning within limits. Most tests show the same station on a screen of 400 by 300 pixels,
 * change the view and compare positions with a tolerance. The rest feed it rectangles beyond the
 * scene, repeated values and degenerate input, to check its constraints, its signals and that its
 * results stay finite.
 */
#include <nimbor/map/scene/view.h>

#include <QSignalSpy>
#include <QTest>

using namespace NimborIndoorMap;

namespace {

const OSM::BoundingBox Station({50.10, 8.65}, {50.11, 8.68});

bool near(QPointF a, QPointF b, double tolerance = 1e-9)
{
    return QLineF(a, b).length() <= tolerance;
}

void showStation(View &view)
{
    view.setScreenSize({400, 300});
    view.setSceneBoundingBox(Station);
}

}

class ViewTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void projectsToMercator()
    {
        QVERIFY(near(View::mapGeoToScene(OSM::Coordinate(0.0, 0.0)), {128, 128}));
        // The scene is 256 wide and high with y growing southwards. Latitudes beyond the range of
        // the projection end up on its edge.
        QVERIFY(near(View::mapGeoToScene(OSM::Coordinate(89.0, -180.0)), {0, 0}, 1e-6));
        QVERIFY(near(View::mapGeoToScene(OSM::Coordinate(-89.0, 180.0)), {256, 256}, 1e-6));
        QVERIFY(near(View::mapGeoToScene(OSM::Coordinate(66.51326, 90.0)), {192, 64}, 1e-5));
        // Points carry the longitude as x and the latitude as y, while OSM::Coordinate takes the
        // latitude first.
        QVERIFY(near(View::mapSceneToGeoPoint({192, 64}), {90.0, 66.51326}, 1e-5));

        // As y runs against the latitude, the top of the scene rectangle has to become the maximum
        // again on the way back.
        const OSM::BoundingBox box = View::mapSceneToGeo(View::mapGeoToScene(Station));
        QVERIFY(near({box.min.latF(), box.min.lonF()}, {50.10, 8.65}, 1e-6));
        QVERIFY(near({box.max.latF(), box.max.lonF()}, {50.11, 8.68}, 1e-6));
    }

    void zoomsAboutAPoint()
    {
        View view;
        showStation(view);
        const QPointF finger(300, 100);
        const QPointF under = view.mapScreenToScene(finger);

        view.setZoomLevel(18, finger);
        QCOMPARE(view.zoomLevel(), 18.0);
        QVERIFY(near(view.mapSceneToScreen(under), finger, 1e-4));
        QVERIFY(std::abs(view.mapScreenToMeters(100) - 53.8) < 0.1);
        QVERIFY(std::abs(view.mapMetersToScreen(53.8) - 100) < 0.2);

        view.setScreenSize({333, 777});
        // Compared as a whole number, so a resize may add a fraction but must not drop below level
        // 18.
        QCOMPARE(int(view.zoomLevel()), 18);
        view.setZoomLevel(25, finger);
        // 21 is the upper limit, so a step out from here leads to 20.
        QCOMPARE(view.zoomLevel(), 21.0);
        view.zoomOut(finger);
        QCOMPARE(view.zoomLevel(), 20.0);
        // The point is off the screen, so the request is ignored.
        view.zoomIn({-5, 10});
        QCOMPARE(view.zoomLevel(), 20.0);

        view.setZoomLevel(3, finger);
        // Zooming out stops when the viewport is as wide as the scene. On this tall screen it then
        // reaches beyond the scene vertically, but must still contain its centre.
        QCOMPARE(view.viewport().width(), view.sceneBoundingBox().width());
        QVERIFY(view.viewport().contains(view.sceneBoundingBox().center()));
    }

    void constrainsViewport_data()
    {
        QTest::addColumn<QRectF>("wanted");
        QTest::addColumn<QRectF>("constrained");
        QTest::newRow("inside") << QRectF(12, 12, 5, 5) << QRectF(12, 12, 5, 5);
        QTest::newRow("beyond a corner") << QRectF(28, 5, 5, 5) << QRectF(25, 10, 5, 5);
        // The viewport is wider than the scene and spans 13 to 35. Moving it left by 3 already
        // shows all of the scene, which ends at 30, so it stops at 10.
        QTest::newRow("only as far as there is scene") << QRectF(13, 12, 22, 5) << QRectF(10, 12, 22, 5);
        QTest::newRow("overhanging both sides") << QRectF(8, 12, 30, 5) << QRectF(8, 12, 30, 5);
        // Both sides are halved, which keeps the aspect ratio, until the height matches the 20 of
        // the scene.
        QTest::newRow("too large") << QRectF(10, 10, 80, 40) << QRectF(10, 10, 40, 20);
    }
    void constrainsViewport()
    {
        QFETCH(QRectF, wanted);
        View view;
        view.setScreenSize({100, 100});
        view.setSceneBoundingBox(QRectF(10, 10, 20, 20));
        QTEST(view.constrainedViewport(wanted), "constrained");
    }

    void pans()
    {
        View view;
        showStation(view);
        view.setZoomLevel(17, {});
        view.panTopLeft(120, 80);
        view.panScreenSpace({10, -30});
        // panTopLeft() sets the position and panScreenSpace() adds to it: 120 + 10 and 80 - 30.
        QVERIFY(near({view.panX(), view.panY()}, {130, 50}, 1e-4));
        view.panTopLeft(1e6, 1e6);
        // The furthest position leaves one screen, 400 by 300, before the end of the scene.
        QVERIFY(near({view.panX(), view.panY()}, {view.panWidth() - 400, view.panHeight() - 300}, 1e-4));

        view.centerOnGeoCoordinate({8.66, 50.105});
        QVERIFY(near(View::mapSceneToGeoPoint(view.mapScreenToScene({200, 150})), {8.66, 50.105}, 1e-6));
    }

    void signalsOnlyChanges()
    {
        View view;
        showStation(view);
        view.zoomIn({});
        const QSignalSpy transformed(&view, &View::transformationChanged);
        // Setting the same sizes again must not undo the zoom, and a screen without width is
        // ignored, so neither sends a signal.
        showStation(view);
        view.setScreenSize({0, 100});
        QCOMPARE(transformed.size(), 0);

        const QSignalSpy floors(&view, &View::floorLevelChanged);
        view.setLevel(10);
        view.setLevel(10);
        QCOMPARE(floors.size(), 1);

        const QSignalSpy times(&view, &View::timeChanged);
        const QDate day(2020, 5, 4);
        view.setBeginTime({day, QTime(12, 34, 56, 789)});
        view.setBeginTime({day, QTime(12, 34, 10)});
        view.setEndTime({});
        QCOMPARE(view.beginTime(), QDateTime(day, QTime(12, 34)));
        // Times are cut to the minute, so 12:34:10 equals the 12:34 already set, and the empty end
        // time changes nothing. That leaves one signal.
        QCOMPARE(times.size(), 1);
    }

    void staysFinite_data()
    {
        QTest::addColumn<OSM::BoundingBox>("box");
        QTest::newRow("invalid") << OSM::BoundingBox();
        QTest::newRow("point") << OSM::BoundingBox({50.1, 8.6}, {50.1, 8.6});
        QTest::newRow("line") << OSM::BoundingBox({50.1, 8.6}, {50.1, 8.7});
        QTest::newRow("world") << OSM::BoundingBox({-90.0, -180.0}, {90.0, 180.0});
        QTest::newRow("station") << Station;
    }
    void staysFinite()
    {
        QFETCH(OSM::BoundingBox, box);
        View view;
        view.setSceneBoundingBox(box);
        view.setScreenSize({100, 100});
        for (const double value : {18.0, qQNaN(), -qInf(), -1e6}) {
            view.setZoomLevel(value, {50, 50});
            view.panTopLeft(value, value);
            view.centerOnGeoCoordinate({value, value});
            // A new width in each round makes the view recompute from whatever the odd values left
            // behind.
            view.setScreenSize({view.screenWidth() + 1, 100});
            // One sum is enough, as a NaN or an infinity in any of its terms carries over into the
            // result.
            QVERIFY(std::isfinite(view.zoomLevel() + view.panX() + view.panY() + view.panWidth() + view.panHeight()
                                  + view.mapMetersToScreen(1) + view.mapScreenToScene({1, 1}).manhattanLength()));
        }
    }
};

QTEST_GUILESS_MAIN(ViewTest)
#include "viewtest.moc"
