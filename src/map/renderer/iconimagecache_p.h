#pragma once

#include <nimbor/map/scene/labelitem.h>

#include <QCache>
#include <QImage>

namespace NimborIndoorMap {

/**
 * Icons with their casing as images of the size they are painted at, so that a frame only has to copy them.
 *
 * Images are found by icon, size and casing, so they outlast rebuilds of the scene; those used least recently are
 * dropped when the cache is full.
 */
class IconImageCache
{
public:
    IconImageCache();

    /**
     * The icon of @p label in @p pixels, device pixels, with its casing around it: the image is larger by the casing
     * on each side, given by @p scale device pixels for each screen pixel.
     */
    [[nodiscard]] QImage lookup(const LabelItem &label, QSize pixels, double scale);

    /** In device pixels, what the casing adds on each side of an icon of @p label. */
    [[nodiscard]] static int margin(const LabelItem &label, double scale);

private:
    struct Key {
        bool operator==(const Key &) const = default;
        friend size_t qHash(const Key &key, size_t seed)
        {
            return qHashMulti(seed, key.icon, key.pixels.width(), key.pixels.height(), key.casingColor);
        }

        qint64 icon;
        QSize pixels;
        QRgb casingColor;
        double casingWidth;
    };

    QCache<Key, QImage> m_images;
};

}
