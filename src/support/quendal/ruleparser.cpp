/*
 * Turns the text of an expression into rules by reading a token list from left to right, without
 * ever going back. parseRules() prepares the text, the parser tokenizes it on construction, and
 * parse() then runs once, because nothing resets the position or the failure flag that the methods
 * share. Where two readings are possible, the methods look ahead with peek() before they consume
 * anything. One failure anywhere discards all the rules, and an Error token causes one because no
 * method accepts it.
 */
#include "ruleparser_p.h"

#include "tokenizer_p.h"

namespace Quendal {
namespace {

/** Four times what an OSM tag can hold. The cost of evaluating grows with the length. */
constexpr qsizetype MaxLength = 1024;

/** Recursive descent. A failure skips to the end of the tokens, where every loop stops. */
class RuleParser
{
public:
    explicit RuleParser(QStringView expression)
        : m_tokens(tokenize(expression))
    {
    }

    std::vector<Rule> parse()
    {
        // The first rule has no separator before it. An empty expression fails here, since
        // parseRule() has to consume something.
        std::vector<Rule> rules{parseRule(Rule::Normal)};
        // Each pass consumes a separator or fails, so the loop ends. A semicolon may close the
        // expression, but a trailing comma or "||" fails in parseRule().
        while (peek() != Token::End) {
            if (accept(Token::Comma)) {
                rules.push_back(parseRule(Rule::Additional));
            } else if (accept(Token::Bars)) {
                rules.push_back(parseRule(Rule::Fallback));
            } else if (require(accept(Token::Semicolon)) && peek() != Token::End) {
                rules.push_back(parseRule(Rule::Normal));
            }
        }
        return m_failed ? std::vector<Rule>() : rules;
    }

private:
    [[nodiscard]] Token::Kind peek(std::size_t ahead = 0) const
    {
        // Past the last token this gives End, so looking ahead needs no bounds check by the
        // callers.
        return m_position + ahead < m_tokens.size() ? m_tokens[m_position + ahead].kind : Token::End;
    }

    bool accept(Token::Kind kind)
    {
        const bool found = peek() == kind;
        m_position += found ? 1 : 0;
        return found;
    }

    bool require(bool condition)
    {
        if (!condition) {
            m_failed = true;
            // With the position at the end, peek() gives End and accept() refuses every real
            // token, so callers may carry on without checking for failure.
            m_position = m_tokens.size();
        }
        return condition;
    }

    // Only a successful accept() makes the previous index the token just read. On failure the
    // result is 0.
    int take(Token::Kind kind) { return require(accept(kind)) ? m_tokens[m_position - 1].value : 0; }

    int take(Token::Kind kind, int min, int max)
    {
        // The bounds are inclusive. A value outside them fails the parse and is replaced by the
        // minimum, so callers still compute with a number in range.
        const int value = take(kind);
        return require(value >= min && value <= max) ? value : min;
    }

    /** A comma belongs to the list only if an item follows; otherwise it starts the next rule. */
    template<typename StartsItem, typename ParseItem>
    void parseList(StartsItem startsItem, ParseItem parseItem)
    {
        if (startsItem(0)) {
            do {
                // The accept() must come last in the condition. In "Mo 08:00-12:00,Sa 10:00-12:00"
                // no time follows the comma, so it stays unread and parse() begins an additional
                // rule with it.
                parseItem();
            } while (peek() == Token::Comma && startsItem(1) && accept(Token::Comma));
        }
    }

    [[nodiscard]] bool startsDate(std::size_t ahead) const
    {
        // Looks past a year, so that "2024 Dec 24" is a date while the year in "2024 Mo" stands
        // alone.
        return peek(ahead + (peek(ahead) == Token::Year ? 1 : 0)) == Token::Month;
    }

