/*
 * Checks how icons and textures are found, recoloured and cached. The icon tests build a small SVG
 * in memory, paint it into a transparent image and read back single pixels; the cache tests look
 * up names and expect a warning for those not found. An expected message has to be announced
 * before the lookup that logs it.
 */
#include <nimbor/map/scene/iconengine.h>
#include <nimbor/map/scene/texturecache.h>

#include <QBuffer>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace NimborIndoorMap;
using namespace Qt::StringLiterals;

namespace {

/** Twice as wide as high, with the left half painted. */
QIcon halfFilledIcon(const QByteArray &styleId, const QColor &color)
{
    QByteArray svg = "<svg xmlns='http://www.w3.org/2000/svg' width='16' height='8' viewBox='0 0 16 8'>"
                     "<style id='"
                     + styleId
                     + "' type='text/css'>.ColorScheme-Text { color:#00ff00; }</style>"
                       "<rect class='ColorScheme-Text' fill='currentColor' width='8' height='8'/></svg>";
    // The buffer and its bytes end with this function, so the engine must have read them by the
    // time its constructor returns. The icon takes ownership of the engine.
    QBuffer buffer(&svg);
    buffer.open(QIODevice::ReadOnly);
    return QIcon(new IconEngine(&buffer, {.color = color}));
}

QImage painted(const QIcon &icon, QSize size, int scale = 1)
{
    QImage image(size * scale, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // With smooth scaling a stretched pixmap would get a blurred edge, which
    // staysSharpWhenEnlarged() looks for.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.scale(scale, scale);
    icon.paint(&painter, {{}, size});
    return image;
}

}

class IconCacheTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void recolorsThroughStyleElement()
    {
        const QIcon icon = halfFilledIcon("current-color-scheme", QColor(255, 0, 0, 128));
        QCOMPARE(icon.availableSizes(), {QSize(16, 8)});
        // The requested colour has an alpha of 128, yet the pixel is expected to be opaque red.
        QCOMPARE(painted(icon, {16, 8}).pixelColor(4, 4), QColor(Qt::red));
        QCOMPARE(painted(halfFilledIcon("other", Qt::red), {16, 8}).pixelColor(4, 4), QColor(Qt::green));
    }

    void staysSharpWhenEnlarged()
    {
        const QIcon icon = halfFilledIcon("current-color-scheme", Qt::red);
        for (const QImage &image : {painted(icon, {16, 8}, 4), painted(icon, {128, 64}), painted(icon, {16, 8})}) {
            // The filled half ends exactly in the middle: in an image 64 pixels wide, column 31 is
            // opaque and column 32 is empty.
            QCOMPARE(image.pixelColor(image.width() / 2 - 1, 4).alpha(), 255);
            QCOMPARE(image.pixelColor(image.width() / 2, 4).alpha(), 0);
        }
        QCOMPARE(icon.availableSizes(), {QSize(16, 8)});
    }

    void keepsOneIconForEachColor()
    {
        IconCache cache;
        const QIcon red = cache.lookup({.name = u"square"_s, .color = Qt::red});
        const QIcon blue = cache.lookup({.name = u"square"_s, .color = Qt::blue});
        QCOMPARE(cache.lookup({.name = u"square"_s, .color = Qt::red}).cacheKey(), red.cacheKey());
        QCOMPARE(painted(blue, {16, 16}).pixelColor(8, 8), QColor(Qt::blue));
    }

    void findsNoIconByPath()
    {
        const QTemporaryDir directory;
        const QString file = directory.filePath(u"private.png"_s);
        // The file must really exist, or the lookup by its path would fail for the wrong reason.
        QVERIFY(painted(halfFilledIcon("other", {}), {16, 8}).save(file));

        for (const QString &name : {u"no-such-icon"_s, file, u"../textures/orchard"_s}) {
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Failed to find icon:.*"_L1 + name));
            QVERIFY(IconCache().lookup({.name = name}).isNull());
        }
    }

    void reportsMissingTextureOnce()
    {
        TextureCache cache;
        // This forgives one message and takes precedence over failOnWarning(), so a second warning
        // for the same texture fails the test.
        QTest::ignoreMessage(QtWarningMsg, "failed to load texture: \"lava.svg\"");
        QTest::failOnWarning(QRegularExpression(u".*"_s));
        QVERIFY(cache.lookup(u"lava.svg"_s).isNull());
        QVERIFY(cache.lookup(u"lava.svg"_s).isNull());
        QVERIFY(!cache.lookup(u"orchard.svg"_s).isNull());
        QVERIFY(!cache.lookup(u"scrub.png"_s).isNull());
    }
};

QTEST_MAIN(IconCacheTest)
#include "iconcachetest.moc"
