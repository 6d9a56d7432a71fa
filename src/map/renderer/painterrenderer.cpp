/*
 * Paints a scene graph frame by frame, either straight onto the painter or by way of cached
 * squares that hold only shapes. PainterRenderer::render() brings the painter to device pixels and
 * picks the way. In both, a LayerPainter made for the frame gathers a layer's shapes and labels
 * separately, so labels can be painted later than the shapes they came with. The background goes
 * first and the fade along the map's edges last. Label images and squares outlive the frame in
 * PainterRendererPrivate, while frames and layer painters do not.
 */
#include "painterrenderer.h"

#include "labelcollisions_p.h"
#include "labelpainter_p.h"
#include "paintorder_p.h"
#include "shapepainter_p.h"
#include "shapetilecache_p.h"

#include <nimbor/map/logging_p.h>
#include <nimbor/map/scene/scenegraph.h>

#include <QElapsedTimer>
#include <QPainter>

#include <algorithm>
#include <optional>

namespace NimborIndoorMap {

namespace {

using RenderPhase = SceneGraphItemPayload::RenderPhase;

/** In screen pixels. */
constexpr double FadeWidth = 10.0;

/** A shape with its bounding rectangle in scene coordinates. */
struct BoundedShape {
    // Kept with the payload so that each square can pick its shapes without asking for the bounds
    // again.
    QRectF bounds;
    const SceneGraphItemPayload *payload;
};

/** Appends the shapes among @p items that reach into @p area. */
void appendShapes(std::span<const SceneGraphItem> items, const QRectF &area, const View &view,
                  std::vector<BoundedShape> &shapes)
{
    for (const SceneGraphItem &item : items) {
        // Items without a payload are skipped, and so are labels, which collectLabels() gathers.
        if (const SceneGraphItemPayload *payload = item.payload.get(); payload && payload->inSceneSpace()) {
            if (const QRectF bounds = payload->boundingRect(&view); bounds.intersects(area)) {
                shapes.push_back({bounds, payload});
            }
        }
    }
}

/** Paints the layers of one frame. */
class LayerPainter
{
public:
    LayerPainter(const Frame &frame, LabelImages &labelImages)
        : m_frame(frame)
        , m_shapePainter(frame)
        , m_labelPainter(frame, labelImages)
    {
    }

    void renderLayer(std::span<const SceneGraphItem> items)
    {
        renderShapesOf(items);
        renderLabels(takeLabels());
    }

    /** Leaves the layer's visible labels for takeLabels(). */
    void renderShapesOf(std::span<const SceneGraphItem> items)
    {
        // Shapes and labels replace those of the previous layer, so labels not yet taken are lost
        // here.
        m_shapes.clear();
        appendShapes(items, m_frame.sceneArea, m_frame.view, m_shapes);
        collectLabels(items);
        renderShapes();
    }
    /** Those of @p shapes that reach into the frame's scene area. */
    void renderShapesOf(std::span<const BoundedShape> shapes)
    {
        // The collected labels stay as they are, since squares of the cache hold shapes only.
        m_shapes.clear();
        std::ranges::copy_if(shapes, std::back_inserter(m_shapes),
                             [this](const BoundedShape &shape) { return shape.bounds.intersects(m_frame.sceneArea); });
        renderShapes();
    }

    /** The labels on the screen, for takeLabels(). */
    void collectLabels(std::span<const SceneGraphItem> items);
    // Each phase runs over all collected shapes before the next begins, so the casing of one line
    // cannot cover the stroke of another in the same layer. Antialiasing is left on, which the
    // labels painted afterwards rely on.
    void renderShapes()
    {
        // Without antialiasing, no seam shows between areas that share an edge.
        m_frame.painter.setRenderHint(QPainter::Antialiasing, false);
        renderShapes(RenderPhase::FillPhase);
        m_frame.painter.setRenderHint(QPainter::Antialiasing, true);
        renderShapes(RenderPhase::CasingPhase);
        renderShapes(RenderPhase::StrokePhase);
    }
    // Speaks only of the latest renderShapesOf(), as each call starts the list afresh.
    [[nodiscard]] bool hasShapes() const { return !m_shapes.empty(); }
    [[nodiscard]] bool hasLabels() const { return !m_labels.empty(); }

    // Leaves the list empty. The pointers still belong to the items of the scene graph, which must
    // outlive their use.
    [[nodiscard]] std::vector<LabelItem *> takeLabels() { return std::exchange(m_labels, {}); }

    /** The labels of one layer, which collide only with each other. */
    void renderLabels(std::span<LabelItem *const> labels);

private:
    void renderShapes(RenderPhase phase);

