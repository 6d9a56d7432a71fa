/*
 * Checks the blur of an alpha mask by the spread of a single pixel and by a radius far larger than
 * the image.
 */
#include <nimbor/map/renderer/blur_p.h>

#include <QImage>
#include <QTest>

using NimborIndoorMap::blurAlpha;

namespace {

QImage mask(int side, uint alpha)
{
    QImage image(side, side, QImage::Format_Alpha8);
    image.fill(alpha);
    return image;
}

}

class BlurTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void spreadsWithTriangularWeights()
    {
        QImage image = mask(7, 0);
        image.scanLine(3)[3] = 243;
        blurAlpha(image, 2);
        // At radius 2 the weights 1 2 3 2 1 add up to 9 per axis, 81 for both. A pixel of 243 thus
        // gives 243 / 81 = 3 per unit of weight, and 27 at the centre.
        constexpr int Weights[] = {0, 1, 2, 3, 2, 1, 0};
        for (int y = 0; y < 7; ++y) {
            for (int x = 0; x < 7; ++x) {
                QCOMPARE(int(image.scanLine(y)[x]), 3 * Weights[x] * Weights[y]);
            }
        }
    }

    void capsTheRadius()
    {
        QImage image = mask(511, 255);
        blurAlpha(image, 100'000);
        QCOMPARE(int(image.scanLine(255)[255]), 255);
    }
};

QTEST_GUILESS_MAIN(BlurTest)
#include "blurtest.moc"
