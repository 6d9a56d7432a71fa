/*
 * Tells whether a frame mixes levels, and ranks items for such a frame.
 */
#include "paintorder_p.h"

#include <optional>

namespace NimborIndoorMap::PaintOrder {

bool showsSeveralLevels(const SceneGraph &sg)
{
    std::optional<int> level;
    for (const SceneGraph::LayerOffset &layer : sg.layerOffsets()) {
        if (layer.first == layer.second || isOverlay(sg, layer)) {
            continue;
        }
        // The first item speaks for its whole layer; empty layers were skipped above.
        const int levelOfLayer = sg.itemsBegin(layer)->level;
        if (level && *level != levelOfLayer) {
            return true;
        }
        level = levelOfLayer;
    }
    return false;
}

int rank(const SceneGraphItem &item)
{
    enum { Shapes, Labels, Overlays };
    // Checked first, so a label in an overlay ranks with the overlays.
    if (item.isOverlay) {
        return Overlays;
    }
    return item.payload && item.payload->inHUDSpace() ? Labels : Shapes;
}

}
