#pragma once

#include "frame_p.h"

#include <QColor>
#include <QHash>
#include <QImage>

#include <cstdint>
#include <functional>
#include <vector>

namespace NimborIndoorMap {

class SceneGraph;

/**
 * The shapes of the last frame, in squares of a grid fixed to the map, kept to be laid down again when the map is
 * panned by whole device pixels.
 *
 * Labels are painted afresh on each frame, so each square holds stacked images: the background and the shapes up to the
 * first layer with labels on the screen in an opaque one, then the shapes up to each further such layer in a
 * transparent one each. A square is painted whole, clipped to itself, and only when it comes onto the screen; so a
 * panned frame has the very pixels of a frame painted afresh, and costs what the labels and laying the squares down
 * cost. Squares that leave the screen are dropped. Panning by a fraction of a pixel, or any other change, paints them
 * all again.
 */
class ShapeTileCache
{
public:
    /**
     * Paints the shapes of image @p image of one square, the first with the background, for @p tile. False if it
     * painted no shape, which spares laying a transparent image down.
     */
    using PaintFunction = std::function<bool(const Frame &tile, size_t image)>;

    /** At most this many images are kept for each square. */
    static constexpr size_t MaxImages = 4;
    /** In device pixels. Larger squares paint more beyond the screen; smaller ones repeat more work at their edges. */
    static constexpr int TileSize = 256;

    /** Whether frames for @p painter can go through the cache: it must be able to copy the images in unchanged. */
    [[nodiscard]] static bool suits(const QPainter &painter, const Frame &frame, const QColor &background);

    /** In scene coordinates: what lies outside adds nothing to the squares on the screen of @p frame. */
    [[nodiscard]] static QRectF sceneReach(const Frame &frame);
    /** Brings the squares on the screen up to date for @p frame; image i holds the layers up to @p layerEnds[i]. */
    void update(const Frame &frame, const SceneGraph &sg, const std::vector<size_t> &layerEnds,
                const PaintFunction &paint);
    /** Lays image @p image of each square onto the device of @p painter, whose transform maps to device pixels. */
    void drawInto(QPainter &painter, size_t image) const;
    /** Forgets the squares, but keeps their memory. */
    void invalidate();

private:
    struct Key {
        const SceneGraph *sceneGraph = nullptr;
        uint64_t revision = 0;
        std::vector<size_t> layerEnds;
        double scale = 0.0;
        QPointF sceneScale;
        /** By how much of a pixel the screen lies off the grid. */
        QPointF fraction;
        QRectF sceneBoundingBox;
        QRgb background = 0;
        QImage::Format format = QImage::Format_Invalid;
        bool operator==(const Key &) const = default;
    };
    struct Tile {
        /** Null where a see-through image holds no shape. */
        std::vector<QImage> images;
    };

    [[nodiscard]] Tile paintTile(const Frame &frame, QPoint index, const PaintFunction &paint);
    [[nodiscard]] QImage takeImage(QImage::Format format);
    void recycle(Tile &tile);

    /** Squares counted from the scene's origin. */
    QHash<QPoint, Tile> m_tiles;
    std::vector<QImage> m_spareImages;
    Key m_key;
    /** The whole device pixel at the screen's top left corner, counted from the scene's origin. */
    QPointF m_corner;
};

}
