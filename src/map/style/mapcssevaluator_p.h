#pragma once

#include "mapcssexpression.h"

#include <QVarLengthArray>

namespace NimborIndoorMap {

class MapCSSDeclaration;

/**
 * Computes the value of one expression, including the expression tags that it reads through tag().
 *
 * Tags that read other tags can form cycles, long chains and strings that double at each step. So while a set tag is
 * being computed, tag() gives the element's own value for it, and an evaluation that goes too deep or takes too much
 * work gives none.
 */
class MapCSSEvaluator
{
public:
    /** @p declaration, which may be null, is the one that @p expression belongs to. */
    [[nodiscard]] static MapCSSValue evaluate(const MapCSSExpression &expression, const MapCSSDeclaration *declaration,
                                              const MapCSSExpressionContext &context);

private:
    explicit MapCSSEvaluator(const MapCSSExpressionContext &context);

    [[nodiscard]] MapCSSValue valueOf(const MapCSSExpression &expression, const MapCSSDeclaration *declaration);
    [[nodiscard]] MapCSSValue valueOf(const MapCSSTerm &term);
    [[nodiscard]] MapCSSValue operand(const MapCSSTerm &term, std::size_t index);
    [[nodiscard]] MapCSSValue compute(const MapCSSTerm &term);

    template<typename Function>
    [[nodiscard]] MapCSSValue findExtreme(const MapCSSTerm &term, double extreme, Function isBeyond);
    template<typename Function>
    [[nodiscard]] MapCSSValue combineNumbers(const MapCSSTerm &term, Function function);
    [[nodiscard]] MapCSSValue divide(const MapCSSTerm &term);
    [[nodiscard]] bool equal(const MapCSSTerm &term);
    [[nodiscard]] MapCSSValue any(const MapCSSTerm &term);
    [[nodiscard]] MapCSSValue concat(const MapCSSTerm &term);
    [[nodiscard]] MapCSSValue replace(const MapCSSTerm &term);
    [[nodiscard]] MapCSSValue prop(const QByteArray &name) const;
    [[nodiscard]] MapCSSValue tag(const QByteArray &key);
    [[nodiscard]] MapCSSValue conditional(const QByteArray &text) const;

    /** False once the budget is used up. */
    bool spend(qint64 work);

    const MapCSSExpressionContext &m_context;
    QVarLengthArray<const MapCSSDeclaration *, 8> m_inProgress;
    qint64 m_budget; ///< One unit for each term, and one for each byte of its value.
    int m_depth = 0;
};

}