    Rule parseRule(Rule::Kind kind)
    {
        const std::size_t start = m_position;
        Rule rule{kind};
        if (!accept(Token::Always)) {
            parseSelectors(rule);
        }
        const bool hasState = peek() == Token::State;
        if (hasState) {
            rule.state = Interval::State(take(Token::State));
        }
        if (accept(Token::Comment)) {
            rule.comment = m_tokens[m_position - 1].comment;
            // A comment without a state makes the rule unknown, while one after "open" or "closed"
            // leaves that state as it is.
            rule.state = hasState ? rule.state : Interval::Unknown;
        }
        // Rejects a rule without content, such as the one between the semicolons of "Mo;;Tu".
        require(m_position > start);
        return rule;
    }

    void parseSelectors(Rule &rule)
    {
        parseList([this](int at) { return peek(at) == Token::Year && !startsDate(at); },
                  [&] { rule.years.push_back(parseYearRange()); });
        // A number starts an item only after a first date, whose end then supplies the month: in
        // "Dec 24,31" the 31 becomes December 31.
        parseList(
            [&](int at) { return startsDate(at) || (!rule.dates.empty() && peek(at) == Token::Number); },
            [&] { rule.dates.push_back(parseDateRange(rule.dates.empty() ? DateBound() : rule.dates.back().to)); });
        if (!rule.years.empty() || !rule.dates.empty()) {
            accept(Token::Colon);
        }

        parseDays(rule.days);
        // A weekday right after the list, with no comma, means that the list was a condition: "PH
        // Mo-Fr" moves PH to the holidays and reads Mo-Fr as the days. In "PH,Mo" both stay in one
        // list. "Mo Tu" fails, because the first list may not hold weekdays.
        if (peek() == Token::Weekday) {
            require(std::ranges::count(rule.days, DayRange::Weekdays, &DayRange::kind) == 0);
            rule.holidays = std::exchange(rule.days, {});
            parseDays(rule.days);
        }
        if (!rule.days.empty()) {
            accept(Token::Colon);
        }
        parseList([this](int at) { return peek(at) == Token::Time; }, [&] { rule.times.push_back(parseTimeSpan()); });
    }

    YearRange parseYearRange()
    {
        const int first = take(Token::Year);
        if (accept(Token::Plus)) {
            return {first, MaxYear};
        }
        // The last year may not lie before the first, so "2024-2020" fails.
        return {first, accept(Token::Dash) ? take(Token::Year, first, MaxYear) : first};
    }

    DateRange parseDateRange(const DateBound &previous)
    {
        const DateBound from = parseDateBound(previous, nthWeekdayStartsRange());
        if (accept(Token::Plus)) {
            // The end is December without a day. It gets a year only if the start has one, so "Mar
            // 15+" stays free of years.
            return {from, {.year = from.year ? MaxYear : 0, .month = 12}};
        }
        if (!accept(Token::Dash)) {
            return {from, from};
        }
        const bool sameMonth = peek() == Token::Number;
        // After a bare month the weekday is left alone: in "Mar-Oct Su[1]" it restricts the days
        // and is not part of the end.
        const DateBound to = parseDateBound(from, from.namesDay());
        // "Dec 26-24" fails, whereas "Dec 24-Jan 2" names its month and may run over New Year.
        require(!sameMonth || to.day >= from.day);
        require(!to.year || (from.year && from.year <= to.year));
        return {from, to};
    }

    /** "Mar Su[-1]" is a date only if a range goes on from it. Otherwise it is a month and a weekday. */
    [[nodiscard]] bool nthWeekdayStartsRange() const
    {
        // Counts tokens to find what follows the bracket. For "Mar Su[-1]-Oct Su[-1]" the bracket
        // is at 2, the minus sign makes the next position 6, and there stands the dash with a
        // month after it.
        std::size_t at = peek() == Token::Year ? 3 : 2;
        if (peek(at) != Token::OpenBracket) {
            return false;
        }
        at += peek(at + 1) == Token::Dash ? 4 : 3;
        at += startsOffset(at) ? 3 : 0;
        return peek(at) == Token::Dash && startsDate(at + 1);
    }

