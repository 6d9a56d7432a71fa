/*
 * The grammar of MapCSS, and of a single expression. Syntax errors are worded from the token names and states here.
 *
 * The parser's stack holds plain pointers. An action owns those of its right-hand side, and says so with take();
 * the destructors below free what is left on the stack after an error.
 */

%require "3.6"
%expect 0
%define api.pure full
%define parse.error verbose
%locations
%parse-param {NimborIndoorMap::MapCSSParserPrivate &parser}
%param {void *scanner}

%code requires {
#include <nimbor/map/style/mapcssparser_p.h>

namespace NimborIndoorMap {

/** A piece of the scanner's buffer. Unlike a string_view it has no constructor, so a union can hold it. */
struct SourceText {
    operator std::string_view() const { return {data, size}; }

    const char *data;
    std::size_t size;
};

struct ZoomRange {
    double low;
    double high;
};

}
}

%code provides {
int mapcss_parse(NimborIndoorMap::MapCSSParserPrivate &parser, void *scanner);
}

%code top {
#define yyparse mapcss_parse
}

%code {
#include "mapcssscanner_p.h"

#include <QDebug>

#define yylex mapcss_lex

using namespace NimborIndoorMap;
using MapCSSSyntax::truncate;
using MapCSSSyntax::unquote;
using Operation = MapCSSTermOperation;
using Operator = MapCSSConditionOperator;

namespace {

void yyerror(const YYLTYPE *location, MapCSSParserPrivate &parser, void *, const char *message)
{
    parser.setError(message, location->first_line, location->first_column);
}

template<typename T>
std::unique_ptr<T> take(T *object)
{
    return std::unique_ptr<T>(object);
}

/** From the start of @p first to the end of @p last, with whatever stands between them. */
SourceText span(SourceText first, SourceText last)
{
    return {first.data, static_cast<std::size_t>(last.data + last.size - first.data)};
}

std::uint32_t toArgb(double red, double green, double blue, double alpha)
{
    const auto channel = [](double fraction) { return truncate<std::uint32_t>(fraction * 255.0); };
    return channel(alpha) << 24 | channel(red) << 16 | channel(green) << 8 | channel(blue);
}

MapCSSDeclaration *newProperty()
{
    return new MapCSSDeclaration(MapCSSDeclaration::PropertyDeclaration);
}

MapCSSDeclaration *newTag(SourceText key)
{
    auto *declaration = new MapCSSDeclaration(MapCSSDeclaration::TagDeclaration);
    declaration->setIdentifierValue(key);
    return declaration;
}

MapCSSTerm *newTerm(Operation operation, MapCSSTerm *first, MapCSSTerm *second = nullptr)
{
    auto *term = new MapCSSTerm(operation);
    term->addChild(take(first));
    if (second) {
        term->addChild(take(second));
    }
    return term;
}

MapCSSTerm *concatenate(MapCSSTerm *left, MapCSSTerm *right)
{
    if (left->operation() != Operation::Concat) {
        return newTerm(Operation::Concat, left, right);
    }
    left->addChild(take(right));
    return left;
}

}
}

%union {
    NimborIndoorMap::SourceText text;
    double number;
    bool boolean;
    std::uint32_t argb;
    NimborIndoorMap::ZoomRange zoomRange;
    NimborIndoorMap::MapCSSConditionOperator comparison;
    NimborIndoorMap::MapCSSRule *rule;
    NimborIndoorMap::MapCSSSelector *selector;
    NimborIndoorMap::MapCSSChainedSelector *chain;
    NimborIndoorMap::MapCSSBasicSelector *basicSelector;
    NimborIndoorMap::MapCSSCondition *condition;
    NimborIndoorMap::MapCSSDeclaration *declaration;
    NimborIndoorMap::MapCSSExpression *expression;
    NimborIndoorMap::MapCSSTerm *term;
}

%destructor { delete $$; } <rule> <selector> <chain> <basicSelector> <condition> <declaration> <expression> <term>

