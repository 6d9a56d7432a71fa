#include "blur_p.h"

#include <QImage>

#include <algorithm>
#include <vector>

namespace NimborIndoorMap {

namespace {

constexpr int MaxRadius = 254;

/**
 * A triangular window is two running sums in a row. So the weighted sum around each pixel is the second difference,
 * over the window's half-width, of the line summed up twice. Unsigned overflow cancels out in that difference.
 */
void blurLine(uchar *pixels, int count, qsizetype stride, int radius, std::vector<uint32_t> &sums)
{
    const int reach = radius + 1;
    sums.assign(count + 2 * reach, 0);
    uint32_t once = 0;
    uint32_t twice = 0;
    for (int i = 0; i < count + radius; ++i) {
        once += i < count ? pixels[i * stride] : 0;
        twice += once;
        sums[i + reach + 1] = twice;
    }

    const uint32_t totalWeight = reach * reach;
    for (int i = 0; i < count; ++i) {
        const uint32_t weighted = sums[i + 2 * reach] - 2 * sums[i + reach] + sums[i];
        pixels[i * stride] = uchar((weighted + totalWeight / 2) / totalWeight);
    }
}

}

void blurAlpha(QImage &mask, int radius)
{
    radius = std::clamp(radius, 0, MaxRadius);
    std::vector<uint32_t> sums;
    for (int y = 0; y < mask.height(); ++y) {
        blurLine(mask.scanLine(y), mask.width(), 1, radius, sums);
    }
    for (int x = 0; x < mask.width(); ++x) {
        blurLine(mask.bits() + x, mask.height(), mask.bytesPerLine(), radius, sums);
    }
}

}
