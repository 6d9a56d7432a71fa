/*
 * Loads textures from the application's resources on first use and answers later requests from a
 * hash. Failures are stored as null images, so a missing file is not looked for again.
 */
#include "texturecache.h"

#include <nimbor/map/logging_p.h>

#include <QGuiApplication>
#include <QImageReader>

using namespace Qt::StringLiterals;

namespace NimborIndoorMap {

namespace {

QImage readTexture(const QString &name)
{
    const QString path = ":/org.zarvo.nimborindoormap/assets/textures/"_L1 + name;
    if (!name.endsWith(".svg"_L1)) {
        return QImageReader(path).read();
    }
    // Vector textures are rendered at the screen's density: a size of 16 at a ratio of 2 gives 32
    // pixels, and the ratio set on the image keeps it 16 wide when drawn.
    QImageReader reader(path, "svg");
    reader.setScaledSize(reader.size() * qGuiApp->devicePixelRatio());
    QImage image = reader.read();
    image.setDevicePixelRatio(qGuiApp->devicePixelRatio());
    return image;
}

}

QImage TextureCache::lookup(const QString &name)
{
    if (const auto it = m_textures.constFind(name); it != m_textures.cend()) {
        return *it;
    }
    // The format that the painter blends without converting it for every area.
    const QImage image = readTexture(name).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) {
        qCWarning(Log) << "failed to load texture:" << name;
    } else {
        qCDebug(Log) << "loaded texture:" << name << image;
    }
    m_textures.insert(name, image);
    return image;
}

}