/* Error messages list the expected tokens in this order. */
%token T_MAPCSS_START T_EVAL_EXPRESSION_START
%token T_LBRACKET T_RBRACKET T_LBRACE T_RBRACE T_LPAREN T_RPAREN
%token T_DOUBLE_COLON T_COLON T_SEMICOLON T_COMMA
%token T_DASH T_PLUS T_STAR T_ZOOM T_EXCLAMATION_MARK T_EQUALS T_DOT T_SLASH
%token T_COMPARE_EQUAL T_COMPARE_NOT_EQUAL T_COMPARE_LT T_COMPARE_GT T_COMPARE_LE T_COMPARE_GE
%token T_LOGICAL_AND T_LOGICAL_OR
%token T_KEYWORD_IMPORT T_KEYWORD_URL T_KEYWORD_RGBA T_KEYWORD_RGB T_KEYWORD_SET T_KEYWORD_EVAL
%token <text> T_IDENT
%token <argb> T_HEX_COLOR
%token <text> T_STRING /* with its quotes and escapes */
%token <number> T_DOUBLE
%token <boolean> T_BOOLEAN_LITERAL

/* Loosest first. Comparisons bind more loosely than && and ||, and stylesheets rely on that. */
%left T_DOT
%nonassoc T_COMPARE_EQUAL T_COMPARE_NOT_EQUAL T_COMPARE_LT T_COMPARE_GT T_COMPARE_LE T_COMPARE_GE
%left T_LOGICAL_OR
%left T_LOGICAL_AND
%precedence T_EXCLAMATION_MARK
%left T_PLUS T_DASH
%left T_STAR T_SLASH

%type <text> ImportClass ObjectType Class PseudoClass Layer Key PropertyName
%type <number> SignedNumber
%type <argb> Color
%type <zoomRange> ZoomRange
%type <comparison> Comparison
%type <rule> Declarations
%type <selector> Selectors
%type <chain> Chain
%type <basicSelector> BasicSelector Tests
%type <condition> Condition
%type <declaration> Declaration PropertyValue
%type <expression> Eval
%type <term> Expression Operation UncheckedOperation Arguments

%%

Start:
  T_MAPCSS_START Items
| T_EVAL_EXPRESSION_START Expression { parser.setExpression(MapCSSExpression(take($2))); }
;

Items: Item | Items Item;

Item:
  Selectors T_LBRACE Declarations T_RBRACE {
    $3->selector = std::move(*take($1));
    parser.addRule(std::move(*take($3)));
  }
| T_KEYWORD_IMPORT T_KEYWORD_URL T_LPAREN T_STRING T_RPAREN ImportClass T_SEMICOLON {
    if (!parser.addImport(unquote($4), parser.makeClassSelectorKey($6))) {
        YYABORT;
    }
  }
;

ImportClass: %empty { $$ = {}; } | T_IDENT;

/* Selectors */

Selectors:
  Chain                   { $$ = new MapCSSSelector; $$->addSelector(std::move(*take($1))); }
| Selectors T_COMMA Chain { $$ = $1; $$->addSelector(std::move(*take($3))); }
;

Chain:
  BasicSelector       { $$ = new MapCSSChainedSelector; $$->members.push_back(std::move(*take($1))); }
| Chain BasicSelector { $$ = $1; $$->members.push_back(std::move(*take($2))); }
;

BasicSelector:
  ObjectType Class ZoomRange Tests PseudoClass Layer {
    $$ = $Tests;
    $$->scope.setObjectType($ObjectType);
    $$->classKey = parser.makeClassSelectorKey($Class);
    $$->scope.setZoomRange(truncate<int>($ZoomRange.low), truncate<int>($ZoomRange.high));
    if ($PseudoClass.size > 0) {
        $$->scope.setPseudoClass($PseudoClass);
    }
    $$->layer = parser.makeLayerSelectorKey($Layer);
  }
;

ObjectType:  T_STAR { $$ = {}; } | T_IDENT;
Class:       %empty { $$ = {}; } | T_DOT T_IDENT          { $$ = $2; };
PseudoClass: %empty { $$ = {}; } | T_COLON T_IDENT        { $$ = $2; };
Layer:       %empty { $$ = {}; } | T_DOUBLE_COLON T_IDENT { $$ = $2; };

