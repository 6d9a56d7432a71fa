#pragma once

#include <nimbor/map/export.h>

#include <QPointF>

#include <vector>

namespace NimborIndoorMap {

class SceneGraph;
struct SceneGraphItem;
class View;

/**
 * Finds the scene items under a screen position, as they were last painted.
 *
 * The items last until the scene is rebuilt. Their elements are safe to read: items of an overlay that has changed
 * since the last rebuild are not hit.
 */
class NIMBORINDOORMAP_EXPORT HitDetector
{
public:
    /** The topmost item, or the smallest if one can see through the topmost. Null if there is none. */
    [[nodiscard]] const SceneGraphItem *itemAt(QPointF screenPos, const SceneGraph &sg, const View *view) const;
    /** Bottom to top, in the order in which the PainterRenderer paints them. */
    [[nodiscard]] std::vector<const SceneGraphItem *> itemsAt(QPointF screenPos, const SceneGraph &sg,
                                                              const View *view) const;

    /** How well an area covers what lies below, from 0 to 1. Other items count as opaque. */
    [[nodiscard]] float itemFillAlpha(const SceneGraphItem *item) const;
    [[nodiscard]] bool itemContainsPoint(const SceneGraphItem &item, QPointF screenPos, const View *view) const;
};

}
