#include "textimagecache_p.h"

#include "blur_p.h"

#include <QPainter>
#include <QtMath>

#include <span>

namespace NimborIndoorMap {

namespace {

constexpr qsizetype MaxCacheBytes = 24 << 20;
/** A text is cut off beyond this many device pixels a side, so that any image fits the cache. */
constexpr double MaxImageSide = 2048.0;
/** In screen pixels: room for glyphs that reach beyond their advance, as italic ones do. */
constexpr double Overhang = 2.0;
/** Blurring thins the strokes of small text out so much that, left as it is, the halo would hide nothing behind it. */
constexpr int HaloGain = 5;

bool hasHalo(const LabelItem &label)
{
    return label.haloRadius > 0.0 && label.haloColor.alpha() > 0;
}

/** Even on both sides, so that the middle lies between pixels. */
QSize imageSize(const LabelItem &label, double scale)
{
    const double margin = Overhang + (hasHalo(label) ? label.haloRadius : 0.0);
    const QSizeF text = QTransform().rotate(label.angle).mapRect(QRectF(QPointF(), label.textSize())).size();
    const QSizeF size = ((text + 2.0 * QSizeF(margin, margin)) * scale).boundedTo({MaxImageSide, MaxImageSide});
    return {2 * qCeil(size.width() / 2.0), 2 * qCeil(size.height() / 2.0)};
}

void drawText(QImage &image, const LabelItem &label, const QColor &color, double scale)
{
    QPainter painter(&image);
    painter.translate(image.width() / 2, image.height() / 2);
    painter.scale(scale, scale);
    painter.rotate(label.angle);
    painter.setFont(label.font);
    painter.setPen(color);

    // A block is laid out in the width it was measured in, or its lines could break elsewhere.
    const QSizeF size(std::max(label.textSize().width(), label.text.textWidth()), label.textSize().height());
    const int wrap = label.text.textWidth() > 0.0 ? Qt::TextWordWrap : 0;
    const QRectF box(QPointF(-size.width() / 2.0, -size.height() / 2.0), size);
    painter.drawText(box, Qt::AlignHCenter | Qt::AlignTop | Qt::TextDontClip | wrap, label.text.text());
}

QImage haloMask(QImage mask, int radius)
{
    blurAlpha(mask, radius);
    for (uchar &alpha : std::span(mask.bits(), size_t(mask.sizeInBytes()))) {
        alpha = uchar(std::min(alpha * HaloGain, 255));
    }
    return mask;
}

QImage createImage(const LabelItem &label, double scale)
{
    QImage glyphs(imageSize(label, scale), QImage::Format_Alpha8);
    glyphs.fill(0);
    drawText(glyphs, label, Qt::black, scale);
    QImage text = tinted(glyphs, label.color);
    if (!hasHalo(label)) {
        return text;
    }

    QImage image = tinted(haloMask(glyphs, qRound(label.haloRadius * scale)), label.haloColor);
    QPainter(&image).drawImage(0, 0, text);
    return image;
}

}

TextImageCache::TextImageCache()
    : m_images(MaxCacheBytes)
{
}

QImage TextImageCache::lookup(const LabelItem &label, double scale)
{
    const Key key{label.text.text(),
                  label.font,
                  label.text.textWidth(),
                  label.color.rgba(),
                  label.haloColor.rgba(),
                  label.haloRadius,
                  label.angle,
                  scale};
    if (const QImage *cached = m_images.object(key)) {
        return *cached;
    }
    const QImage image = createImage(label, scale);
    m_images.insert(key, new QImage(image), image.sizeInBytes());
    return image;
}

}
