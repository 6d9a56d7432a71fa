/*
 * Checks how elements from an overlay source are merged into the scene and how long they may be
 * used. LineOverlay supplies one line over a sketched hall and records the calls it receives, and
 * the tests compare those calls, painted pixels and hit tests. The scene refers to elements that
 * the overlay or the map data owns, so the tests also free or replace these owners and check what
 * elementAt() and the hovered element still return.
 */
#include <support/sketch.h>

#include <QTest>

using namespace NimborIndoorMap;
using namespace Qt::StringLiterals;
using TestSupport::MapPainter;
using TestSupport::Sketch;

namespace {

/** One horizontal line, whose nodes are its own. */
class LineOverlay : public AbstractOverlaySource
{
public:
    explicit LineOverlay(double y)
        : AbstractOverlaySource(nullptr)
    {
        way->id = -1;
        // These ids exist in no map data; they are resolved through transientNodes().
        way->nodes = {-3, -2};
        moveTo(y);
    }

    void moveTo(double y)
    {
        m_nodes = {{.id = -3, .coordinate = Sketch::coordinate({20, y})},
                   {.id = -2, .coordinate = Sketch::coordinate({180, y})}};
        way->bbox = {m_nodes[0].coordinate, m_nodes[1].coordinate};
        // The way keeps its address when it moves, so this signal is what tells a listener that
        // its geometry is out of date.
        Q_EMIT update();
    }

    void forEach(int floorLevel, const std::function<void(OSM::Element, int)> &func) const override
    {
        calls << u"forEach"_s;
        // A null element comes first, and the scene has to skip it. After way has been reset, the
        // second call passes null too.
        func({}, floorLevel);
        func(way.get(), floorLevel);
    }
    void hiddenElements(std::vector<OSM::Element> &elements) const override
    {
        calls << u"hiddenElements"_s;
        // Null unless a test sets it, and then it must hide nothing.
        elements.push_back(hidden);
    }
    void beginSwap() override { calls << u"beginSwap"_s; }
    void endSwap() override { calls << u"endSwap"_s; }
    const std::vector<OSM::Node> *transientNodes() const override { return &m_nodes; }

    std::unique_ptr<OSM::Way> way = std::make_unique<OSM::Way>();
    OSM::Element hidden;
    mutable QStringList calls;

private:
    std::vector<OSM::Node> m_nodes;
};

// The map keeps using the overlay, so the overlay must outlive it or announce its end. The hall is
// on layer 9 to show that the overlay line is still drawn above it.
std::unique_ptr<MapPainter> hallWith(LineOverlay &overlay)
{
    auto map = Sketch()
                   .box({10, 10, 180, 180}, "indoor=area,layer=9")
                   .painter("area[indoor] { fill-color: #0000ff; } line[!indoor] { color: #ff0000; width: 6; }");
    map->setOverlays({&overlay});
    return map;
}

}

class SceneOverlayTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void followsTheProtocol()
    {
        LineOverlay overlay(50);
        const auto map = hallWith(overlay);
        QCOMPARE(map->paint().pixelColor(100, 50), Qt::red);
        QCOMPARE(map->paint().pixelColor(100, 100), Qt::blue);
        // Painting twice gave one round of calls, so the second paint reused the scene.
        QCOMPARE(overlay.calls.join(u' '), "beginSwap hiddenElements forEach endSwap"_L1);
        // The overlay's nodes are lent to the data set during the swap and taken back afterwards.
        QVERIFY(!map->data.dataSet().transientNodes);

        overlay.hidden = map->data.dataSet().way(1);
        Q_EMIT overlay.update();
        QCOMPARE(map->paint().pixelColor(100, 100), Qt::white);

        overlay.calls.clear();
        map->view.setLevel(20);
        QVERIFY(map->updateScene().items().empty());
        // The map has no floor 20, so the overlay is not asked for elements, yet the swap is still
        // begun and ended.
        QCOMPARE(overlay.calls.join(u' '), "beginSwap endSwap"_L1);
    }

    void movedElementLeavesItsOldPlace()
    {
        LineOverlay overlay(50);
        const auto map = hallWith(overlay);
        map->paint();
        overlay.moveTo(150);
        // The hall shows again where the line was, so no geometry from before the move was reused.
        QCOMPARE(map->paint().pixelColor(100, 50), Qt::blue);
        QCOMPARE(map->paint().pixelColor(100, 150), Qt::red);
    }

    void neverHandsOutFreedElements_data()
    {
        QTest::addColumn<QString>("event");
        for (const char *event : {"update", "reset", "destroyed", "dropped"}) {
            QTest::newRow(event) << QString::fromLatin1(event);
        }
    }
    void neverHandsOutFreedElements()
    {
        QFETCH(QString, event);
        auto overlay = std::make_unique<LineOverlay>(50);
        const auto map = hallWith(*overlay);
        map->paint();
        QCOMPARE(map->elementAt({100, 50}).id(), -1);
        map->controller.setHoveredElement(map->elementAt({100, 50}));

        // From here until the event, the scene still refers to the freed way, so nothing may paint
        // or hit test in between.
        overlay->way.reset();
        if (event == "destroyed"_L1) {
            overlay.reset();
        } else if (event == "dropped"_L1) {
            map->setOverlays({});
        } else {
            QMetaObject::invokeMethod(overlay.get(), qPrintable(event));
        }
        QVERIFY(map->controller.hoveredElement().isNull());
        // Asked before the next paint: the overlay's items must be gone at once, not just after a
        // rebuild.
        QVERIFY(map->elementAt({100, 50}) == map->data.dataSet().way(1));
        QCOMPARE(map->paint().pixelColor(100, 50), Qt::blue);
    }

    void keepsReplacedMapAliveUntilRebuilt()
    {
        const auto map = Sketch().box({10, 10, 180, 180}, "name=Hall").painter("area { fill-color: #0000ff; }");
        map->paint();
        map->data = MapData();
        map->controller.setMapData(map->data);
        // The scene has not been rebuilt yet and its items still point into the old map. The
        // controller must therefore hold on to that data until updateScene() replaces them.
        QCOMPARE(map->elementAt({100, 100}).tagValue("name"), "Hall");
        QVERIFY(map->updateScene().items().empty());
    }
};

QTEST_MAIN(SceneOverlayTest)
#include "sceneoverlaytest.moc"
