#pragma once

#include "mapcssstyle.h"

#include <QString>
#include <QUrl>

#include <memory>

namespace NimborIndoorMap {

class MapCSSParserPrivate;

enum class MapCSSParserError {
    NoError,
    SyntaxError,
    FileNotFoundError,
    FileIOError,
    NetworkError, ///< Only from MapCSSLoader.
};

/**
 * Reads a stylesheet and its imports from resources, local files and the cache of downloaded sheets.
 *
 * It never uses the network; MapCSSLoader does that. The first error ends a parse, and the style is then empty.
 */
class NIMBORINDOORMAP_EXPORT MapCSSParser
{
public:
    MapCSSParser();
    ~MapCSSParser();
    Q_DISABLE_COPY_MOVE(MapCSSParser)

    /** @p fileName is anything that MapCSSLoader::resolve() understands. */
    [[nodiscard]] MapCSSStyle parse(const QString &fileName);
    [[nodiscard]] MapCSSStyle parse(const QUrl &url);

    [[nodiscard]] bool hasError() const;
    [[nodiscard]] MapCSSParserError error() const;
    /** The sheet that was parsed; after FileNotFoundError the missing one, which may be an import. */
    [[nodiscard]] QUrl url() const;
    /** "message: url:line:column", or empty without an error. */
    [[nodiscard]] QString errorMessage() const;

private:
    std::unique_ptr<MapCSSParserPrivate> d;
};

}
