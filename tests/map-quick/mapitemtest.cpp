/*
 * Loads small map files into a MapItem and checks the colours it paints and the elements it finds
 * at given points. init() gives each case a new item that already shows building.osm in a test
 * style, and cleanup() destroys it. load() waits for the item's loader, and colorAt() paints into
 * an image, so no window is needed. The style's colours tell the states apart: blue for the room,
 * green under the hover, red with the late key, white for background.
 */
#include <nimbor/map-quick/mapitem.h>
#include <support/testfiles.h>

#include <QPainter>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>

using namespace NimborIndoorMap;

namespace {

// Pixels in the item of 400 × 400 that init() sets up. The first lies in the room named "Lobby",
// the second hits no element.
constexpr QPoint InRoom(100, 100);
constexpr QPoint InTheOpen(100, 300);

QString fixture(const QString &name)
{
    return TestSupport::sourcePath("tests/map-quick/qml/" + name);
}

// Tells whether loading ended, not whether it succeeded: a missing file gives true as well, and
// the caller has to look at hasError(). The spy is checked before waiting because done() may
// already have come during the call, and wait() would then miss it.
bool load(MapItem &item, const QString &file = "building.osm")
{
    QSignalSpy done(item.loader(), &MapLoader::done);
    item.loader()->loadFromFile(fixture(file));
    return !done.isEmpty() || done.wait();
}

QColor colorAt(MapItem &item, QPoint position)
{
    QImage image(item.size().toSize(), QImage::Format_RGB32);
    QPainter painter(&image);
    item.paint(&painter);
    return image.pixelColor(position);
}

/** Replaces the room by a copy with a key that the map did not know, and says so with update() alone. */
class LateKeyOverlay : public AbstractOverlaySource
{
public:
    void markRoom(MapData map)
    {
        m_room = map.dataSet().way(1);
        m_copy = OSM::copy_element(m_room);
        // The key is added to the map's data set after the style was applied to it, so the item
        // has to match style and keys anew to paint the room red.
        m_copy.setTagValue(map.dataSet().makeTagKey("late_key"), "yes");
        Q_EMIT update();
    }
    // Gives the copy on whatever level is asked for, and nothing before markRoom().
    void forEach(int level, const std::function<void(OSM::Element, int)> &visit) const override
    {
        if (m_copy) {
            visit(m_copy, level);
        }
    }
    // Hides the original, which would otherwise be drawn along with its copy.
    void hiddenElements(std::vector<OSM::Element> &elements) const override { elements.push_back(m_room); }

private:
    OSM::Element m_room;
    OSM::UniqueElement m_copy;
};

}

class MapItemTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_item = std::make_unique<MapItem>();
        m_item->setSize({400, 400});
        m_item->setStyleSheet(fixture("building.mapcss"));
        // Region and time zone are set before loading, and the loaded map must carry them.
        m_item->setRegion("DE");
        m_item->setTimeZone("Europe/Berlin");
        QVERIFY(load(*m_item));
        QCOMPARE(colorAt(*m_item, InRoom), Qt::blue);
    }
    void cleanup() { m_item.reset(); }

    void showsTheLoadedMap()
    {
        QCOMPARE(m_item->mapData().regionCode(), "DE");
        QCOMPARE(m_item->mapData().timeZoneId(), "Europe/Berlin");
        QCOMPARE(m_item->floorLevels()->rowCount(), 3);
        QCOMPARE(m_item->elementAt(InRoom.x(), InRoom.y()).name(), "Lobby");
        QVERIFY(m_item->elementAt(InTheOpen.x(), InTheOpen.y()).isNull());

        // Levels count ten to a floor, so this is one floor below ground, where the room isn't
        // drawn.
        m_item->view()->setLevel(-10);
        QCOMPARE(colorAt(*m_item, InRoom), Qt::white);
    }

    void framesTheSiteOnLoad()
    {
        QVERIFY(load(*m_item, "extract.osm"));
        // The viewport must hold the whole hall yet be less than 1.5 times as wide. So the centre
        // is blue, and a margin is left at the edge, where pixel 2 is white.
        const QRectF hall = View::mapGeoToScene(OSM::BoundingBox({0.0, 10.0}, {0.001, 10.001}));
        const QRectF viewport = m_item->view()->viewport();
        QVERIFY2(viewport.contains(hall), qPrintable(QDebug::toString(viewport)));
        QCOMPARE_LT(viewport.width(), hall.width() * 1.5);
        QCOMPARE(colorAt(*m_item, {200, 200}), Qt::blue);
        QCOMPARE(colorAt(*m_item, {2, 200}), Qt::white);
    }

    void reportsErrors()
    {
        const MapData shown = m_item->mapData();
        QVERIFY(load(*m_item, "missing.osm"));
        QVERIFY(m_item->hasError());
        QCOMPARE(m_item->errorMessage(), m_item->loader()->errorMessage());
        // A failed load keeps the earlier map data but empties the list of floors.
        QVERIFY(m_item->mapData() == shown);
        QCOMPARE(m_item->floorLevels()->rowCount(), 0);

        m_item->setStyleSheet(fixture("missing.mapcss"));
        QVERIFY(m_item->errorMessage().contains("missing.mapcss"));
        QVERIFY(colorAt(*m_item, InRoom) != Qt::blue);

        const QSignalSpy changes(m_item.get(), &MapItem::styleSheetChanged);
        // An empty name and "default" both mean the default style, so the second call is no
        // change.
        m_item->setStyleSheet("");
        m_item->setStyleSheet("default");
        QCOMPARE(changes.size(), 1);
        QVERIFY(m_item->styleSheet().endsWith("ombrel-light.mapcss"));
        QVERIFY(load(*m_item));
        QVERIFY(!m_item->hasError());
    }

    void clearsTheMapWhileTilesLoad()
    {
        // Points the tile requests at a local port where no answer is expected, so the map is seen
        // cleared without any tiles. The variable stays set for the rest of the run.
        qputenv("NIMBORINDOORMAP_TILESERVER", "http://127.0.0.1:1/");
        const QSignalSpy timeZoneChanges(m_item.get(), &MapItem::timeZoneChanged);
        m_item->loader()->loadForCoordinate(50.1, 8.66);
        QTRY_VERIFY(m_item->mapData().isEmpty());
        QCOMPARE(m_item->timeZone(), "");
        QCOMPARE(timeZoneChanges.size(), 1);
        QVERIFY(m_item->elementAt(InRoom.x(), InRoom.y()).isNull());
    }

    void dropsTheHoverWithItsMap()
    {
        const OSMElement room = m_item->elementAt(InRoom.x(), InRoom.y());
        m_item->setHoveredElement(room);
        QCOMPARE(colorAt(*m_item, InRoom), Qt::green);

        // Even loading the same file makes a new map, so the hover must go. The element held here
        // keeps the old map alive and can still be read.
        QVERIFY(load(*m_item));
        QVERIFY(m_item->hoveredElement().isNull());
        QCOMPARE(colorAt(*m_item, InRoom), Qt::blue);
        QCOMPARE(room.name(), "Lobby");
    }

    void stylesKeysThatAnOverlayAddsLater()
    {
        auto overlay = std::make_unique<LateKeyOverlay>();
        QStandardItemModel model;
        model.setItemRoleNames({{Qt::UserRole, "osmElement"}, {Qt::UserRole + 1, "level"}});
        QObject stranger;
        // Has to come before the call that warns. The plain object is refused, while the model is
        // accepted for its role names.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^unsupported overlay source: QObject"));
        m_item->setOverlaySources(QVariantList{QVariant::fromValue(&stranger), QVariant::fromValue(&model),
                                               QVariant::fromValue<QObject *>(overlay.get())});
        QCOMPARE(colorAt(*m_item, InRoom), Qt::blue);

        overlay->markRoom(m_item->mapData());
        QCOMPARE(colorAt(*m_item, InRoom), Qt::red);

        const OSMElement copy = m_item->elementAt(InRoom.x(), InRoom.y());
        m_item->setHoveredElement(copy);
        // With the overlay gone, the original room shows again and the hover on the copy is
        // dropped, but the copy held here must stay readable.
        overlay.reset();
        QCOMPARE(colorAt(*m_item, InRoom), Qt::blue);
        QVERIFY(m_item->hoveredElement().isNull());
        QCOMPARE(copy.name(), "Lobby");
    }

private:
    std::unique_ptr<MapItem> m_item;
};

QTEST_MAIN(MapItemTest)

#include "mapitemtest.moc"
