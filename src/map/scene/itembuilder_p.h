#pragma once

#include "labelstyler_p.h"
#include "scenegraph.h"
#include "shapestyler_p.h"

#include <nimbor/map/style/mapcssresultlayer.h>

namespace NimborIndoorMap {

/**
 * Turns one result layer of one element into scene items: an area or a line, and a label.
 *
 * It lives for that one job. Geometry and label positions are taken over from the scene graph's pool where it has them.
 */
class ItemBuilder
{
public:
    /** What stays the same throughout a rebuild. */
    struct Context {
        SceneGraph &sceneGraph;
        const OSM::DataSet &dataSet;
        const View *view;
        ShapeStyler &shapeStyler;
        LabelStyler &labelStyler;
        OSM::TagKey layerTag;
    };

    ItemBuilder(const Context &context, const MapCSSState &state, const MapCSSResultLayer &layer, int level,
                bool isOverlay);

    void addItems();

private:
    void addPolygon();
    void addMultiPolygon();
    void addPolyline();
    void addOuterRingsAsPolylines();
    void addLabel();

    template<typename T>
    [[nodiscard]] std::unique_ptr<T> takePayload() const;
    template<typename T>
    [[nodiscard]] std::unique_ptr<T> takeOrCreatePayload() const;
    void addItem(std::unique_ptr<SceneGraphItemPayload> payload) const;
    [[nodiscard]] int drawingLayer() const;

    const Context &m_context;
    const MapCSSState &m_state;
    const MapCSSResultLayer &m_layer;
    int m_level;
    bool m_isOverlay;
    /** The line or ring that the label goes on. */
    QPolygonF m_labelPath;
};

}
