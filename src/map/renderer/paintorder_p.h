#pragma once

#include <nimbor/map/scene/scenegraph.h>

/**
 * The order in which a frame is painted, which the hit detector follows too.
 *
 * Layers are painted one after the other, each in all its phases. A frame that shows half levels with a full level
 * is the exception: there the shapes of every layer go first, then the icons and labels of every layer, so that a
 * mezzanine's floor does not cover the stairs icon of the level below it. Overlays are painted last in either case.
 */
namespace NimborIndoorMap::PaintOrder {

/** Whether the items of more than one level are in @p sg, overlays aside. */
[[nodiscard]] bool showsSeveralLevels(const SceneGraph &sg);

[[nodiscard]] inline bool isOverlay(const SceneGraph &sg, SceneGraph::LayerOffset layer)
{
    return layer.first < layer.second && sg.itemsBegin(layer)->isOverlay;
}

/** Items of a lower rank are painted first in a frame that showsSeveralLevels(). */
[[nodiscard]] int rank(const SceneGraphItem &item);

}
