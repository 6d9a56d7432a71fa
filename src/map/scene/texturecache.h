#pragma once

#include <nimbor/map/export.h>

#include <QHash>
#include <QImage>
#include <QString>

namespace NimborIndoorMap {

/** The built-in fill textures. Each is read once, and one that cannot be read is reported once. */
class NIMBORINDOORMAP_EXPORT TextureCache
{
public:
    /** @p name is a file name with its extension. Null if there is no such texture. */
    [[nodiscard]] QImage lookup(const QString &name);

private:
    QHash<QString, QImage> m_textures;
};

}
