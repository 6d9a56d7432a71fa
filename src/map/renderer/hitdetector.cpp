/*
 * Finds what lies under a screen position. itemsAt() walks the scene's items, discards those that
 * are not painted, have no live element or whose box misses the point, and leaves the exact test
 * to itemContainsPoint(). itemAt() picks one of these hits, by the opacity of the topmost and
 * otherwise by area. Labels are judged by their hidden flags, so these must already be set for the
 * same view.
 */
#include "hitdetector.h"

#include "paintorder_p.h"

#include <nimbor/map/scene/labelitem.h>
#include <nimbor/map/scene/scenegeometry.h>
#include <nimbor/map/scene/scenegraph.h>
#include <nimbor/map/scene/shapeitems.h>
#include <nimbor/map/scene/view.h>

namespace NimborIndoorMap {

namespace {

/** An area with at least this alpha hides what lies below it. */
constexpr float OpaqueAlpha = 0.5f;

bool labelContains(const LabelItem &label, QPointF screenPos, const View *view)
{
    if (label.flags & LabelItem::IconHidden) {
        return false;
    }
    // The hit boxes are upright, so the point is turned back instead of turning the box. A label
    // with hidden text can be hit on its icon alone.
    const QPointF upright = label.turn(view).inverted().map(screenPos);
    return (label.flags & LabelItem::TextHidden ? label.iconHitBox(view) : label.shieldHitBox(view)).contains(upright);
}

float brushAlpha(const QBrush &brush)
{
    // The style has to be asked first: a default brush paints nothing, yet its colour is opaque
    // black.
    return brush.style() == Qt::NoBrush ? 0.0f : brush.color().alphaF();
}

/** The area of the bounding rectangle, in scene units for labels too. */
double sceneArea(const SceneGraphItemPayload &payload, const View *view)
{
    // Items in HUD space are measured in screen pixels. At 0.5 scene units per pixel, a label of
    // 20 x 10 pixels counts as 10 x 5, an area of 50, and can be compared with polygons.
    const double unit = payload.inHUDSpace() ? view->mapScreenDistanceToSceneDistance(1.0) : 1.0;
    const QSizeF size = payload.boundingRect(view).size() * unit;
    return size.width() * size.height();
}

/** Lines can be hit beyond what they draw; see PolylineItem::hitBox(). */
QRectF hitBox(const SceneGraphItemPayload &payload, const View *view)
{
    const auto *line = dynamic_cast<const PolylineItem *>(&payload);
    return line ? line->hitBox(view) : payload.boundingRect(view);
}

}

const SceneGraphItem *HitDetector::itemAt(QPointF screenPos, const SceneGraph &sg, const View *view) const
{
    const std::vector<const SceneGraphItem *> hits = itemsAt(screenPos, sg, view);
    if (hits.size() <= 1) {
        return hits.empty() ? nullptr : hits.front();
    }

    const SceneGraphItem *top = hits.back();
    if (itemFillAlpha(top) >= OpaqueAlpha) {
        return top;
    }
    // With a topmost area of alpha 0.3, a smaller item below it wins. Among equal areas, the first
    // and thus lowest one is returned.
    return std::ranges::min(hits, {}, [view](const SceneGraphItem *item) { return sceneArea(*item->payload, view); });
}

std::vector<const SceneGraphItem *> HitDetector::itemsAt(QPointF screenPos, const SceneGraph &sg,
                                                         const View *view) const
{
    const QPointF scenePos = view->mapScreenToScene(screenPos);
    std::vector<const SceneGraphItem *> hits;
    for (const SceneGraphItem &item : sg.items()) {
        // The payload is tested for null before anything reads it, and the box test spares most
        // items the costlier geometry.
        if (item.payload && item.payload->renderPhases() != SceneGraphItemPayload::NoPhase && sg.hasLiveElement(item)
            && hitBox(*item.payload, view).contains(scenePos) && itemContainsPoint(item, screenPos, view)) {
            hits.push_back(&item);
        }
    }
    if (PaintOrder::showsSeveralLevels(sg)) {
        // The sort must be stable, so that items of equal rank keep their order in the scene.
        std::ranges::stable_sort(hits, {}, [](const SceneGraphItem *item) { return PaintOrder::rank(*item); });
    }
    return hits;
}

float HitDetector::itemFillAlpha(const SceneGraphItem *item) const
{
    const auto *area = dynamic_cast<const PolygonBaseItem *>(item->payload.get());
    // The stronger brush decides: a fill of 0.2 under a texture of 0.6 gives 0.6, which itemAt()
    // takes as opaque.
    return area ? std::max(brushAlpha(area->fillBrush), brushAlpha(area->textureBrush)) : 1.0f;
}

bool HitDetector::itemContainsPoint(const SceneGraphItem &item, QPointF screenPos, const View *view) const
{
    const SceneGraphItemPayload *payload = item.payload.get();
    const QPointF scenePos = view->mapScreenToScene(screenPos);
    if (const auto *polygon = dynamic_cast<const PolygonItem *>(payload)) {
        return polygon->polygon.containsPoint(scenePos, Qt::OddEvenFill);
    }
    if (const auto *multiPolygon = dynamic_cast<const MultiPolygonItem *>(payload)) {
        return multiPolygon->path.contains(scenePos);
    }
    if (const auto *line = dynamic_cast<const PolylineItem *>(payload)) {
        // The full width on either side, as lines are hard to hit with a finger.
        return SceneGeometry::distanceToPolyline(line->path, scenePos) <= line->totalWidth(view);
    }
    if (const auto *label = dynamic_cast<const LabelItem *>(payload)) {
        return labelContains(*label, screenPos, view);
    }
    // For other payloads the box test in itemsAt() has already decided; called directly, this
    // accepts any point.
    return true;
}

}
