#pragma once

#include "mapcssparser.h"
#include "mapcssstyle_p.h"
#include "mapcssterm_p.h"

#include <optional>
#include <string_view>

namespace NimborIndoorMap {

/**
 * The state of parsing one file or one expression, which the generated scanner and grammar work on.
 * Each import gets a parser of its own that fills the same style.
 */
class MapCSSParserPrivate
{
public:
    struct Error {
        MapCSSParserError code = MapCSSParserError::NoError;
        QString message;
        int line = 0;
        int column = 0;
    };

    /** Appends the rules of the sheet at @p url to @p style. Each of them sets @p importClass, unless that is null. */
    bool parse(MapCSSStylePrivate &style, const QUrl &url, ClassSelectorKey importClass = {});
    [[nodiscard]] MapCSSExpression parseExpression(const QByteArray &text);

    [[nodiscard]] const QUrl &url() const { return m_url; }
    [[nodiscard]] MapCSSParserError error() const { return m_error.code; }
    [[nodiscard]] QString errorMessage() const;

    /** For the scanner: the token that selects what the grammar reads, on the first call only. */
    [[nodiscard]] std::optional<int> takeStartToken();

    // For the grammar.
    [[nodiscard]] bool addImport(const QByteArray &name, ClassSelectorKey importClass);
    void addRule(MapCSSRule rule);
    void setExpression(MapCSSExpression expression);
    void setError(const char *message, int line, int column);
    /** Null for an empty name. */
    [[nodiscard]] ClassSelectorKey makeClassSelectorKey(std::string_view name);
    /** Null for an empty name and for "default". */
    [[nodiscard]] LayerSelectorKey makeLayerSelectorKey(std::string_view name);

private:
    [[nodiscard]] std::optional<QByteArray> readFile();
    [[nodiscard]] bool runGrammar(int startToken, const QByteArray &text);
    /** Why the sheet at @p url must not be imported here; empty if it may. Counts the import. */
    [[nodiscard]] QString checkImport(const QUrl &url);

    MapCSSStylePrivate *m_style = nullptr;
    MapCSSParserPrivate *m_importer = nullptr;
    QUrl m_url;
    ClassSelectorKey m_importClass;
    int m_importCount = 0; ///< Of the whole stylesheet; kept by the outermost parser.
    std::optional<int> m_startToken;
    MapCSSExpression m_expression;
    Error m_error;
};

}
