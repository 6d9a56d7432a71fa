#pragma once

#include <nimbor/map/export.h>

#include <QColor>
#include <QIcon>
#include <QSizeF>
#include <QString>

#include <map>
#include <tuple>

namespace NimborIndoorMap {

struct IconRequest {
    /** The icon's file name, without extension. */
    QString name;
    /** Invalid for the icon's natural size. */
    QSizeF size;
    /** Its alpha is ignored. */
    QColor color;
};

/** The built-in icons in the colours asked for. Each is recoloured and rasterised once, and then kept. */
class NIMBORINDOORMAP_EXPORT IconCache
{
public:
    /** Falls back on the platform's icon theme. Warns and gives the null icon if that lacks the name too. */
    [[nodiscard]] QIcon lookup(const IconRequest &request);

private:
    std::map<std::tuple<QString, QRgb, double, double>, QIcon> m_icons;
};

}
