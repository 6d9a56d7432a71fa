#pragma once

#include <nimbor/map/export.h>
#include <nimbor/map/style/mapcsstypes.h>
#include <nimbor/osm/element.h>

#include <QRectF>

#include <cstdint>
#include <memory>

namespace NimborIndoorMap {

class View;

/** What a scene item draws. A payload refers to no element and no stylesheet, so it can outlive both. */
class NIMBORINDOORMAP_EXPORT SceneGraphItemPayload
{
public:
    /** Within a layer, all items draw one phase before any draws the next. */
    enum RenderPhase : uint8_t {
        NoPhase = 0,
        FillPhase = 1,
        CasingPhase = 2,
        StrokePhase = 4,
        IconPhase = 8,
        LabelPhase = 16,
    };

    virtual ~SceneGraphItemPayload();

    /** A set of RenderPhase values. */
    [[nodiscard]] virtual uint8_t renderPhases() const = 0;
    /** In scene coordinates, except that the size of a label is in screen pixels. */
    [[nodiscard]] virtual QRectF boundingRect(const View *view) const = 0;

    /** Whether it scales with the map. */
    [[nodiscard]] bool inSceneSpace() const { return renderPhases() & (FillPhase | CasingPhase | StrokePhase); }
    /** Whether it keeps its size on the screen. */
    [[nodiscard]] bool inHUDSpace() const { return renderPhases() & (IconPhase | LabelPhase); }

    /** The z-index from the stylesheet. */
    int z = 0;

protected:
    SceneGraphItemPayload() = default;
    SceneGraphItemPayload(const SceneGraphItemPayload &) = default;
    SceneGraphItemPayload &operator=(const SceneGraphItemPayload &) = default;
};

/** One thing to draw for an element. */
struct SceneGraphItem {
    /** Read the element behind this handle only while SceneGraph::hasLiveElement holds. */
    OSM::Element element;
    /** The floor that the element was taken from, in tenths. */
    int level = 0;
    /** From the "layer" tag; INT_MAX for overlay elements. */
    int layer = 0;
    LayerSelectorKey layerSelector;
    std::unique_ptr<SceneGraphItemPayload> payload;
    bool isOverlay = false;

    /** What the sort orders need of the element, noted by SceneGraph::addItem while it is known to exist. */
    OSM::Id elementId = 0;
    uint64_t elementBoxSize = 0;
};

}
