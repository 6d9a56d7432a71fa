#pragma once

#include "mapcssvalue.h"

#include <memory>

namespace NimborIndoorMap {

class MapCSSResultLayer;
struct MapCSSState;
class MapCSSTerm;

/** What an expression sees: the element, and the layer whose properties and tags prop() and tag() read. */
struct MapCSSExpressionContext {
    const MapCSSState &state;
    const MapCSSResultLayer &result;
};

/**
 * The contents of an eval(), parsed into a tree of terms.
 *
 * An expression is evaluated when its value is read, not when its rule matches, so it sees the layer as it is by then.
 * It refers to tags by name and is therefore bound to no data set.
 */
class NIMBORINDOORMAP_EXPORT MapCSSExpression
{
public:
    MapCSSExpression();
    explicit MapCSSExpression(std::unique_ptr<MapCSSTerm> root);
    MapCSSExpression(MapCSSExpression &&other) noexcept;
    MapCSSExpression &operator=(MapCSSExpression &&other) noexcept;
    ~MapCSSExpression();

    /** An invalid expression unless @p text is exactly one expression. */
    [[nodiscard]] static MapCSSExpression fromString(const char *text);

    [[nodiscard]] bool isValid() const;
    /** Never fails: mismatched types give NaN, none or false. The expression must be valid. */
    [[nodiscard]] MapCSSValue evaluate(const MapCSSExpressionContext &context) const;
    void write(QIODevice *out) const;

private:
    friend class MapCSSEvaluator;
    std::unique_ptr<MapCSSTerm> m_root;
};

}
