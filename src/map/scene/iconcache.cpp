/*
 * Finds icons by name, first among the built-in SVG resources and then in the platform's theme,
 * and keeps the built-in ones by name, colour and size.
 */
#include "iconcache.h"

#include "iconengine.h"

#include <QDebug>
#include <QFile>

using namespace Qt::StringLiterals;

namespace NimborIndoorMap {

namespace {

/** Names come from tag values, and QIcon::fromTheme would open whatever file a path leads to. */
bool isPlainName(const QString &name)
{
    return std::ranges::none_of(name, [](QChar c) { return c == u'/' || c == u'\\' || c == u':'; });
}

}

QIcon IconCache::lookup(const IconRequest &request)
{
    // rgb() leaves the alpha out, so colours that differ only in it share an entry.
    const std::tuple key(request.name, request.color.rgb(), request.size.width(), request.size.height());
    if (const auto it = m_icons.find(key); it != m_icons.end()) {
        return it->second;
    }

    if (isPlainName(request.name)) {
        QFile svg(":/org.zarvo.nimborindoormap/assets/icons/"_L1 + request.name + ".svg"_L1);
        if (svg.open(QIODevice::ReadOnly)) {
            // The QIcon owns the engine, which has read the file by the time it goes out of scope.
            return m_icons.emplace(key, QIcon(new IconEngine(&svg, request))).first->second;
        }
        if (QIcon themed = QIcon::fromTheme(request.name); !themed.isNull()) {
            // Not stored, so a theme icon is looked up afresh on each call.
            return themed;
        }
    }
    qWarning() << "Failed to find icon:" << request.name;
    return {};
}

}
