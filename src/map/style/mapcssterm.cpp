/*
 * Builds the nodes of expression trees and writes them back as text. A node starts as a literal or
 * an operation and takes ownership of its children through addChild(). bindFunction() turns an
 * argument list into a call and checks the number of children, so the arguments must be added
 * before it. Two tables link spellings to operations, and write() searches them by operation.
 */
#include "mapcssterm_p.h"

#include "mapcsssyntax_p.h"

#include <QDebug>
#include <QIODevice>

#include <array>

namespace NimborIndoorMap {

namespace {

using Operation = MapCSSTermOperation;
using namespace MapCSSSyntax;

// The members name and value match those of Keyword, so that keywordName() can search this table
// too.
struct Function {
    std::string_view name;
    Operation value;
    std::size_t minArguments;
    std::size_t maxArguments;
};

constexpr auto Unbounded = std::numeric_limits<std::size_t>::max();

// The order decides which function an abbreviated name means.
constexpr auto functions = std::to_array<Function>({
    {"Nimbor_conditional", Operation::Conditional, 1, 1},
    {"any", Operation::Any, 1, Unbounded},
    {"boolean", Operation::Boolean, 1, 1},
    {"concat", Operation::Concat, 2, Unbounded},
    {"cond", Operation::Cond, 3, 3},
    {"int", Operation::Int, 1, 1},
    {"max", Operation::Max, 2, Unbounded},
    {"metric", Operation::Metric, 1, 1},
    {"min", Operation::Min, 2, Unbounded},
    {"num", Operation::Num, 1, 1},
    {"prop", Operation::Prop, 1, 1},
    {"replace", Operation::Replace, 3, 3},
    {"sqrt", Operation::Sqrt, 1, 1},
    {"str", Operation::Str, 1, 1},
    {"tag", Operation::Tag, 1, 1},
    {"zmetric", Operation::ZMetric, 1, 1},
});

// LogicalNot is absent because it is a prefix with one operand, which write() handles separately.
constexpr auto binaryOperators = std::to_array<Keyword<Operation>>({
    {"+", Operation::Addition},
    {"-", Operation::Subtraction},
    {"*", Operation::Multiplication},
    {"/", Operation::Division},
    {"&&", Operation::LogicalAnd},
    {"||", Operation::LogicalOr},
    {"==", Operation::Equal},
    {"!=", Operation::NotEqual},
    {"<", Operation::Less},
    {">", Operation::Greater},
    {"<=", Operation::LessOrEqual},
    {">=", Operation::GreaterOrEqual},
});

}

MapCSSTerm::MapCSSTerm(MapCSSTermOperation operation)
    : m_operation(operation)
{
}

MapCSSTerm::MapCSSTerm(MapCSSValue literal)
    : m_operation(Operation::Literal)
    , m_literal(std::move(literal))
{
}

void MapCSSTerm::addChild(std::unique_ptr<MapCSSTerm> child)
{
    // Heights are not passed further up, so a child must be complete before it is added. Children
    // of heights 1 and 3 give this term height 4.
    m_height = std::max(m_height, child->m_height + 1);
    m_children.push_back(std::move(child));
}

bool MapCSSTerm::bindFunction(std::string_view name)
{
    // The first row that fits wins, and later ones are not tried if its argument count is wrong.
    // The name m means max, so with one argument it fails, although metric would take one; me
    // means metric.
    const auto function =
        std::ranges::find_if(functions, [name](const Function &candidate) { return candidate.name.starts_with(name); });
    if (function == functions.end()) {
        qWarning() << "eval expression with unknown function:" << toByteArray(name);
        return false;
    }
    // On failure the operation stays unchanged.
    if (m_children.size() < function->minArguments || m_children.size() > function->maxArguments) {
        qWarning() << "wrong number of arguments for function:" << toByteArray(name);
        return false;
    }
    m_operation = function->value;
    return true;
}

void MapCSSTerm::write(QIODevice *out) const
{
    if (m_operation == Operation::Literal) {
        m_literal.write(out);
    } else if (m_operation == Operation::LogicalNot) {
        // No parentheses are needed here, because a binary operand writes its own.
        out->write("!");
        m_children.front()->write(out);
    } else if (const QByteArray symbol = keywordName(binaryOperators, m_operation); !symbol.isEmpty()) {
        writeChildren(out, symbol);
    } else {
        // An argument list not yet bound has no name in the table and comes out as bare
        // parentheses.
        out->write(keywordName(functions, m_operation));
        writeChildren(out, ", ");
    }
}

void MapCSSTerm::writeChildren(QIODevice *out, const QByteArray &separator) const
{
    // Parentheses around each binary operation preserve the shape of the tree without regard to
    // precedence: a product of 1+2 and 3 is written as ((1+2)*3).
    out->write("(");
    for (const auto &child : m_children) {
        if (child != m_children.front()) {
            out->write(separator);
        }
        child->write(out);
    }
    out->write(")");
}

}
