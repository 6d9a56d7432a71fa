#pragma once

#include <nimbor/map/style/mapcssparser.h>
#include <nimbor/map/style/mapcssstyle_p.h>

#include <QBuffer>
#include <QTemporaryFile>

namespace NimborIndoorMap {

[[nodiscard]] inline MapCSSStyle parseText(const QByteArray &text, MapCSSParser &&parser = {})
{
    QTemporaryFile file;
    if (!file.open() || file.write(text) < 0 || !file.flush()) {
        qFatal("cannot write a temporary stylesheet");
    }
    return parser.parse(QUrl::fromLocalFile(file.fileName()));
}

template<typename Writable>
[[nodiscard]] QByteArray toText(const Writable &writable)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    writable.write(&buffer);
    return buffer.data();
}

/** Makes a compiled style walk through all its rules, until it is compiled again. */
inline void dropIndex(MapCSSStyle &style)
{
    MapCSSStylePrivate::get(style).index.reset();
}

/** Whether two evaluations of one style gave the same declarations in the same layers, in the same order. */
[[nodiscard]] inline bool isSameResult(const MapCSSResult &first, const MapCSSResult &second)
{
    return std::ranges::equal(first.results(), second.results(), [](const auto &left, const auto &right) {
        return left.layerSelector() == right.layerSelector() && left.declarations() == right.declarations();
    });
}

}
