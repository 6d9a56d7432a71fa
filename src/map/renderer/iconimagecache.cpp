/*
 * Paints an icon over its casing once per key and hands out the kept image afterwards, with
 * entries weighed by their size in bytes.
 */
#include "iconimagecache_p.h"

#include "blur_p.h"

#include <QPainter>
#include <QtMath>

namespace NimborIndoorMap {

namespace {

constexpr qsizetype MaxCacheBytes = 8 << 20;

QImage createImage(const LabelItem &label, QSize pixels, int margin, double radius)
{
    QImage icon(pixels + QSize(2 * margin, 2 * margin), QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    {
        QPainter painter(&icon);
        label.icon.paint(&painter, QRect(QPoint(margin, margin), pixels));
    }
    // The casing is made from the icon's alpha alone, and the icon is drawn over it last.
    QImage image = tinted(dilatedAlpha(icon.convertToFormat(QImage::Format_Alpha8), radius), label.iconCasingColor);
    QPainter(&image).drawImage(0, 0, icon);
    return image;
}

}

IconImageCache::IconImageCache()
    : m_images(MaxCacheBytes)
{
}

int IconImageCache::margin(const LabelItem &label, double scale)
{
    // Rounded up so that a casing of 1.8 pixels gets 2 and is not cut off.
    return qCeil(label.iconCasingWidth * scale);
}

QImage IconImageCache::lookup(const LabelItem &label, QSize pixels, double scale)
{
    const Key key{label.icon.cacheKey(), pixels, label.iconCasingColor.rgba(), label.iconCasingWidth * scale};
    if (const QImage *cached = m_images.object(key)) {
        return *cached;
    }
    const QImage image = createImage(label, pixels, margin(label, scale), key.casingWidth);
    // The cache owns the new copy and may delete it at once if it exceeds the limit, so the local
    // image is returned.
    m_images.insert(key, new QImage(image), image.sizeInBytes());
    return image;
}

}
