#pragma once

#include "mapcssvalue.h"

#include <memory>
#include <string_view>
#include <vector>

namespace NimborIndoorMap {

enum class MapCSSTermOperation {
    NoOperation, ///< An argument list that the parser has not yet bound to a function.
    Literal,

    Addition,
    Subtraction,
    Multiplication,
    Division,
    LogicalAnd,
    LogicalOr,
    LogicalNot,
    Equal,
    NotEqual,
    Less,
    Greater,
    LessOrEqual,
    GreaterOrEqual,

    Num,
    Str,
    Boolean,
    Cond,
    Any,
    Concat,
    Replace,
    Int,
    Max,
    Min,
    Sqrt,
    Metric,
    ZMetric,
    Prop,
    Tag,
    Conditional,
};

/** One node of an expression tree: a literal, or an operation on its children. MapCSSEvaluator computes its value. */
class MapCSSTerm
{
public:
    /** Trees are evaluated, written and destroyed recursively, so the parser refuses any that is higher. */
    static constexpr int MaxHeight = 512;

    explicit MapCSSTerm(MapCSSTermOperation operation);
    explicit MapCSSTerm(MapCSSValue literal);

    [[nodiscard]] MapCSSTermOperation operation() const { return m_operation; }
    [[nodiscard]] const MapCSSValue &literal() const { return m_literal; }
    [[nodiscard]] const std::vector<std::unique_ptr<MapCSSTerm>> &children() const { return m_children; }
    /** 1 for a term without children. */
    [[nodiscard]] int height() const { return m_height; }

    void addChild(std::unique_ptr<MapCSSTerm> child);
    /** Makes this argument list a call of the first function whose name begins with @p name, or warns and fails. */
    [[nodiscard]] bool bindFunction(std::string_view name);

    void write(QIODevice *out) const;

private:
    void writeChildren(QIODevice *out, const QByteArray &separator) const;

    MapCSSTermOperation m_operation;
    int m_height = 1;
    MapCSSValue m_literal;
    std::vector<std::unique_ptr<MapCSSTerm>> m_children;
};

}