    /** A bare day, as in "Dec 24-26" and "Dec 24,31", lies in the month of @p previous. */
    DateBound parseDateBound(const DateBound &previous, bool allowsWeekday)
    {
        DateBound bound{.year = previous.year, .month = previous.month};
        if (peek() == Token::Number) {
            require(previous.day != 0);
        } else {
            // Naming a month drops the inherited year, so in "2024 Dec 24,Jan 2" only the first
            // date has one.
            bound.year = peek() == Token::Year ? take(Token::Year) : 0;
            bound.month = take(Token::Month);
        }
        if (peek() == Token::Number) {
            bound.day = take(Token::Number, 1, 31);
        } else if (allowsWeekday && peek() == Token::Weekday && peek(1) == Token::OpenBracket) {
            bound.weekday = take(Token::Weekday);
            take(Token::OpenBracket);
            bound.nth = accept(Token::Dash) ? -take(Token::Number, 1, 4) : take(Token::Number, 1, 4);
            take(Token::CloseBracket);
        }
        bound.offsetDays = bound.namesDay() ? parseOffset() : 0;
        return bound;
    }

    [[nodiscard]] bool startsOffset(std::size_t at) const
    {
        // The word at the end tells "Dec 24 -2 days" from the range "Dec 24-26", and "+1 day" from
        // an open-ended "+".
        return (peek(at) == Token::Plus || peek(at) == Token::Dash) && peek(at + 2) == Token::Days;
    }

    int parseOffset()
    {
        if (!startsOffset(0)) {
            return 0;
        }
        const int sign = m_tokens[m_position++].kind == Token::Dash ? -1 : 1;
        const int days = take(Token::Number, 0, 365);
        take(Token::Days);
        return sign * days;
    }

    void parseDays(std::vector<DayRange> &days)
    {
        parseList([this](int at) { return peek(at) == Token::Weekday || peek(at) == Token::Holiday; },
                  [&] { days.push_back(parseDayRange()); });
    }

    DayRange parseDayRange()
    {
        DayRange range;
        if (peek() == Token::Holiday) {
            range.kind = DayRange::Kind(take(Token::Holiday));
            range.offsetDays = parseOffset();
            return range;
        }
        range.first = range.last = take(Token::Weekday);
        if (accept(Token::Dash)) {
            // The order is free, so "Sa-Mo" gives 6 and 1.
            range.last = take(Token::Weekday);
        } else if (accept(Token::OpenBracket)) {
            do {
                parseNth(range.nth);
            } while (accept(Token::Comma));
            take(Token::CloseBracket);
            range.offsetDays = parseOffset();
        }
        return range;
    }

    void parseNth(std::vector<int> &nth)
    {
        if (accept(Token::Dash)) {
            nth.push_back(-take(Token::Number, 1, 5));
            return;
        }
        const int first = take(Token::Number, 1, 5);
        const int last = accept(Token::Dash) ? take(Token::Number, first, 5) : first;
        // "[1-3]" is stored as 1, 2 and 3. Only single numbers can be negative.
        for (int n = first; n <= last; ++n) {
            nth.push_back(n);
        }
    }

    TimeSpan parseTimeSpan()
    {
        const int begin = take(Token::Time, 0, MinutesPerDay);
        if (accept(Token::Plus)) {
            return {begin, begin, true};
        }
        take(Token::Dash);
        const int end = take(Token::Time, 0, 2 * MinutesPerDay);
        // An end that is not after the begin belongs to the next day: "22:00-02:00" becomes 1320
        // to 1560, the same as "22:00-26:00". No end exceeds 2880.
        return {begin, end > begin ? end : end + MinutesPerDay, accept(Token::Plus)};
    }

    std::vector<Token> m_tokens;
    std::size_t m_position = 0;
    bool m_failed = false;
};

}

std::vector<Rule> parseRules(QStringView expression)
{
    expression = expression.trimmed();
    if (expression.size() > MaxLength) {
        return {};
    }
    // Removes one outer pair only. Any other parenthesis becomes an Error token and fails the
    // parse.
    if (expression.startsWith(u'(') && expression.endsWith(u')')) {
        expression = expression.sliced(1).chopped(1);
    }
    return RuleParser(expression).parse();
}

}
