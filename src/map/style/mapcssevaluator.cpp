/*
 * Computes an expression by walking its tree of terms recursively. One evaluator is made for each
 * evaluate() call; valueOf() wraps each term with depth and work accounting, and compute() picks
 * the operation. When tag() reads a declaration that has an expression, it evaluates that tree
 * with the same evaluator, so budget, depth and the stack of declarations in progress span the
 * whole chain. Once the budget is negative, further terms give none, the recursion unwinds
 * quickly, and evaluate() drops whatever came out.
 */
#include "mapcssevaluator_p.h"

#include "mapcssresultlayer.h"
#include "mapcsssyntax_p.h"
#include "mapcssterm_p.h"
#include "openinghourscache.h"

#include <nimbor/map/logging_p.h>

#include <functional>

namespace NimborIndoorMap {

namespace {

// 1,048,576 units. A one-byte string that doubles at each step has that many bytes after 20 steps,
// so such a chain runs out by then.
constexpr qint64 WorkBudget = 1 << 20;

// One "value @ condition" alternative, with both parts trimmed.
struct ConditionalValue {
    QByteArray value;
    QByteArray condition;
};

/** Splits "value @ condition; ..." from the end, because a condition may contain semicolons too. */
std::vector<ConditionalValue> parseConditionalValues(QByteArray text)
{
    std::vector<ConditionalValue> alternatives;
    // With "a @ Mo-Fr 08:00-12:00; Sa 10:00-12:00; b @ Su" the last '@' gives b with "Su", and the
    // text is cut at the semicolon before b. The next round finds no semicolon before its '@', so
    // a gets "Mo-Fr 08:00-12:00; Sa 10:00-12:00" whole. A value therefore cannot contain a
    // semicolon, while a condition can.
    for (qsizetype at = text.lastIndexOf('@'); at >= 0; at = text.lastIndexOf('@')) {
        const qsizetype separator = text.lastIndexOf(';', at);
        alternatives.push_back({text.mid(separator + 1, at - separator - 1).trimmed(), text.mid(at + 1).trimmed()});
        // Without a separator the index is -1; clamped to 0 it empties the text, which ends the
        // loop.
        text.truncate(std::max<qsizetype>(separator, 0));
    }
    // They were collected last to first, and conditional() takes the first match, so the written
    // order has to be restored.
    std::ranges::reverse(alternatives);
    return alternatives;
}

}

// The context is kept by reference and must outlive the evaluator, which is why evaluate() uses a
// local one.
MapCSSEvaluator::MapCSSEvaluator(const MapCSSExpressionContext &context)
    : m_context(context)
    , m_budget(WorkBudget)
{
}

MapCSSValue MapCSSEvaluator::evaluate(const MapCSSExpression &expression, const MapCSSDeclaration *declaration,
                                      const MapCSSExpressionContext &context)
{
    MapCSSEvaluator evaluator(context);
    MapCSSValue value = evaluator.valueOf(expression, declaration);
    // Checked once at the end, since terms that fail on the way only give none. A concat() that
    // lost its tail would otherwise pass for a real value. A budget of exactly 0 is still a
    // success.
    if (evaluator.m_budget < 0) {
        qCWarning(Log) << "eval() expression too complex, evaluation aborted";
        return {};
    }
    return value;
}

// Nothing ever refills the budget, so after the first failure later calls fail too.
bool MapCSSEvaluator::spend(qint64 work)
{
    m_budget -= work;
    return m_budget >= 0;
}

// Keeps the declaration on the stack while its tree is computed, so that tag() can recognize a
// cycle. A null declaration is harmless there, because tag() looks up only non-null ones. The
// expression must be valid, as its root is dereferenced.
MapCSSValue MapCSSEvaluator::valueOf(const MapCSSExpression &expression, const MapCSSDeclaration *declaration)
{
    m_inProgress.append(declaration);
    MapCSSValue value = valueOf(*expression.m_root);
    m_inProgress.removeLast();
    return value;
}

MapCSSValue MapCSSEvaluator::valueOf(const MapCSSTerm &term)
{
    // Too much depth is turned into an exhausted budget, so both limits end in the same way. The
    // depth goes on counting through tag() into the trees of other declarations, so a long chain
    // of tags is stopped before it can overflow the stack.
    if (m_depth == MapCSSTerm::MaxHeight) {
        m_budget = -1;
    }
    if (!spend(1)) {
        return {};
    }
    ++m_depth;
    MapCSSValue value = compute(term);
    --m_depth;
    // The result is ignored here: an overdraft shows at the next term or in evaluate().
    spend(value.stringSize());
    return value;
}

// Computes the operand anew, and charges for it, at each call, so a caller that needs it twice
// should keep the value. The index must be below the number of children.
MapCSSValue MapCSSEvaluator::operand(const MapCSSTerm &term, std::size_t index)
{
    return valueOf(*term.children()[index]);
}

// Comparisons with NaN are false, so operands without a number are skipped: for a maximum of 3,
// NaN and 7 the extreme goes from the lowest double to 3, stays, and ends at 7.
template<typename Function>
MapCSSValue MapCSSEvaluator::findExtreme(const MapCSSTerm &term, double extreme, Function isBeyond)
{
    for (const auto &child : term.children()) {
        if (const double number = valueOf(*child).asNumber(); isBeyond(number, extreme)) {
            extreme = number;
        }
    }
    return extreme;
}

// Evaluates both operands, the left one first. NaN on either side makes arithmetic give NaN and an
// ordering comparison give false.
template<typename Function>
MapCSSValue MapCSSEvaluator::combineNumbers(const MapCSSTerm &term, Function function)
{
    const double left = operand(term, 0).asNumber();
    return function(left, operand(term, 1).asNumber());
}

MapCSSValue MapCSSEvaluator::compute(const MapCSSTerm &term)
{
    using Operation = MapCSSTermOperation;
    switch (term.operation()) {
    case Operation::NoOperation:
    case Operation::Literal:
        break;
    case Operation::Addition:
        return combineNumbers(term, std::plus());
    case Operation::Subtraction:
        return combineNumbers(term, std::minus());
    case Operation::Multiplication:
        return combineNumbers(term, std::multiplies());
    case Operation::Division:
        return divide(term);
    case Operation::LogicalAnd:
        // The short circuit also saves budget: a right operand that cannot change the result is
        // neither computed nor charged.
        return operand(term, 0).asBoolean() && operand(term, 1).asBoolean();
    case Operation::LogicalOr:
        return operand(term, 0).asBoolean() || operand(term, 1).asBoolean();
    case Operation::LogicalNot:
        return !operand(term, 0).asBoolean();
    case Operation::Equal:
        return equal(term);
    case Operation::NotEqual:
        return !equal(term);
    case Operation::Less:
        return combineNumbers(term, std::less());
    case Operation::Greater:
        return combineNumbers(term, std::greater());
    case Operation::LessOrEqual:
        return combineNumbers(term, std::less_equal());
    case Operation::GreaterOrEqual:
        return combineNumbers(term, std::greater_equal());
    case Operation::Num:
        return operand(term, 0).asNumber();
    case Operation::Str:
        return operand(term, 0).asString();
    case Operation::Boolean:
        return operand(term, 0).asBoolean();
    case Operation::Cond:
        // Only the chosen branch is computed: child 1 if the condition is true, otherwise child 2.
        return operand(term, operand(term, 0).asBoolean() ? 1 : 2);
    case Operation::Any:
        return any(term);
    case Operation::Concat:
        return concat(term);
    case Operation::Replace:
        return replace(term);
    case Operation::Int:
        return static_cast<double>(MapCSSSyntax::truncate<std::int32_t>(operand(term, 0).asNumber()));
    case Operation::Max:
        return findExtreme(term, std::numeric_limits<double>::lowest(), std::greater());
    case Operation::Min:
        return findExtreme(term, std::numeric_limits<double>::max(), std::less());
    case Operation::Sqrt:
        return std::sqrt(operand(term, 0).asNumber());
    case Operation::Metric:
    case Operation::ZMetric:
        return operand(term, 0);
    case Operation::Prop:
        return prop(operand(term, 0).asString());
    case Operation::Tag:
        return tag(operand(term, 0).asString());
    case Operation::Conditional:
        return conditional(operand(term, 0).asString());
    }
    // Reached by the cases that break, whose value is stored in the term itself.
    return term.literal();
}

// Looks at the divisor first, so 6 / 0 gives none instead of infinity and the dividend is not
// computed. A NaN divisor passes the test and makes the quotient NaN.
MapCSSValue MapCSSEvaluator::divide(const MapCSSTerm &term)
{
    const MapCSSValue divisor = operand(term, 1);
    if (divisor.isNone() || divisor.asNumber() == 0.0) {
        return {};
    }
    return operand(term, 0).asNumber() / divisor.asNumber();
}

// Compares the values as they are, whereas the ordering operations turn both sides into numbers
// first.
bool MapCSSEvaluator::equal(const MapCSSTerm &term)
{
    const MapCSSValue left = operand(term, 0);
    return left.compareEqual(operand(term, 1));
}

// Stops at the first operand that has a value; those after it are not computed.
MapCSSValue MapCSSEvaluator::any(const MapCSSTerm &term)
{
    for (const auto &child : term.children()) {
        if (MapCSSValue value = valueOf(*child); !value.isNone()) {
            return value;
        }
    }
    return {};
}

MapCSSValue MapCSSEvaluator::concat(const MapCSSTerm &term)
{
    QByteArray text;
    for (const auto &child : term.children()) {
        text += valueOf(*child).asString();
    }
    return text;
}

// Replacing "a" by "bb" in "aaa" charges 3 * 2 = 6 units up front, and valueOf() charges the
// finished string again. The cast comes before the multiplication so that the product is 64 bits
// wide even where qsizetype is not.
MapCSSValue MapCSSEvaluator::replace(const MapCSSTerm &term)
{
    QByteArray text = operand(term, 0).asString();
    const QByteArray before = operand(term, 1).asString();
    const QByteArray after = operand(term, 2).asString();
    // The result can be as long as the product of its inputs, so it is paid for before it is made.
    if (!spend(static_cast<qint64>(text.count(before)) * after.size())) {
        return {};
    }
    return text.replace(before, after);
}

MapCSSValue MapCSSEvaluator::prop(const QByteArray &name) const
{
    const auto *declaration =
        m_context.result.declaration(MapCSSDeclaration::propertyFromName(name.constData(), name.size()));
    if (!declaration) {
        return {};
    }
    // Refusing expressions here means that prop() never recurses, so it needs no guard against
    // cycles.
    if (declaration->hasExpression()) {
        qCWarning(Log) << "Recursive eval() expression not supported, evaluation aborted";
        return {};
    }
    return declaration->stringValue().toUtf8();
}

// A plain value set by the style wins, then a set expression, then the element's own tag. If a
// style sets a to concat(tag("a"), "x") and the element has a=b, reading a computes the
// expression, whose inner tag("a") finds the declaration in progress and takes b, giving "bx".
MapCSSValue MapCSSEvaluator::tag(const QByteArray &key)
{
    const auto *declaration = m_context.result.tagDeclaration(key.constData());
    if (declaration && !declaration->hasExpression()) {
        return declaration->tagValue();
    }
    const QByteArray value = declaration && !m_inProgress.contains(declaration)
                                 ? valueOf(declaration->expression(), declaration).asString()
                                 : m_context.state.element.tagValue(key.constData());
    // An empty text stands for a missing tag and becomes none, so that any() moves on to its next
    // operand.
    return value.isEmpty() ? MapCSSValue() : MapCSSValue(value);
}

// Gives the first alternative whose condition holds now. The result is empty if none holds, if the
// text has no '@', or if the state has no opening hours cache.
MapCSSValue MapCSSEvaluator::conditional(const QByteArray &text) const
{
    if (OpeningHoursCache *openingHours = m_context.state.openingHours) {
        for (const ConditionalValue &alternative : parseConditionalValues(text)) {
            if (openingHours->isAtCurrentTime(m_context.state.element, alternative.condition)) {
                return alternative.value;
            }
        }
    }
    return QByteArray();
}

}
