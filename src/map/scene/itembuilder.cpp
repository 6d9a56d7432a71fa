/*
 * Builds the drawable payloads for one evaluated style layer of one element and hands them to the
 * scene graph. The shape comes first and the label second, because the shape methods leave in
 * m_labelPath the line or ring that the label is placed on. Payloads that the graph still holds
 * for the same element, layer selector and level are taken back, so polygons, multipolygons and
 * single lines keep their geometry while their styling is applied afresh.
 */
#include "itembuilder_p.h"

#include "elementgeometry_p.h"
#include "scenegeometry.h"

#include <nimbor/map/logging_p.h>

#include <limits>

namespace NimborIndoorMap {

ItemBuilder::ItemBuilder(const Context &context, const MapCSSState &state, const MapCSSResultLayer &layer, int level,
                         bool isOverlay)
    : m_context(context)
    , m_state(state)
    , m_layer(layer)
    , m_level(level)
    , m_isOverlay(isOverlay)
{
}

void ItemBuilder::addItems()
{
    const bool isMultiPolygon = m_state.element.relation() && m_state.objectType == MapCSSObjectType::Area;
    if (m_layer.hasAreaProperties()) {
        isMultiPolygon ? addMultiPolygon() : addPolygon();
    } else if (m_layer.hasLineProperties()) {
        isMultiPolygon ? addOuterRingsAsPolylines() : addPolyline();
    }
    // A layer with label properties alone arrives here with an empty m_labelPath.
    if (m_layer.hasLabelProperties()) {
        addLabel();
    }
}

void ItemBuilder::addPolygon()
{
    auto item = takeOrCreatePayload<PolygonItem>();
    if (item->polygon.isEmpty()) {
        item->polygon = ElementGeometry::createPolygon(m_state.element, m_context.dataSet);
    }
    m_labelPath = item->polygon;
    m_context.shapeStyler.styleArea(*item, m_state.element, m_layer);
    addItem(std::move(item));
}

void ItemBuilder::addMultiPolygon()
{
    auto item = takeOrCreatePayload<MultiPolygonItem>();
    if (item->path.isEmpty()) {
        item->path = ElementGeometry::createPath(*m_state.element.relation(), m_context.dataSet);
    }
    if (m_layer.hasLabelProperties()) {
        SceneGeometry::outerPolygonFromPath(item->path, m_labelPath);
    }
    m_context.shapeStyler.styleArea(*item, m_state.element, m_layer);
    addItem(std::move(item));
}

void ItemBuilder::addPolyline()
{
    auto item = takeOrCreatePayload<PolylineItem>();
    if (item->path.isEmpty()) {
        item->path = ElementGeometry::createPolygon(m_state.element, m_context.dataSet);
    }
    m_labelPath = item->path;
    ShapeStyler::styleLine(*item, m_state.element, m_layer);
    addItem(std::move(item));
}

void ItemBuilder::addOuterRingsAsPolylines()
{
    for (const QPolygonF &ring : ElementGeometry::createOuterRings(*m_state.element.relation(), m_context.dataSet)) {
        if (m_labelPath.isEmpty()) {
            m_labelPath = ring;
        }
        // The rings share the element, selector and level by which takePayload looks things up, so
        // nothing would tell them apart there. Each gets a new item instead.
        auto item = std::make_unique<PolylineItem>();
        item->path = ring;
        ShapeStyler::styleLine(*item, m_state.element, m_layer);
        addItem(std::move(item));
    }
}

void ItemBuilder::addLabel()
{
    // The old label is not reused as an item. It lends its position and text size to the new one,
    // and has to live until createLabel returns.
    const auto previous = takePayload<LabelItem>();
    if (auto label = m_context.labelStyler.createLabel(m_state, m_layer, m_labelPath, m_context.view, previous.get())) {
        addItem(std::move(label));
    }
}

template<typename T>
std::unique_ptr<T> ItemBuilder::takePayload() const
{
    return m_context.sceneGraph.takePayload<T>(m_state.element, m_layer.layerSelector(), m_level);
}

template<typename T>
std::unique_ptr<T> ItemBuilder::takeOrCreatePayload() const
{
    auto payload = takePayload<T>();
    return payload ? std::move(payload) : std::make_unique<T>();
}

void ItemBuilder::addItem(std::unique_ptr<SceneGraphItemPayload> payload) const
{
    // Overlays get the largest int, which no layer tag can exceed.
    m_context.sceneGraph.addItem({
        .element = m_state.element,
        .level = m_level,
        .layer = m_isOverlay ? std::numeric_limits<int>::max() : drawingLayer(),
        .layerSelector = m_layer.layerSelector(),
        .payload = std::move(payload),
        .isOverlay = m_isOverlay,
    });
}

// A missing, empty or non-integer tag counts as 0. On level 20, a layer of 2 gives 2 * 10 == 20
// and is ignored, while a layer of 1 is kept. The product is taken in 64 bits because a tag may
// hold any int, and ten times that can overflow 32.
int ItemBuilder::drawingLayer() const
{
    const QByteArray value = m_layer.resolvedTagValue(m_context.layerTag, m_state).value_or(QByteArray());
    if (value.isEmpty()) {
        return 0;
    }
    bool isInteger = false;
    const int layer = value.toInt(&isInteger);
    if (!isInteger) {
        qCWarning(Log) << "Invalid layer:" << m_state.element.url() << value;
        return 0;
    }
    // Mappers often repeat the level as the layer, which says nothing about the order within the floor.
    return int64_t(layer) * 10 == m_level ? 0 : layer;
}

}