    // A reference, so the frame has to outlive this painter.
    const Frame &m_frame;
    ShapePainter m_shapePainter;
    LabelPainter m_labelPainter;
    std::vector<BoundedShape> m_shapes;
    std::vector<LabelItem *> m_labels;
};

void LayerPainter::collectLabels(std::span<const SceneGraphItem> items)
{
    m_labels.clear();
    for (const SceneGraphItem &item : items) {
        SceneGraphItemPayload *payload = item.payload.get();
        if (!payload || payload->inSceneSpace()) {
            continue;
        }
        // The cast keeps the payload mutable, because the collision pass marks labels as hidden.
        if (auto *label = dynamic_cast<LabelItem *>(payload)) {
            if (m_labelPainter.isOnScreen(*label)) {
                m_labels.push_back(label);
            }
        } else if (payload->inHUDSpace()) {
            qCritical() << "Unsupported scene graph item!";
        }
    }
}

void LayerPainter::renderShapes(RenderPhase phase)
{
    for (const auto &[bounds, payload] : m_shapes) {
        // A shape may take part in several phases, which are combined as bits.
        if (!(payload->renderPhases() & phase)) {
            continue;
        }
        if (const auto *line = dynamic_cast<const PolylineItem *>(payload)) {
            m_shapePainter.renderPolyline(*line, phase);
        } else if (const auto *polygon = dynamic_cast<const PolygonItem *>(payload)) {
            m_shapePainter.renderPolygon(*polygon, phase);
        } else if (const auto *multiPolygon = dynamic_cast<const MultiPolygonItem *>(payload)) {
            m_shapePainter.renderMultiPolygon(*multiPolygon, phase);
        } else {
            qCritical() << "Unsupported scene graph item!";
        }
    }
}

void LayerPainter::renderLabels(std::span<LabelItem *const> labels)
{
    // Both passes come before any painting, as the loops below read the flags that they set.
    LabelCollisions::hideIcons(labels, &m_frame.view);
    LabelCollisions::hideTexts(labels, &m_frame.view);
    for (const LabelItem *label : labels) {
        if (label->renderPhases() & RenderPhase::IconPhase && !(label->flags & LabelItem::IconHidden)) {
            m_labelPainter.renderIcon(*label);
        }
    }
    // A second loop, so that no icon of the layer covers a text.
    for (const LabelItem *label : labels) {
        if (label->renderPhases() & RenderPhase::LabelPhase && !(label->flags & LabelItem::TextHidden)) {
            m_labelPainter.renderText(*label);
        }
    }
}

void renderLayers(const SceneGraph &sg, LayerPainter &&layerPainter)
{
    const auto itemsOf = [&sg](SceneGraph::LayerOffset layer) {
        return std::span<const SceneGraphItem>(sg.itemsBegin(layer), sg.itemsEnd(layer));
    };
    // With a single level, each layer is finished before the next, so the shapes of a higher layer
    // may cover the labels of a lower one.
    if (!PaintOrder::showsSeveralLevels(sg)) {
        for (const SceneGraph::LayerOffset &layer : sg.layerOffsets()) {
            layerPainter.renderLayer(itemsOf(layer));
        }
        return;
    }

    // One list per layer rather than a common one, since labels of different layers must not push
    // each other out.
    std::vector<std::vector<LabelItem *>> labelsOfLayers;
    for (const SceneGraph::LayerOffset &layer : sg.layerOffsets()) {
        if (!PaintOrder::isOverlay(sg, layer)) {
            layerPainter.renderShapesOf(itemsOf(layer));
            labelsOfLayers.push_back(layerPainter.takeLabels());
        }
    }
    for (const std::vector<LabelItem *> &labels : labelsOfLayers) {
        layerPainter.renderLabels(labels);
    }
    // Overlays come with their own shapes and labels, on top of all other labels.
    for (const SceneGraph::LayerOffset &layer : sg.layerOffsets()) {
        if (PaintOrder::isOverlay(sg, layer)) {
            layerPainter.renderLayer(itemsOf(layer));
        }
    }
}

/** Lets the map fade into the background along its edges. */
void renderForeground(const Frame &frame, const QColor &background)
{
    QColor veil = background;
    veil.setAlphaF(0.75f);
    // Measured from the map's edge inwards. At a scale of 2 the band is 20 pixels wide: opaque at
    // the edge, three quarters opaque after 4 pixels, and gone after 20.
    const QGradientStops stops{{0.0, background}, {0.2, veil}, {1.0, Qt::transparent}};

    const auto fade = [&](const QRectF &band, QPointF edge, QPointF inwards) {
        QLinearGradient gradient(edge, edge + inwards);
        gradient.setStops(stops);
        // Only the filled area is cut to the screen. The gradient stays tied to the map's edge, so
        // the fade does not shift when part of the band is off the screen.
        if (const QRectF visible = band & frame.screenRect; !visible.isEmpty()) {
            frame.painter.fillRect(visible, gradient);
        }
    };

    const QRectF map = frame.toPixels(frame.view.sceneBoundingBox());
    const double width = FadeWidth * frame.scale;
    frame.painter.setRenderHint(QPainter::Antialiasing, false);
    fade({map.left(), map.top(), map.width(), width}, map.topLeft(), {0.0, width});
    fade({map.left(), map.bottom() - width, map.width(), width}, map.bottomLeft(), {0.0, -width});
    fade({map.left(), map.top(), width, map.height()}, map.topLeft(), {width, 0.0});
    fade({map.right() - width, map.top(), width, map.height()}, map.topRight(), {-width, 0.0});
}

/**
 * Where the shapes of the cached images end: one past each layer with labels on the screen, and at the last layer. The
 * layers after the last cached image are painted directly. The labels of the layer before each end go with it.
 */
struct CachedLayers {
    // Ascending, and exclusive: an image starts at the end of the one before it, the first at
    // layer 0.
    std::vector<size_t> ends;
    std::vector<std::vector<LabelItem *>> labels;
};

// With five layers and visible labels in layers 1 and 3, counted from 0, the ends are 2, 4 and 5,
// so the images hold layers 0 to 1, 2 to 3, and 4. If only two images were allowed, the ends would
// be 2 and 4, and layer 4 would be left to direct painting.
CachedLayers cachedLayers(const SceneGraph &sg, LayerPainter &layerPainter)
{
    const auto &layers = sg.layerOffsets();
    CachedLayers cached;
    for (size_t i = 0; i < layers.size() && cached.ends.size() < ShapeTileCache::MaxImages; ++i) {
        layerPainter.collectLabels({sg.itemsBegin(layers[i]), sg.itemsEnd(layers[i])});
        // A layer without visible labels shares the image of the layers after it, as there is
        // nothing to paint in between.
        if (layerPainter.hasLabels() || i + 1 == layers.size()) {
            cached.ends.push_back(i + 1);
            cached.labels.push_back(layerPainter.takeLabels());
        }
    }
    return cached;
}

}

class PainterRendererPrivate
{
public:
    void paintLayers(const SceneGraph &sg, const Frame &frame);
    void paintThroughCache(const SceneGraph &sg, const Frame &frame);

