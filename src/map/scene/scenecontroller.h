#pragma once

#include <nimbor/map/export.h>
#include <nimbor/osm/element.h>

#include <QPointer>

#include <memory>
#include <vector>

namespace NimborIndoorMap {

class AbstractOverlaySource;
class MapCSSStyle;
class MapData;
class SceneControllerPrivate;
class SceneGraph;
class View;

/**
 * Turns map data and overlays into a scene graph, by evaluating the stylesheet for each element of the view's floor.
 *
 * The scene covers the whole map, so panning and zooming within a whole zoom level need no rebuild. Icons, textures and
 * opening hours are cached for as long as the controller lives. One controller serves one scene graph.
 */
class NIMBORINDOORMAP_EXPORT SceneController
{
public:
    SceneController();
    ~SceneController();
    Q_DISABLE_COPY_MOVE(SceneController)

    void setMapData(const MapData &data);
    /** Not owned. The caller keeps it compiled against the data set of the map data. */
    void setStyleSheet(const MapCSSStyle *styleSheet);
    /** Not owned. */
    void setView(const View *view);

    void setOverlaySources(std::vector<QPointer<AbstractOverlaySource>> &&sources);
    /** Notes that overlay elements have changed, and may have been freed. */
    void overlaySourceUpdated();

    /** Becomes null when the element may have been freed: with other map data, or when its overlay changes. */
    [[nodiscard]] OSM::Element hoveredElement() const;
    void setHoveredElement(OSM::Element element);

    /** Rebuilds @p sg if the floor, the whole zoom level or any input has changed. Call this before each paint. */
    void updateScene(SceneGraph &sg);

private:
    std::unique_ptr<SceneControllerPrivate> d;
};

}
