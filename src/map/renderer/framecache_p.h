#pragma once

#include "frame_p.h"

#include <QColor>
#include <QImage>

#include <cstdint>
#include <functional>
#include <vector>

namespace NimborIndoorMap {

class SceneGraph;

/**
 * The shapes of the last frame, kept to be moved when the map is panned by whole device pixels.
 *
 * Labels are painted afresh on each frame, so the shapes are kept in stacked images: the background and the shapes up
 * to the first layer with labels on the screen in an opaque one, then the shapes up to each further such layer in a
 * transparent one each. A pan paints only the strips it uncovers, so a frame costs what the labels and laying the
 * images on top of each other cost. Panning by a fraction of a pixel, or any other change, paints them whole again.
 * Each image is the size of the screen.
 */
class FrameCache
{
public:
    /**
     * Paints the shapes of one image, the first with the background, for @p frame, which may be a strip of the screen.
     * False if what it painted would not look the same moved by whole pixels.
     */
    using PaintFunction = std::function<bool(const Frame &frame, size_t image)>;

    /** At most this many images are kept. */
    static constexpr size_t MaxImages = 4;

    /** Whether frames for @p painter can go through the cache: it must be able to copy the images in unchanged. */
    [[nodiscard]] static bool suits(const QPainter &painter, const Frame &frame, const QColor &background);

    /** Brings the images up to date for @p frame; image i holds the shapes of the layers up to @p layerEnds[i]. */
    void update(const Frame &frame, const SceneGraph &sg, const std::vector<size_t> &layerEnds,
                const PaintFunction &paint);
    /** Lays image @p image onto the device of @p painter, whose transform must map to device pixels one to one. */
    void drawInto(QPainter &painter, size_t image) const;
    /** Forgets the images, but keeps their memory. */
    void invalidate() { m_key = {}; }

private:
    struct Key {
        const SceneGraph *sceneGraph = nullptr;
        uint64_t revision = 0;
        std::vector<size_t> layerEnds;
        double scale = 0.0;
        QPointF sceneScale;
        QRectF sceneBoundingBox;
        QRectF geometryCell;
        QRectF screenRect;
        QRgb background = 0;
        QImage::Format format = QImage::Format_Invalid;
        bool operator==(const Key &) const = default;
    };

    /** Moves the images by @p shift device pixels, and returns the strips that that uncovered. */
    std::vector<QRect> scroll(QPoint shift);
    void scroll(QImage &image, QPoint shift);
    void paintParts(const Frame &frame, const std::vector<QRect> &parts, const PaintFunction &paint);

    std::vector<QImage> m_images;
    Key m_key;
    /** Where the frame's anchor lay, which is the same point of the map while the key stays the same. */
    QPointF m_anchorPixels;
    bool m_canScroll = false;
};

}
