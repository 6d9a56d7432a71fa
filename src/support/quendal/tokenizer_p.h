#pragma once

#include <QString>

#include <vector>

namespace Quendal {

struct Token {
    enum Kind {
        End,
        Error,
        Always,  ///< "24/7"
        Year,    ///< Four digits.
        Number,  ///< Up to three digits.
        Time,    ///< The value is in minutes.
        Month,   ///< From January as 1.
        Weekday, ///< From Monday as 1.
        Holiday, ///< The value is a DayRange::Kind.
        State,   ///< The value is an Interval::State.
        Days,
        Comment,
        Comma,
        Semicolon,
        Bars,
        Colon,
        Dash,
        Plus,
        OpenBracket,
        CloseBracket,
    };

    Kind kind = End;
    int value = 0;
    QString comment;
};

/** Stops after the first Error token. There is no End token in the list. */
[[nodiscard]] std::vector<Token> tokenize(QStringView text);

}
