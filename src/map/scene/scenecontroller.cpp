/*
 * Decides when the scene is out of date and fills the scene graph anew from map data, style sheet,
 * view and overlay sources. The setters store their input and mark the scene dirty; the work waits
 * until updateScene, which also compares zoom and floor with those the graph was built for. A
 * rebuild sets the canvas colours first, since labels take their defaults from them, then adds map
 * elements and overlay elements and sorts the result. Overlay elements belong to their sources, so
 * a change in a source makes the controller let go of them at once.
 */
#include "scenecontroller.h"

#include "itembuilder_p.h"
#include "view.h"

#include <nimbor/map/content/overlaysource.h>
#include <nimbor/map/logging_p.h>
#include <nimbor/map/style/mapcssstyle.h>
#include <nimbor/map/style/openinghourscache.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPalette>
#include <QScopedValueRollback>

namespace NimborIndoorMap {

namespace {

/** The entries of a level map that show on @p floor: its own, and the half levels up to the next full ones. */
auto drawnLevels(const LevelMap &levels, int floor)
{
    // With the entries 0, 0.5, 1, 1.5 and 2, the floor of 1 gets 0.5, 1 and 1.5, so a half level
    // shows on both floors beside it. A floor without an entry of its own yields an empty range.
    auto begin = levels.find(MapLevel(floor));
    auto end = begin;
    if (begin != levels.end()) {
        while (begin != levels.begin() && !std::prev(begin)->first.isFullLevel()) {
            --begin;
        }
        end = std::find_if(std::next(end), levels.end(), [](const auto &entry) { return entry.first.isFullLevel(); });
    }
    return std::pair(begin, end);
}

}

class SceneControllerPrivate
{
public:
    void rebuild(SceneGraph &sg);
    void releaseOverlayElements();

    MapData data;
    // Not owned; it has to stay alive for as long as it is set.
    const MapCSSStyle *styleSheet = nullptr;
    QPointer<const View> view;
    std::vector<QPointer<AbstractOverlaySource>> overlaySources;
    OSM::Element hoverElement;
    OpeningHoursCache openingHoursCache;
    // Starts out true, so that the first updateScene with a view and a style sheet builds the
    // scene.
    bool dirty = true;
    bool dataChanged = false;

    /** Receivers that only carry connections, which end when they are replaced. */
    std::unique_ptr<QObject> viewConnections;
    std::unique_ptr<QObject> overlayConnections;

private:
    template<typename Function>
    void forEachOverlay(Function function) const;
    [[nodiscard]] MapCSSState createState() const;
    void updateCanvas(SceneGraph &sg);
    void addElements(SceneGraph &sg);
    void addMapElements(const ItemBuilder::Context &context, OSM::BoundingBox area);
    void addOverlayElements(const ItemBuilder::Context &context, OSM::BoundingBox area);
    void addElement(const ItemBuilder::Context &context, MapCSSState state, int level, bool isOverlay);