    // Borrowed, and null until setPainter() is called, which render() checks.
    QPainter *painter = nullptr;
    // Shared by the painters of the screen and of the squares, and kept from frame to frame.
    LabelImages labelImages;
    ShapeTileCache shapeTiles;
};

void PainterRendererPrivate::paintLayers(const SceneGraph &sg, const Frame &frame)
{
    // Filled before the clip is set, so that the background also covers the screen beyond the map.
    frame.painter.fillRect(frame.screenRect, sg.backgroundColor());
    if (frame.mapRect.isEmpty()) {
        return;
    }
    frame.painter.setClipRect(frame.clipRect);
    renderLayers(sg, LayerPainter(frame, labelImages));
    renderForeground(frame, sg.backgroundColor());
}

/**
 * As paintLayers, but with the shapes below each layer's labels taken from the squares of the cache. Where several
 * levels show, the shapes of all layers but the overlays come before any label, so one image holds them.
 */
void PainterRendererPrivate::paintThroughCache(const SceneGraph &sg, const Frame &frame)
{
    const auto &layers = sg.layerOffsets();
    const auto itemsOf = [&sg, &layers](size_t i) {
        return std::span<const SceneGraphItem>(sg.itemsBegin(layers[i]), sg.itemsEnd(layers[i]));
    };
    const bool showsSeveralLevels = PaintOrder::showsSeveralLevels(sg);
    // Decides which layers go into the images. Overlays are left out only if several levels show,
    // because they then have to lie above the labels of all other layers.
    const auto isCached = [&](size_t i) { return !showsSeveralLevels || !PaintOrder::isOverlay(sg, layers[i]); };

    LayerPainter layerPainter(frame, labelImages);
    CachedLayers cached;
    if (!frame.mapRect.isEmpty()) {
        // With several levels, the one image spans all layers, and the callback below skips the
        // overlays in it. Its labels are collected only when they are painted.
        cached = showsSeveralLevels ? CachedLayers{{layers.size()}, {}} : cachedLayers(sg, layerPainter);
    }
    if (cached.ends.empty()) {
        // The first image holds the background on its own.
        cached.ends.push_back(0);
    }
    const std::vector<size_t> &ends = cached.ends;
    // Found when the first square needs them, for all squares of the screen, since a pan needs few or none.
    std::vector<std::optional<std::vector<BoundedShape>>> shapesOfLayers(layers.size());
    const auto shapesOf = [&](size_t i) -> std::span<const BoundedShape> {
        // A layer that was searched and has no shapes holds an empty list, unlike one not searched
        // yet, so it is not searched again.
        if (!shapesOfLayers[i]) {
            appendShapes(itemsOf(i), ShapeTileCache::sceneReach(frame), frame.view, shapesOfLayers[i].emplace());
        }
        return *shapesOfLayers[i];
    };
    // Paints one square of one image, and returns whether shapes of its layers reach into it. The
    // background alone does not count.
    shapeTiles.update(frame, sg, ends, [&](const Frame &tile, size_t image) {
        if (image == 0) {
            tile.painter.fillRect(tile.screenRect, sg.backgroundColor());
        }
        if (tile.mapRect.isEmpty()) {
            return false;
        }
        tile.painter.setClipRect(tile.clipRect);
        LayerPainter tilePainter(tile, labelImages);
        bool painted = false;
        // With ends 2 and 4, image 0 paints layers 0 and 1, and image 1 paints layers 2 and 3.
        // With the single end 0 the loop does not run, and the square keeps just the background.
        for (size_t i = image == 0 ? 0 : ends[image - 1]; i < ends[image]; ++i) {
            if (isCached(i)) {
                tilePainter.renderShapesOf(shapesOf(i));
                // Summed up over the layers, as hasShapes() forgets the earlier ones.
                painted = painted || tilePainter.hasShapes();
            }
        }
        return painted;
    });

    // Drawn before the clip and the check for the map, since this image brings the background for
    // the whole screen.
    shapeTiles.drawInto(frame.painter, 0);
    if (frame.mapRect.isEmpty()) {
        return;
    }
    frame.painter.setClipRect(frame.clipRect);
    // The shapes went through the painters of the squares, so renderShapes() has not switched this
    // on for the screen's painter.
    frame.painter.setRenderHint(QPainter::Antialiasing, true);
    if (showsSeveralLevels) {
        for (size_t i = 0; i < layers.size(); ++i) {
            if (isCached(i)) {
                // Collected and painted layer by layer, which keeps collisions within each layer.
                layerPainter.collectLabels(itemsOf(i));
                layerPainter.renderLabels(layerPainter.takeLabels());
            }
        }
        for (size_t i = 0; i < layers.size(); ++i) {
            if (!isCached(i)) {
                layerPainter.renderLayer(itemsOf(i));
            }
        }
    } else {
        // The labels go right above the image that ends with their layer, and below the next
        // image. Image 0 is already on the screen.
        for (size_t image = 0; image < ends.size(); ++image) {
            if (image > 0) {
                shapeTiles.drawInto(frame.painter, image);
            }
            // Without any layers there is one image for the background, but no list of labels.
            if (image < cached.labels.size()) {
                layerPainter.renderLabels(cached.labels[image]);
            }
        }
        // Layers beyond the last image, which exist only if the limit on images was reached.
        for (size_t i = ends.back(); i < layers.size(); ++i) {
            layerPainter.renderLayer(itemsOf(i));
        }
    }
    renderForeground(frame, sg.backgroundColor());
}

PainterRenderer::PainterRenderer()
    : d(std::make_unique<PainterRendererPrivate>())
{
}

// Defined here because deleting the private class requires its full definition.
PainterRenderer::~PainterRenderer() = default;

void PainterRenderer::setPainter(QPainter *painter)
{
    d->painter = painter;
}

void PainterRenderer::render(const SceneGraph &sg, const View *view)
{
    // Returns before the painter or the caches are touched.
    if (!d->painter || !d->painter->isActive() || view->screenWidth() < 1 || !view->deviceTransform().isInvertible()) {
        return;
    }
    QElapsedTimer timer;
    timer.start();

    QPainter &painter = *d->painter;
    const Frame frame(painter, *view);
    const bool cacheSuits = ShapeTileCache::suits(painter, frame, sg.backgroundColor());
    painter.save();
    // Replaces the painter's own transform. The left factor applies first: at a scale of 2, a
    // pixel position of 100 becomes 50, and then goes through the view's device transform.
    painter.setTransform(QTransform::fromScale(1.0 / frame.scale, 1.0 / frame.scale) * view->deviceTransform());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (cacheSuits) {
        d->paintThroughCache(sg, frame);
    } else {
        // Squares are not carried over a frame that was painted without them.
        d->shapeTiles.invalidate();
        d->paintLayers(sg, frame);
    }
    // Also undoes the clip, the pen and the render hints set while painting.
    painter.restore();

    qCDebug(RenderLog) << "rendering took:" << timer.elapsed() << "ms for" << sg.items().size() << "items on"
                       << sg.layerOffsets().size() << "layers";
}

}
