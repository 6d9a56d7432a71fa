#pragma once

class QColor;
class QImage;

/** Filters of masks, images of the format Alpha8, from which halos and casings are made. */
namespace NimborIndoorMap {

/**
 * Blurs an image of the format Alpha8, with weights that fall off linearly to nothing beyond @p radius pixels.
 * The cost does not depend on the radius, which is capped at 254.
 */
void blurAlpha(QImage &mask, int radius);

/** Each pixel of @p mask becomes the most opaque one within @p radius pixels of it, up to 16. */
[[nodiscard]] QImage dilatedAlpha(const QImage &mask, double radius);

/** @p mask as the alpha of an image in @p color, premultiplied. */
[[nodiscard]] QImage tinted(const QImage &mask, const QColor &color);

}
