#pragma once

class QImage;

namespace NimborIndoorMap {

/**
 * Blurs an image of the format Alpha8, with weights that fall off linearly to nothing beyond @p radius pixels.
 * The cost does not depend on the radius, which is capped at 254.
 */
void blurAlpha(QImage &mask, int radius);

}
