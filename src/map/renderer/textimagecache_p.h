#pragma once

#include <nimbor/map/scene/labelitem.h>

#include <QCache>
#include <QImage>

namespace NimborIndoorMap {

/**
 * Label texts as images, rotated and with their halo, so that a frame only has to copy them.
 *
 * Images are found by what they show rather than by label, so they outlast rebuilds of the scene. Those used least
 * recently are dropped when the cache is full.
 */
class TextImageCache
{
public:
    TextImageCache();

    /** The middle of the image is that of the text. @p scale is device pixels for each screen pixel. */
    [[nodiscard]] QImage lookup(const LabelItem &label, double scale);

private:
    struct Key {
        bool operator==(const Key &) const = default;
        friend size_t qHash(const Key &key, size_t seed) { return qHashMulti(seed, key.text, key.color, key.angle); }

        QString text;
        QFont font;
        double textWidth;
        QRgb color;
        QRgb haloColor;
        double haloRadius;
        double angle;
        double scale;
    };

    QCache<Key, QImage> m_images;
};

}
