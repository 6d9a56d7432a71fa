/*
 * Ties the map loader, the style loader, the view and the overlays to one scene. Loaded maps and
 * styles arrive by signal and replace the members, and both mark the style for compiling, since it
 * is compiled against the data set in use. Changes end in repaint(), which only schedules work:
 * the polish step compiles the style if needed and updates the scene, then paint() renders it.
 * Errors of the style and of the loader are kept apart but share one signal.
 */
#include "mapitem.h"

#include "logging_p.h"

#include <nimbor/map/loader/networkaccess.h>
#include <nimbor/map/renderer/hitdetector.h>
#include <nimbor/map/style/mapcssloader.h>

#include <QQuickWindow>

using namespace Qt::StringLiterals;

namespace NimborIndoorMap {

namespace {

// Gives the view a size that is not empty until geometryChange() delivers the real one.
constexpr QSize InitialScreenSize(100, 100);
/** The site with a tenth of its size to spare around it. */
constexpr double SiteMargin = 1.2;

void logElement(OSM::Element element)
{
    qCDebug(QuickLog) << element.url();
    for (const OSM::Tag &tag : element.tags()) {
        qCDebug(QuickLog) << "    " << tag.key.name() << tag.value;
    }
}

}

MapItem::MapItem(QQuickItem *parent)
    : QQuickPaintedItem(parent)
    , m_loader(new MapLoader(this))
    , m_view(new View(this))
    , m_floorLevels(new FloorLevelModel(this))
{
    connect(m_loader, &MapLoader::isLoadingChanged, this, &MapItem::clearForLoading);
    connect(m_loader, &MapLoader::done, this, &MapItem::takeLoadedMap);

    m_view->setScreenSize(InitialScreenSize);
    m_controller.setView(m_view);
    m_controller.setMapData(m_data);
    m_controller.setStyleSheet(&m_style);
    for (const auto signal : {&View::floorLevelChanged, &View::transformationChanged, &View::timeChanged}) {
        connect(m_view, signal, this, &MapItem::repaint);
    }

    // No palette is known yet, so the empty name goes to MapCSSLoader::resolve() as it is. It also
    // sets m_styleFollowsPalette, which lets a later setDarkPalette() switch the style.
    setStyleSheet({});
    MapCSSLoader::expire();
}

MapItem::~MapItem()
{
    // The adapters die with the members, when this can no longer react to it.
    for (const auto &adapter : m_overlayAdapters) {
        adapter->disconnect(this);
    }
}

bool MapItem::hasError() const
{
    return !m_styleError.isEmpty() || m_loader->hasError();
}

QString MapItem::errorMessage() const
{
    return m_styleError.isEmpty() ? m_loader->errorMessage() : m_styleError;
}

void MapItem::clearForLoading()
{
    // The signal comes for the end of loading too, which takeLoadedMap() handles.
    if (!m_loader->isLoading()) {
        return;
    }
    if (m_scene.items().empty()) {
        Q_EMIT errorChanged(); // A new load has no error yet, also after one that failed or was replaced.
        return;
    }
    // The scene items hold elements of the current data, so they go before that data is replaced.
    m_scene.clear();
    replaceMapData({});
    Q_EMIT mapDataChanged();
    Q_EMIT errorChanged();
    repaint();
}

void MapItem::takeLoadedMap()
{
    // The model works on a pointer to m_data, so it is detached while the contents change and
    // attached again once the new map is in place.
    m_floorLevels->setMapData(nullptr);
    m_scene.clear();

    if (!m_loader->hasError()) {
        MapData data = m_loader->takeData();
        // m_data is still the old map here. Its region and time zone have to be read before
        // replaceMapData() overwrites it.
        if (data.regionCode().isEmpty()) {
            data.setRegionCode(m_data.regionCode());
        }
        data.setTimeZone(m_data.timeZone());
        replaceMapData(data);

        m_view->setSceneBoundingBox(m_data.boundingBox());
        frameSite();
        m_view->setLevel(0);
        m_floorLevels->setMapData(&m_data);
        // Listeners have to hear of the new map's floor even if the view was at level 0 before.
        Q_EMIT m_view->floorLevelChanged();
        Q_EMIT mapDataChanged();
    }
    Q_EMIT errorChanged();
    repaint();
}

/** Data cut from an extract can reach for kilometres, which would leave the site a speck in the middle. */
void MapItem::frameSite()
{
    const QRectF site = View::mapGeoToScene(m_data.siteBoundingBox());
    if (site.isEmpty()) {
        return;
    }
    const QSizeF screen(m_view->screenWidth(), m_view->screenHeight());
    // The enlarged site is widened or heightened to the proportions of the screen, so that all of
    // it fits. A site of 100 by 50 grows to 120 by 60, and on a square screen the viewport becomes
    // 120 by 120. An empty screen has no proportions to follow, so the enlarged site is used
    // alone.
    const QSizeF size = screen.isEmpty() ? site.size() * SiteMargin
                                         : screen.scaled(site.size() * SiteMargin, Qt::KeepAspectRatioByExpanding);
    m_view->setViewport({site.center() - QPointF(size.width(), size.height()) / 2.0, size});
}

void MapItem::replaceMapData(const MapData &data)
{
    // The old data is kept until the end of the method, so that region and time zone can be
    // compared and only real changes are signalled.
    const MapData previous = std::exchange(m_data, data);
    m_controller.setMapData(m_data);
    m_styleNeedsCompiling = true;

    // The hovered element belongs to the old map. Without one this returns early and emits
    // nothing.
    setHoveredElement({});
    if (previous.regionCode() != region()) {
        Q_EMIT regionChanged();
    }
    if (previous.timeZoneId() != timeZone()) {
        Q_EMIT timeZoneChanged();
    }
}

void MapItem::setStyleSheet(const QString &name)
{
    // An empty name and "default" both follow the palette. As long as no palette is set, the name
    // is passed on unchanged.
    m_styleFollowsPalette = name.isEmpty() || name == "default"_L1;
    QString builtInName = name;
    if (m_styleFollowsPalette && m_darkPalette) {
        builtInName = *m_darkPalette ? u"ombrel-dark"_s : u"ombrel-light"_s;
    }
    QString refusal;
    const QUrl url = MapCSSLoader::resolve(builtInName, {}, &refusal);
    if (url == m_styleUrl && !url.isEmpty()) { // Each refused name tells why anew.
        return;
    }
    m_styleUrl = url;
    // Assigned in place, because m_controller holds a pointer to this member.
    m_style = MapCSSStyle();

    // A loader still at work must not deliver its outdated style later. One that has finished is
    // no longer here, since takeLoadedStyle() resets the pointer, and deleting null does nothing.
    delete m_styleLoader;
    m_styleLoader = new MapCSSLoader(url, defaultNetworkAccessManagerFactory, this);
    m_styleLoader->setRefusal(refusal);
    // Connected before start(), so that a result that comes at once is not missed.
    connect(m_styleLoader, &MapCSSLoader::finished, this, &MapItem::takeLoadedStyle);
    m_styleLoader->start();
    Q_EMIT styleSheetChanged();
}

bool MapItem::darkPalette() const
{
    return m_darkPalette.value_or(m_styleUrl == MapCSSLoader::resolve(u"ombrel-dark"_s));
}

void MapItem::setDarkPalette(bool isDark)
{
    // An optional without a value equals neither true nor false, so the first call gets through
    // even with false.
    if (m_darkPalette == isDark) {
        return;
    }
    m_darkPalette = isDark;
    if (m_styleFollowsPalette) {
        // The empty name keeps m_styleFollowsPalette set, so the next change of palette works as
        // well.
        setStyleSheet({});
    }
    Q_EMIT darkPaletteChanged();
}

void MapItem::takeLoadedStyle()
{
    // Forgotten first, since whoever hears of an error may well set another stylesheet.
    MapCSSLoader *loader = std::exchange(m_styleLoader, nullptr);
    // This runs inside a signal of the loader, which therefore must not be deleted before control
    // has returned to it.
    loader->deleteLater();

    if (loader->hasError()) {
        // After a failure m_style stays the empty one that setStyleSheet() left.
        m_styleError = loader->errorMessage();
    } else {
        m_styleError.clear();
        m_style = loader->takeStyle();
    }
    m_styleNeedsCompiling = true;
    repaint();
    Q_EMIT errorChanged();
}

void MapItem::setOverlaySources(const QVariant &value)
{
    // The old adapters live until this method returns, by which time the controller has its new
    // sources. They are disconnected so that their destruction does not call overlayChanged().
    const auto previousAdapters = std::exchange(m_overlayAdapters, {});
    for (const auto &adapter : previousAdapters) {
        adapter->disconnect(this);
    }
    m_overlayValue = value;

    // A JavaScript array from QML can arrive wrapped in a QJSValue and has to be unwrapped before
    // it converts to a list. A single object is treated below as a list of one.
    const QVariant plain =
        value.metaType() == QMetaType::fromType<QJSValue>() ? value.value<QJSValue>().toVariant() : value;
    const QVariantList entries = plain.canConvert<QVariantList>() ? plain.value<QVariantList>() : QVariantList{plain};
    std::vector<QPointer<AbstractOverlaySource>> sources;
    for (const QVariant &entry : entries) {
        if (AbstractOverlaySource *source = overlaySourceFor(entry.value<QObject *>())) {
            // Sources that are not adapters stay connected when the value changes. The unique
            // connection keeps one that is set again, or listed twice, from being heard twice.
            connect(source, &AbstractOverlaySource::update, this, &MapItem::overlayChanged, Qt::UniqueConnection);
            connect(source, &AbstractOverlaySource::reset, this, &MapItem::overlayChanged, Qt::UniqueConnection);
            connect(source, &QObject::destroyed, this, &MapItem::overlayChanged, Qt::UniqueConnection);
            sources.emplace_back(source);
        }
    }

    m_controller.setOverlaySources(std::move(sources));
    overlayChanged();
    Q_EMIT overlaySourcesChanged();
}

AbstractOverlaySource *MapItem::overlaySourceFor(QObject *object)
{
    if (auto *model = qobject_cast<QAbstractItemModel *>(object)) {
        // The vector owns the adapter through a pointer, so the address returned stays valid when
        // the vector grows.
        return m_overlayAdapters.emplace_back(std::make_unique<ModelOverlaySource>(model)).get();
    }
    auto *source = qobject_cast<AbstractOverlaySource *>(object);
    if (!source) {
        qWarning() << "unsupported overlay source:" << object;
    }
    return source;
}

void MapItem::overlayChanged()
{
    // Overlays register tag keys at any time, and not all of them announce it with reset().
    m_styleNeedsCompiling = true;
    m_controller.overlaySourceUpdated();
    dropStaleHover();
    repaint();
}

void MapItem::setRegion(const QString &region)
{
    if (region != m_data.regionCode()) {
        m_data.setRegionCode(region);
        Q_EMIT regionChanged();
    }
}

void MapItem::setTimeZone(const QString &id)
{
    if (id != timeZone()) {
        m_data.setTimeZone(QTimeZone(id.toUtf8()));
        Q_EMIT timeZoneChanged();
    }
}

void MapItem::setHoveredElement(const OSMElement &element)
{
    if (element == m_hovered) {
        return;
    }
    m_hovered = element;
    m_controller.setHoveredElement(element.identity());
    Q_EMIT hoveredElementChanged();
    repaint();
}

void MapItem::dropStaleHover()
{
    // The controller can lose the element while m_hovered still has it. Clearing it brings both
    // back in step.
    if (m_controller.hoveredElement().isNull()) {
        setHoveredElement({});
    }
}

OSMElement MapItem::elementAt(double x, double y) const
{
    // Tests the scene as it was last built, so changes still waiting for the polish step do not
    // count.
    const SceneGraphItem *item = HitDetector().itemAt({x, y}, m_scene, m_view);
    if (!item) {
        return {};
    }
    logElement(item->element);
    return {item->element, m_data};
}

MapPointerEvent MapItem::pointerEventAt(QPointF position, int button, int modifiers) const
{
    return {
        .element = elementAt(position.x(), position.y()),
        .geoPosition = View::mapSceneToGeoPoint(m_view->mapScreenToScene(position)),
        .screenPosition = position,
        .button = static_cast<Qt::MouseButton>(button),
        .modifiers = modifiers,
    };
}

void MapItem::repaint()
{
    // Both calls are needed: polish() gets the scene rebuilt on the GUI thread, and update() gets
    // it painted.
    polish();
    update();
}

void MapItem::updatePolish()
{
    updateScene();
}

void MapItem::updateScene()
{
    // The flag is cleared as it is read, so several changes between two frames cost one
    // compilation.
    if (std::exchange(m_styleNeedsCompiling, false)) {
        m_style.compile(m_data.dataSet());
        m_controller.setStyleSheet(&m_style);
    }
    m_controller.updateScene(m_scene);
}

void MapItem::paint(QPainter *painter)
{
    updateScene(); // Has nothing left to do after the polish step.
    m_renderer.setPainter(painter);
    m_renderer.render(m_scene, m_view);
}

void MapItem::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    m_view->setScreenSize(newGeometry.size().toSize());
    updateDeviceTransform();
}

void MapItem::itemChange(ItemChange change, const ItemChangeData &data)
{
    QQuickPaintedItem::itemChange(change, data);
    if (change == ItemSceneChange || change == ItemDevicePixelRatioHasChanged) {
        updateDeviceTransform();
    }
}

void MapItem::updateDeviceTransform()
{
    // An item outside of a window has no pixel ratio to ask for and keeps its last transform. With
    // a ratio of 2, the point (10, 10) of the item becomes (20, 20) on the device.
    if (window()) {
        const qreal ratio = window()->effectiveDevicePixelRatio();
        m_view->setDeviceTransform(QTransform::fromScale(ratio, ratio));
    }
}

}
