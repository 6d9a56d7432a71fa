/*
 * Cuts an expression into tokens from the front. Each take function gets the remaining text by
 * reference and shortens it by what it has read. takeToken() tries the table of spellings first,
 * then a quoted comment, then a number, so unknown characters end as a number without digits,
 * which is an error. The parser has to judge whether the order of tokens makes sense.
 */
#include "tokenizer_p.h"

#include "rule_p.h"

#include <array>

namespace Quendal {
namespace {

struct Spelling {
    QStringView text;
    Token::Kind kind;
    int value = 0;
};

// Case is ignored. A word comes before those that it starts with.
// clang-format off
constexpr auto spellings = std::to_array<Spelling>({
    {u"24/7", Token::Always},
    {u"jan", Token::Month, 1}, {u"feb", Token::Month, 2}, {u"mar", Token::Month, 3}, {u"apr", Token::Month, 4},
    {u"may", Token::Month, 5}, {u"jun", Token::Month, 6}, {u"jul", Token::Month, 7}, {u"aug", Token::Month, 8},
    {u"sep", Token::Month, 9}, {u"oct", Token::Month, 10}, {u"nov", Token::Month, 11}, {u"dec", Token::Month, 12},
    {u"mo", Token::Weekday, 1}, {u"tu", Token::Weekday, 2}, {u"we", Token::Weekday, 3}, {u"th", Token::Weekday, 4},
    {u"fr", Token::Weekday, 5}, {u"sa", Token::Weekday, 6}, {u"su", Token::Weekday, 7},
    {u"ph", Token::Holiday, DayRange::PublicHoliday}, {u"sh", Token::Holiday, DayRange::SchoolHoliday},
    {u"open", Token::State, Interval::Open}, {u"unknown", Token::State, Interval::Unknown},
    {u"closed", Token::State, Interval::Closed}, {u"off", Token::State, Interval::Closed},
    {u"days", Token::Days}, {u"day", Token::Days},
    {u",", Token::Comma}, {u";", Token::Semicolon}, {u"||", Token::Bars}, {u":", Token::Colon},
    {u"-", Token::Dash}, {u"\u2013", Token::Dash}, {u"+", Token::Plus},
    {u"[", Token::OpenBracket}, {u"]", Token::CloseBracket},
});
// clang-format on

QStringView takeDigits(QStringView &text)
{
    // Accepts ASCII digits only, and may return an empty view.
    const auto end = std::find_if(text.begin(), text.end(), [](QChar c) { return c < u'0' || c > u'9'; });
    const QStringView digits(text.begin(), end);
    text = QStringView(end, text.end());
    return digits;
}

Token takeNumber(QStringView &text)
{
    const QStringView digits = takeDigits(text);
    const int value = digits.toInt();
    if (digits.isEmpty() || digits.size() > 4) {
        return {Token::Error};
    }
    // Four digits are a year or an error, so "0800" is not read as a time.
    if (digits.size() == 4) {
        return {value >= MinYear && value <= MaxYear ? Token::Year : Token::Error, value};
    }
    // The colon belongs to a time only if a digit follows directly. In "Dec 24: 10:00" the 24
    // stays a number and the colon is left for the next token.
    if (text.size() < 2 || text[0] != u':' || !text[1].isDigit()) {
        return {Token::Number, value};
    }
    text = text.sliced(1);
    const QStringView minutes = takeDigits(text);
    if (minutes.size() != 2 || minutes.toInt() >= 60) {
        return {Token::Error};
    }
    // Hours are not limited here: "26:00" gives 1560, and the parser checks the range.
    return {Token::Time, value * 60 + minutes.toInt()};
}

Token takeComment(QStringView &text)
{
    // The search skips the opening quote. There is no escape, so the next quote ends the comment.
    const qsizetype end = text.indexOf(u'"', 1);
    if (end < 0) {
        return {Token::Error};
    }
    const QString comment = text.sliced(1, end - 1).toString();
    text = text.sliced(end + 1);
    return {Token::Comment, 0, comment};
}

Token takeToken(QStringView &text)
{
    for (const Spelling &spelling : spellings) {
        if (text.startsWith(spelling.text, Qt::CaseInsensitive)) {
            text = text.sliced(spelling.text.size());
            // Rejects longer words such as "Mon", where "n" follows "mo", but allows "Mo08:00".
            const bool wordGoesOn = spelling.text.back().isLetter() && !text.isEmpty() && text.front().isLetter();
            return {wordGoesOn ? Token::Error : spelling.kind, spelling.value};
        }
    }
    return text.front() == u'"' ? takeComment(text) : takeNumber(text);
}

}

std::vector<Token> tokenize(QStringView text)
{
    std::vector<Token> tokens;
    for (text = text.trimmed(); !text.isEmpty(); text = text.trimmed()) {
        // The Error token is added before the loop stops, so the parser sees it. Any other token
        // takes at least one character, so the loop ends.
        if (tokens.emplace_back(takeToken(text)).kind == Token::Error) {
            break;
        }
    }
    return tokens;
}

}
