/*
 * Checks how map data and a style sheet become the sorted items of a scene graph. Each test
 * sketches a few elements, attaches a style with painter() and inspects the items that
 * updateScene() leaves behind: their order, pens, labels and geometry. The sketch numbers nodes,
 * ways and multipolygons together from 1 in the order they are added, and the expected ids rely on
 * that. The tests give positions in pixels of the initial view.
 */
#include <support/sketch.h>

#include <nimbor/map/scene/labelitem.h>
#include <nimbor/map/scene/shapeitems.h>

#include <QRegularExpression>
#include <QTest>

using namespace NimborIndoorMap;
using namespace Qt::StringLiterals;
using TestSupport::MapPainter;
using TestSupport::Sketch;

namespace {

using Ids = QList<OSM::Id>;

const QRectF Room(20, 20, 40, 40);
const QByteArray FilledRooms = "area[indoor] { fill-color: #ff0000; }";

// Lists the ids in the order of the scene's items, so that a comparison checks the sorting as well
// as the selection.
Ids drawnIds(MapPainter &map)
{
    Ids ids;
    for (const SceneGraphItem &item : map.updateScene().items()) {
        ids.push_back(item.element.id());
    }
    return ids;
}

// Brings the scene up to date first, then returns the first payload of type T that belongs to the
// id, or null. The scene item owns the payload, so don't use the pointer after a change that makes
// a later update rebuild the scene.
template<typename T>
const T *payloadOf(MapPainter &map, OSM::Id id)
{
    for (const SceneGraphItem &item : map.updateScene().items()) {
        if (const auto *payload = dynamic_cast<const T *>(item.payload.get()); payload && item.element.id() == id) {
            return payload;
        }
    }
    return nullptr;
}

// Gives (-1, -1) if the element has no label, which none of the expected positions equals.
QPoint labelPosition(MapPainter &map, OSM::Id id)
{
    const auto *label = payloadOf<LabelItem>(map, id);
    return label ? map.view.mapSceneToScreen(label->pos).toPoint() : QPoint(-1, -1);
}

}

class SceneControllerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void drawsHalfLevelsWithTheirNeighbours_data()
    {
        QTest::addColumn<int>("floor");
        QTest::addColumn<Ids>("ids");
        // Floors count in tenths of a level, so 5 is level 0.5. Levels 0.5 and 0.7 (ids 2 and 3)
        // appear with both full floors beside them.
        QTest::newRow("bottom") << 0 << Ids{1, 2, 3};
        QTest::newRow("half level") << 5 << Ids{2, 3};
        QTest::newRow("middle") << 10 << Ids{2, 3, 4};
        QTest::newRow("top") << 20 << Ids{5, 6};
        // Level 2.5 shows up on floor 20 but does not bring about a floor 30, as there is no
        // element on level 3.
        QTest::newRow("missing") << 30 << Ids{};
    }
    void drawsHalfLevelsWithTheirNeighbours()
    {
        QFETCH(int, floor);
        Sketch sketch;
        for (const QByteArray level : {"0", "0.5", "0.7", "1", "2", "2.5"}) {
            sketch.box(Room, "indoor=room,level=" + level);
        }
        const auto map = sketch.painter(FilledRooms + "canvas[level>0] { fill-color: #0000ff; }");
        map->view.setLevel(floor);
        QTEST(drawnIds(*map), "ids");
        // On floor 5 the canvas rule for levels above 0 does not apply yet, so the background
        // stays white.
        QCOMPARE(map->sceneGraph.backgroundColor(), QColor(floor >= 10 ? Qt::blue : Qt::white));
    }

    void sortsByLayerThenZIndexThenSize()
    {
        const auto map = Sketch()
                             .box(Room, "indoor=room,level=1,layer=2")
                             .box(Room, "indoor=top,level=1")
                             .box(Room, "indoor=room,level=1,layer=1") // repeats the level
                             .box(Room, "indoor=room,level=1,layer=high")
                             .box({10, 10, 90, 90}, "indoor=room,level=1")
                             .box(Room, "indoor=sunk,level=1,layer=5")
                             .box({300, 20, 40, 40}, "indoor=room,level=1") // beyond the scene
                             .painter(FilledRooms + "*[indoor=top] { z-index: 1; } *[indoor=sunk] { set layer=-1; }");
        map->view.setLevel(10);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"Invalid layer:.*way/4.*high"_s));
        // Way 6 comes first because the style sets its layer to -1. Layer 0 holds 5 (the largest),
        // 3 and 4 (whose layer tags don't count) and 2 (raised by its z-index), then 1 follows on
        // layer 2. Way 7 is left out.
        QCOMPARE(drawnIds(*map), (Ids{6, 5, 3, 4, 2, 1}));
        // The ranges are half open: items 1 to 4 form the middle layer, written {1, 5}.
        QCOMPARE(map->sceneGraph.layerOffsets(), (std::vector<SceneGraph::LayerOffset>{{0, 1}, {1, 5}, {5, 6}}));
    }

    void rebuildsOnlyWhenNeeded()
    {
        const auto map = Sketch().box(Room, "indoor=room").painter(FilledRooms);
        const OSM::Element room = map->updateScene().items().front().element;
        // Clears the background to an invalid colour, which a rebuild replaces with a valid one. A
        // colour that is still invalid afterwards means that the old scene was kept.
        const auto rebuildsAfter = [&map](auto change) {
            map->sceneGraph.setBackgroundColor({});
            change();
            return map->updateScene().backgroundColor().isValid();
        };
        // A fractional zoom change within the same whole level keeps the scene; reaching 18 below
        // rebuilds it, as style rules select by whole levels.
        QVERIFY(!rebuildsAfter([&] { map->view.setZoomLevel(17.9, {}); }));
        QVERIFY(!rebuildsAfter([&] { map->view.panScreenSpace({5, 5}); }));
        QVERIFY(rebuildsAfter([&] { map->view.setZoomLevel(18.0, {}); }));
        QVERIFY(rebuildsAfter([&] { map->controller.setHoveredElement(room); }));
        QVERIFY(!rebuildsAfter([&] { map->controller.setHoveredElement(room); }));
        QVERIFY(rebuildsAfter([&] { map->view.setEndTime(QDateTime::currentDateTime()); }));
        QVERIFY(rebuildsAfter([&] { map->view.setLevel(10); }));
    }

    void takesOverGeometryButNoStyle()
    {
        const auto map = Sketch().box(Room, "indoor=room,name=Hall").painter(R"(
            area { fill-color: #ff0000; text: name; }
            area|z-18 { z-index: 3; width: 2m; color: #000000; icon-image: "square"; shield-color: #00ff00; }
            area|z18- { width: 2; })");
        // Kept for comparison with the array after the rebuild, and not read through.
        const QPointF *points = payloadOf<PolygonItem>(*map, 1)->polygon.constData();
        QVERIFY(payloadOf<LabelItem>(*map, 1)->hasIcon());

        map->view.setZoomLevel(18, {});
        const auto *area = payloadOf<PolygonItem>(*map, 1);
        // The same array means that the points were taken over and not computed again. What the
        // first rule set, such as z-index, metres and icon, must not come along.
        QCOMPARE(area->polygon.constData(), points);
        QCOMPARE(area->z, 0);
        QCOMPARE(area->penWidthUnit, Unit::Pixel);
        QCOMPARE(area->renderPhases(), PolygonItem::FillPhase);
        QCOMPARE(payloadOf<LabelItem>(*map, 1)->renderPhases(), LabelItem::LabelPhase);
    }

    void forgetsGeometryOfOtherMapData()
    {
        const auto map = Sketch().box(Room, "name=A").painter("area { fill-color: #ff0000; text: name; }");
        QCOMPARE(labelPosition(*map, 1), QPoint(40, 40));
        map->controller.setHoveredElement(map->sceneGraph.items().front().element);

        // The same element at the same address, elsewhere.
        for (OSM::Node &node : map->data.dataSet().nodes) {
            node.coordinate.longitude += 8993;
        }
        // The element pointers are unchanged, so this call is what tells the controller to drop
        // the hovered element and the geometry it knows. The view stays as it was, which is why
        // the label moves 100 pixels to the right.
        map->controller.setMapData(map->data);
        QVERIFY(map->controller.hoveredElement().isNull());
        QCOMPARE(labelPosition(*map, 1), QPoint(140, 40));
    }

    void stylesPens()
    {
        const auto map = Sketch().way({{10, 10}, {90, 10}}, "a=1").way({{10, 20}, {90, 20}}, "b=1,width=4").painter(R"(
            way[a] { width: 2; color: #ff0000; opacity: 0.2; dashes: 6,1; linecap: round;
                     casing-width: 1; casing-color: #00000000; casing-dashes: 1,1; }
            way[b] { width: 3px; casing-width: width; casing-color: #0000ff; casing-linejoin: bevel; })");
        const auto *dashed = payloadOf<PolylineItem>(*map, 1);
        // The casing colour is fully transparent, so there is no casing phase.
        QCOMPARE(dashed->renderPhases(), PolylineItem::StrokePhase);
        QCOMPARE(dashed->penWidthUnit, Unit::Meter);
        QCOMPARE(dashed->pen.color().alpha(), 51);
        // QPen measures dashes in pen widths, so 6,1 at a width of 2 becomes 3 and 0.5.
        QCOMPARE(dashed->pen.dashPattern(), (QList<double>{3.0, 0.5}));
        QCOMPARE(dashed->pen.capStyle(), Qt::RoundCap);

        const auto *cased = payloadOf<PolylineItem>(*map, 2);
        // Without a colour there is no stroke. The casing takes its width from the width tag of
        // the way, which is 4 and counts in metres, not from the 3px of the pen.
        QCOMPARE(cased->renderPhases(), PolylineItem::CasingPhase);
        QCOMPARE(cased->penWidthUnit, Unit::Pixel);
        QCOMPARE(cased->casingPen.widthF(), 4.0);
        QCOMPARE(cased->casingPenWidthUnit, Unit::Meter);
        QCOMPARE(cased->casingPen.joinStyle(), Qt::BevelJoin);
    }

    void placesLabels()
    {
        const auto map = Sketch()
                             .way({{0, 0}, {90, 0}, {0, 60}, {0, 0}}, "name=centroid,area=yes")
                             .way({{10, 100}, {10, 120}, {110, 120}}, "name=middle,highway=path")
                             .way({{0, 0}, {90, 0}, {0, 60}, {0, 0}}, "name=centre")
                             .box({110, 10, 10, 10})
                             .box({150, 150, 10, 10})
                             .box({100, 0, 80, 80})
                             .multipolygon({{4, "inner"}, {5, "outer"}, {6, "outer"}}, "name=largest,area=yes")
                             .painter(R"(*[name] { text: name; }
                                         area[area] { fill-color: #ff0000; }
                                         way[highway] { width: 1; })");
        // The average of the three corners: 90 / 3 = 30 and 60 / 3 = 20.
        QCOMPARE(labelPosition(*map, 1), QPoint(30, 20));
        // The line is 20 + 100 long, so its middle lies 60 along it: 20 to the corner and 40
        // beyond.
        QCOMPARE(labelPosition(*map, 2), QPoint(50, 120));
        // The same ring without area=yes gets the centre of its bounding box.
        QCOMPARE(labelPosition(*map, 3), QPoint(45, 30));
        // The second outer ring is the larger one, and the label goes to its middle.
        QCOMPARE(labelPosition(*map, 7), QPoint(140, 40));
    }

    void laysOutTexts()
    {
        const auto map = Sketch()
                             .node({50, 50}, "name=Hauptbahnhof")
                             .node({50, 90}, "name=<b>Gleis</b> 7")
                             .way({{10, 10}, {190, 100}}, "name=Weg")
                             .way({{10, 10}, {12, 11}}, "name=Weg")
                             .way({{10, 10}, {12, 11}}, "name=Weg,shape=square")
                             .node({50, 130}, "ref=1")
                             .painter(R"(* { text: name; icon-image: shape; max-width: 60; }
                                         way { width: 1; text-position: line; icon-height: 8; })");
        // A single word offers no place to wrap.
        QVERIFY(!(payloadOf<LabelItem>(*map, 1)->flags & LabelItem::TextWrapped));

        const auto *wrapped = payloadOf<LabelItem>(*map, 2);
        QVERIFY(wrapped->flags & LabelItem::TextWrapped);
        QCOMPARE(wrapped->text.text(), "<b>Gleis</b> 7"_L1);
        QCOMPARE(wrapped->text.textFormat(), Qt::PlainText);

        QCOMPARE(qRound(payloadOf<LabelItem>(*map, 3)->angle), 27);
        // The line is about 2 pixels long, too short for its text. With an icon, as on way 5, the
        // icon remains and the text is dropped.
        QVERIFY(!payloadOf<LabelItem>(*map, 4));
        QCOMPARE(payloadOf<LabelItem>(*map, 5)->renderPhases(), LabelItem::IconPhase);
        QCOMPARE(payloadOf<LabelItem>(*map, 5)->iconSize(&map->view), QSizeF(8, 8));
        QVERIFY(!payloadOf<LabelItem>(*map, 6));
    }

    void keepsTextBelowIconSizedInMeters()
    {
        const auto map = Sketch()
                             .node({20, 20}, "name=Oak")
                             .painter(R"(node { text: name; icon-image: "square"; icon-width: 10m; })");
        // Two levels enlarge the icon fourfold, to 40 pixels for 10 metres. The text must move
        // down with it, so its offset has to follow the view.
        map->view.setZoomLevel(map->view.zoomLevel() + 2, {});
        const auto *label = payloadOf<LabelItem>(*map, 1);
        QCOMPARE(label->iconSize(&map->view).toSize(), QSize(40, 40));
        QCOMPARE(label->textHitBox(&map->view).top(), label->iconHitBox(&map->view).bottom());
    }
};

QTEST_MAIN(SceneControllerTest)
#include "scenecontrollertest.moc"