ZoomRange:
  %empty                          { $$ = {0, 0}; }
| T_ZOOM T_DOUBLE T_DASH T_DOUBLE { $$ = {$2, $4}; }
| T_ZOOM T_DOUBLE T_DASH          { $$ = {$2, 0}; }
| T_ZOOM T_DOUBLE                 { $$ = {$2, $2}; }
| T_ZOOM T_DASH T_DOUBLE          { $$ = {0, $3}; }
;

Tests:
  %empty                                { $$ = new MapCSSBasicSelector; }
| Tests T_LBRACKET Condition T_RBRACKET { $$ = $1; $$->conditions.push_back(std::move(*take($3))); }
;

Condition:
  Key                         { $$ = new MapCSSCondition($1, Operator::KeySet); }
| T_EXCLAMATION_MARK Key      { $$ = new MapCSSCondition($2, Operator::KeyNotSet); }
| Key Comparison T_IDENT      { $$ = new MapCSSCondition($1, $2, MapCSSSyntax::toByteArray($3)); }
| Key Comparison T_STRING     { $$ = new MapCSSCondition($1, $2, unquote($3)); }
| Key Comparison SignedNumber { $$ = new MapCSSCondition($1, $2, {}, $3); }
;

Comparison:
  T_EQUALS            { $$ = Operator::Equal; }
| T_COMPARE_NOT_EQUAL { $$ = Operator::NotEqual; }
| T_COMPARE_LT        { $$ = Operator::LessThan; }
| T_COMPARE_GT        { $$ = Operator::GreaterThan; }
| T_COMPARE_LE        { $$ = Operator::LessOrEqual; }
| T_COMPARE_GE        { $$ = Operator::GreaterOrEqual; }
;

Key: T_IDENT | Key T_COLON T_IDENT { $$ = span($1, $3); };

SignedNumber: T_DOUBLE | T_DASH T_DOUBLE { $$ = -$2; } | T_PLUS T_DOUBLE { $$ = $2; };

/* Declarations */

Declarations:
  %empty                               { $$ = new MapCSSRule; }
| Declarations Declaration T_SEMICOLON { $$ = $1; $$->addDeclaration(take($2)); }
;

Declaration:
  PropertyName T_COLON PropertyValue         { $$ = $3; $$->setPropertyName($1); }
| T_KEYWORD_SET Key                          { $$ = newTag($2); }
| T_KEYWORD_SET Key T_EQUALS T_STRING        { $$ = newTag($2); $$->setStringValue(unquote($4)); }
| T_KEYWORD_SET Key T_EQUALS T_DOUBLE        { $$ = newTag($2); $$->setDoubleValue($4); }
| T_KEYWORD_SET Key T_EQUALS T_DASH T_DOUBLE { $$ = newTag($2); $$->setDoubleValue(-$5); }
| T_KEYWORD_SET Key T_EQUALS Eval            { $$ = newTag($2); $$->setExpression(std::move(*take($4))); }
| T_KEYWORD_SET T_DOT T_IDENT {
    $$ = new MapCSSDeclaration(MapCSSDeclaration::ClassDeclaration);
    $$->setClassSelectorKey(parser.makeClassSelectorKey($3));
  }
;

/* Recursive to the right, so that after a name the parser asks for the colon alone. */
PropertyName: T_IDENT | T_IDENT T_DASH PropertyName { $$ = span($1, $3); };

PropertyValue:
  Key                                      { $$ = newProperty(); $$->setIdentifierValue($1); }
| Color                                    { $$ = newProperty(); $$->setColorRgba($1); }
| SignedNumber                             { $$ = newProperty(); $$->setDoubleValue($1); }
| SignedNumber T_IDENT                     { $$ = newProperty(); $$->setDoubleValue($1); $$->setUnit($2); }
| T_DOUBLE T_COMMA T_DOUBLE                { $$ = newProperty(); $$->setDashesValue({$1, $3}); }
| T_STRING                                 { $$ = newProperty(); $$->setStringValue(unquote($1)); }
| T_KEYWORD_URL T_LPAREN T_STRING T_RPAREN { $$ = newProperty(); $$->setStringValue(unquote($3)); }
| T_BOOLEAN_LITERAL                        { $$ = newProperty(); $$->setBoolValue($1); }
| Eval                                     { $$ = newProperty(); $$->setExpression(std::move(*take($1))); }
;