    /** The overlay elements in the scene, for as long as they are known to exist. The scene graph watches this. */
    std::shared_ptr<std::vector<OSM::Element>> m_overlayElements;
    // Each evaluation overwrites this, so a layer taken from it is good only until the next one.
    // ItemBuilder keeps a reference to such a layer and must not outlive the loop step that made
    // it.
    MapCSSResult m_styleResult;
    ShapeStyler m_shapeStyler;
    LabelStyler m_labelStyler;
};

template<typename Function>
void SceneControllerPrivate::forEachOverlay(Function function) const
{
    for (const auto &source : overlaySources) {
        // A source can be destroyed while it is still in the list, which leaves a null pointer
        // behind.
        if (source) {
            function(*source);
        }
    }
}

void SceneControllerPrivate::releaseOverlayElements()
{
    // The list is what tells whether the hovered element came from an overlay, so this has to
    // happen before the reset.
    if (m_overlayElements && std::ranges::count(*m_overlayElements, hoverElement) > 0) {
        hoverElement = {};
    }
    m_overlayElements.reset();
    dirty = true;
}

void SceneControllerPrivate::rebuild(SceneGraph &sg)
{
    if (std::exchange(dataChanged, false)) {
        // New elements can have the ids and addresses of old ones, and must not inherit their geometry.
        sg.clear();
    }
    // Cleared before the work starts: if a source announces a change during the rebuild, the flag
    // is set again and the next updateScene starts over.
    dirty = false;
    sg.setZoomLevel(int(view->zoomLevel()));
    sg.setCurrentFloorLevel(view->level());
    openingHoursCache.setTimeRange(view->beginTime(), view->endTime());

    // Old payloads are taken over between beginSwap and endSwap, so items have to be added within
    // this bracket.
    sg.beginSwap();
    forEachOverlay([](AbstractOverlaySource &source) { source.beginSwap(); });
    m_overlayElements = std::make_shared<std::vector<OSM::Element>>();
    sg.setElementOwners(data, m_overlayElements);

    updateCanvas(sg);
    // On a floor that the map lacks, overlay elements are left out too and only the canvas is
    // updated.
    if (!data.isEmpty() && data.levelMap().contains(MapLevel(view->level()))) {
        addElements(sg);
    }

    sg.endSwap();
    forEachOverlay([](AbstractOverlaySource &source) { source.endSwap(); });
}

MapCSSState SceneControllerPrivate::createState() const
{
    return {.zoomLevel = view->zoomLevel(), .floorLevel = view->level()};
}

void SceneControllerPrivate::updateCanvas(SceneGraph &sg)
{
    styleSheet->evaluateCanvas(createState(), m_styleResult);
    const auto canvasColor = [this](MapCSSProperty property, QPalette::ColorRole fallback) {
        const MapCSSDeclaration *declaration = m_styleResult[LayerSelectorKey()].declaration(property);
        return declaration ? declaration->colorValue() : QGuiApplication::palette().color(fallback);
    };
    // Has to come before setDefaults, which reads the background back from the graph.
    sg.setBackgroundColor(canvasColor(MapCSSProperty::FillColor, QPalette::Base));
    m_labelStyler.setDefaults(QGuiApplication::font(), canvasColor(MapCSSProperty::TextColor, QPalette::Text),
                              sg.backgroundColor());
}

void SceneControllerPrivate::addElements(SceneGraph &sg)
{
    QElapsedTimer timer;
    timer.start();

    const OSM::DataSet &dataSet = data.dataSet();
    const ItemBuilder::Context context{sg, dataSet, view, m_shapeStyler, m_labelStyler, dataSet.tagKey("layer")};
    const OSM::BoundingBox area = View::mapSceneToGeo(view->sceneBoundingBox());
    addMapElements(context, area);
    addOverlayElements(context, area);
    // Sorted once, after map and overlay items are both in.
    sg.zSort();

    qCDebug(RenderLog) << "updated scenegraph took" << timer.elapsed() << "ms";
}

void SceneControllerPrivate::addMapElements(const ItemBuilder::Context &context, OSM::BoundingBox area)
{
    std::vector<OSM::Element> hidden;
    forEachOverlay([&hidden](AbstractOverlaySource &source) { source.hiddenElements(hidden); });
    // The binary search below needs sorted input, and the sources append in an order of their own.
    std::ranges::sort(hidden);

    MapCSSState state = createState();
    const auto [begin, end] = drawnLevels(data.levelMap(), view->level());
    for (auto entry = begin; entry != end; ++entry) {
        for (const OSM::Element element : entry->second) {
            if (intersects(element.boundingBox(), area) && !std::ranges::binary_search(hidden, element)) {
                state.element = element;
                addElement(context, state, entry->first.numericLevel(), false);
            }
        }
    }
}

void SceneControllerPrivate::addOverlayElements(const ItemBuilder::Context &context, OSM::BoundingBox area)
{
    MapCSSState state = createState();
    forEachOverlay([&](AbstractOverlaySource &source) {
        // Lends the source's own nodes to the data set while its elements are visited, so that
        // geometry built from the data set can find them. They are put back afterwards, before the
        // next source has its turn.
        const QScopedValueRollback lentNodes(data.dataSet().transientNodes, source.transientNodes());
        source.forEach(view->level(), [&](OSM::Element element, int level) {
            if (!intersects(element.boundingBox(), area)) {
                return;
            }
            // Null if a source has announced a change in the middle of this rebuild.
            if (m_overlayElements) {
                m_overlayElements->push_back(element);
            }
            state.element = element;
            addElement(context, state, level, true);
        });
    });
}

// Takes the state by value, so the hover flag and whatever initializeState sets do not carry over
// to the next element.
void SceneControllerPrivate::addElement(const ItemBuilder::Context &context, MapCSSState state, int level,
                                        bool isOverlay)
{
    state.state = state.element == hoverElement ? MapCSSState::Hovered : 0;
    state.openingHours = &openingHoursCache;
    styleSheet->initializeState(state);
    styleSheet->evaluate(state, m_styleResult);
    for (const MapCSSResultLayer &layer : m_styleResult.results()) {
        ItemBuilder(context, state, layer, level, isOverlay).addItems();
    }
}

SceneController::SceneController()
    : d(std::make_unique<SceneControllerPrivate>())
{
}

SceneController::~SceneController() = default;

void SceneController::setMapData(const MapData &data)
{
    d->data = data;
    d->openingHoursCache.setMapData(data.isEmpty() ? MapData() : data);
    // Cleared here because releaseOverlayElements only forgets a hovered element that came from an
    // overlay.
    d->hoverElement = {};
    d->dataChanged = true;
    d->releaseOverlayElements();
}

void SceneController::setStyleSheet(const MapCSSStyle *styleSheet)
{
    d->styleSheet = styleSheet;
    d->dirty = true;
}

void SceneController::setView(const View *view)
{
    d->view = view;
    d->viewConnections = std::make_unique<QObject>();
    if (view) {
        // Time is the one view property connected here, as updateScene checks zoom and floor
        // itself.
        QObject::connect(view, &View::timeChanged, d->viewConnections.get(), [this] { d->dirty = true; });
    }
    d->dirty = true;
}

void SceneController::setOverlaySources(std::vector<QPointer<AbstractOverlaySource>> &&sources)
{
    d->overlaySources = std::move(sources);
    // Replacing the receiver cuts the connections to the previous sources, so that they can no
    // longer trigger a release.
    d->overlayConnections = std::make_unique<QObject>();
    const auto release = [this] { d->releaseOverlayElements(); };
    for (const auto &source : d->overlaySources) {
        if (source) {
            QObject::connect(source, &AbstractOverlaySource::update, d->overlayConnections.get(), release);
            QObject::connect(source, &AbstractOverlaySource::reset, d->overlayConnections.get(), release);
            QObject::connect(source, &QObject::destroyed, d->overlayConnections.get(), release);
        }
    }
    release();
}

void SceneController::overlaySourceUpdated()
{
    d->releaseOverlayElements();
}

OSM::Element SceneController::hoveredElement() const
{
    return d->hoverElement;
}

void SceneController::setHoveredElement(OSM::Element element)
{
    // Hovering affects the style, so a change needs a rebuild; setting the same element again
    // costs nothing.
    if (std::exchange(d->hoverElement, element) != element) {
        d->dirty = true;
    }
}

void SceneController::updateScene(SceneGraph &sg)
{
    if (!d->styleSheet || !d->view) {
        return;
    }
    // Zoom is compared in whole steps: going from 18.2 to 18.7 keeps the scene, going from 18.9 to
    // 19.1 rebuilds it.
    if (d->dirty || sg.zoomLevel() != int(d->view->zoomLevel()) || sg.currentFloorLevel() != d->view->level()) {
        d->rebuild(sg);
    }
}

}
