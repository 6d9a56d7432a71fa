/*
 * Owns the root of a parsed tree of terms and hands the work on: parsing to MapCSSParserPrivate,
 * evaluation to MapCSSEvaluator, writing to the root term.
 */
#include "mapcssexpression.h"

#include "mapcssevaluator_p.h"
#include "mapcssparser_p.h"
#include "mapcssterm_p.h"

namespace NimborIndoorMap {

// These are defaulted here, not in the header, because destroying the unique_ptr needs the
// complete MapCSSTerm.
MapCSSExpression::MapCSSExpression() = default;
MapCSSExpression::MapCSSExpression(MapCSSExpression &&) noexcept = default;
MapCSSExpression &MapCSSExpression::operator=(MapCSSExpression &&) noexcept = default;
MapCSSExpression::~MapCSSExpression() = default;

MapCSSExpression::MapCSSExpression(std::unique_ptr<MapCSSTerm> root)
    : m_root(std::move(root))
{
}

MapCSSExpression MapCSSExpression::fromString(const char *text)
{
    return MapCSSParserPrivate().parseExpression(text);
}

bool MapCSSExpression::isValid() const
{
    return m_root != nullptr;
}

MapCSSValue MapCSSExpression::evaluate(const MapCSSExpressionContext &context) const
{
    return MapCSSEvaluator::evaluate(*this, nullptr, context);
}

void MapCSSExpression::write(QIODevice *out) const
{
    if (m_root) {
        m_root->write(out);
    }
}

}
