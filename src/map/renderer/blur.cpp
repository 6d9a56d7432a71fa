/*
 * Filters masks and turns them into coloured images. blurAlpha() works in place, first along the
 * rows and then along the columns, with one buffer of sums for all lines, while dilatedAlpha() and
 * tinted() return new images. Blurring and dilating go through the bytes directly, so a mask needs
 * one byte per pixel.
 */
#include "blur_p.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace NimborIndoorMap {

namespace {

constexpr int MaxRadius = 254;
// Unlike the blur, dilation costs more per pixel as the disc's area grows.
constexpr double MaxDilation = 16.0;

/**
 * A triangular window is two running sums in a row. So the weighted sum around each pixel is the second difference,
 * over the window's half-width, of the line summed up twice. Unsigned overflow cancels out in that difference.
 */
void blurLine(uchar *pixels, int count, qsizetype stride, int radius, std::vector<uint32_t> &sums)
{
    // Radius 1 gives a reach of 2 and the weights 1, 2, 1, which add up to 4, the reach squared.
    // Radius 0 leaves the line as it is.
    const int reach = radius + 1;
    sums.assign(count + 2 * reach, 0);
    uint32_t once = 0;
    uint32_t twice = 0;
    // Runs past the end to fill the last slot that the window reads. Pixels beyond either end
    // count as transparent.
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
        // Rows may be padded, so the step down a column is bytesPerLine() and not the width.
        blurLine(mask.bits() + x, mask.height(), mask.bytesPerLine(), radius, sums);
    }
}

QImage dilatedAlpha(const QImage &mask, double radius)
{
    radius = std::clamp(radius, 0.0, MaxDilation);
    const int reach = int(radius);
    // Each row of the disc, as the half-width that it spans.
    std::vector<int> halfWidths;
    for (int dy = -reach; dy <= reach; ++dy) {
        // Radius 2 gives the half-widths 0, 1, 2, 1, 0.
        halfWidths.push_back(int(std::sqrt(radius * radius - dy * dy)));
    }

    QImage dilated(mask.size(), QImage::Format_Alpha8);
    for (int y = 0; y < mask.height(); ++y) {
        uchar *out = dilated.scanLine(y);
        for (int x = 0; x < mask.width(); ++x) {
            uchar most = 0;
            for (int dy = std::max(-reach, -y); dy <= std::min(reach, mask.height() - 1 - y); ++dy) {
                const uchar *in = mask.constScanLine(y + dy);
                const int half = halfWidths[dy + reach];
                for (int dx = std::max(-half, -x); dx <= std::min(half, mask.width() - 1 - x); ++dx) {
                    most = std::max(most, in[x + dx]);
                }
            }
            out[x] = most;
        }
    }
    return dilated;
}

QImage tinted(const QImage &mask, const QColor &color)
{
    QImage image = mask.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    // SourceIn scales the colour by the alpha already there, so an opaque colour comes out about
    // half opaque where the mask is 128.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), color);
    return image;
}

}