Color:
  T_HEX_COLOR
| T_KEYWORD_RGB T_LPAREN T_DOUBLE T_COMMA T_DOUBLE T_COMMA T_DOUBLE T_RPAREN { $$ = toArgb($3, $5, $7, 1.0); }
| T_KEYWORD_RGBA T_LPAREN T_DOUBLE T_COMMA T_DOUBLE T_COMMA T_DOUBLE T_COMMA T_DOUBLE T_RPAREN {
    $$ = toArgb($3, $5, $7, $9);
  }
;

/* Expressions */

Eval:
  T_KEYWORD_EVAL T_LPAREN Operation T_RPAREN { $$ = new MapCSSExpression(take($3)); }
| T_KEYWORD_EVAL T_LPAREN T_STRING T_RPAREN {
    MapCSSExpression expression = MapCSSExpression::fromString(unquote($3).constData());
    if (!expression.isValid()) {
        qWarning() << "invalid string-wrapped eval expression";
        YYABORT;
    }
    $$ = new MapCSSExpression(std::move(expression));
  }
;

Expression:
  T_STRING                     { $$ = new MapCSSTerm(MapCSSValue(unquote($1))); }
| T_DOUBLE                     { $$ = new MapCSSTerm(MapCSSValue($1)); }
| T_BOOLEAN_LITERAL            { $$ = new MapCSSTerm(MapCSSValue($1)); }
| T_LPAREN Expression T_RPAREN { $$ = $2; }
| Operation
;

/* 1 + 1 + 1 + ... grows a tree without growing the parser's stack, so the stack's limit does not catch it. */
Operation:
  UncheckedOperation {
    if ($1->height() > MapCSSTerm::MaxHeight) {
        delete $1;
        yyerror(&yylloc, parser, scanner, "memory exhausted");
        YYABORT;
    }
    $$ = $1;
  }
;

UncheckedOperation:
  T_IDENT T_LPAREN Arguments T_RPAREN {
    if (!$3->bindFunction($1)) {
        delete $3;
        YYABORT;
    }
    $$ = $3;
  }
| T_EXCLAMATION_MARK Expression             { $$ = newTerm(Operation::LogicalNot, $2); }
| Expression T_PLUS Expression              { $$ = newTerm(Operation::Addition, $1, $3); }
| Expression T_DASH Expression              { $$ = newTerm(Operation::Subtraction, $1, $3); }
| Expression T_STAR Expression              { $$ = newTerm(Operation::Multiplication, $1, $3); }
| Expression T_SLASH Expression             { $$ = newTerm(Operation::Division, $1, $3); }
| Expression T_LOGICAL_AND Expression       { $$ = newTerm(Operation::LogicalAnd, $1, $3); }
| Expression T_LOGICAL_OR Expression        { $$ = newTerm(Operation::LogicalOr, $1, $3); }
| Expression T_COMPARE_EQUAL Expression     { $$ = newTerm(Operation::Equal, $1, $3); }
| Expression T_COMPARE_NOT_EQUAL Expression { $$ = newTerm(Operation::NotEqual, $1, $3); }
| Expression T_COMPARE_LT Expression        { $$ = newTerm(Operation::Less, $1, $3); }
| Expression T_COMPARE_GT Expression        { $$ = newTerm(Operation::Greater, $1, $3); }
| Expression T_COMPARE_LE Expression        { $$ = newTerm(Operation::LessOrEqual, $1, $3); }
| Expression T_COMPARE_GE Expression        { $$ = newTerm(Operation::GreaterOrEqual, $1, $3); }
| Expression T_DOT Expression               { $$ = concatenate($1, $3); }
;

Arguments:
  Expression                   { $$ = newTerm(Operation::NoOperation, $1); }
| Arguments T_COMMA Expression { $$ = $1; $$->addChild(take($3)); }
;
