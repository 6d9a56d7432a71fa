#include "biditext.h"

#include <algorithm>

namespace NimborIndoorMap::BidiText {

namespace {

constexpr char16_t FirstEmbedding = u'\u202A'; // left-to-right embedding
constexpr char16_t LastEmbedding = u'\u202E';  // right-to-left override; the pop comes between
constexpr char16_t FirstIsolate = u'\u2066';   // left-to-right isolate
constexpr char16_t FirstStrongIsolate = u'\u2068';
constexpr char16_t PopIsolate = u'\u2069';

bool isControl(QChar c)
{
    return (c >= FirstEmbedding && c <= LastEmbedding) || (c >= FirstIsolate && c <= PopIsolate);
}

}

QString isolated(const QString &text)
{
    if (std::ranges::none_of(text, isControl)) {
        return text;
    }

    QString result;
    result.reserve(text.size() + 8);
    result += FirstStrongIsolate;
    int openIsolates = 0;
    for (const QChar c : text) {
        if (c == PopIsolate) {
            if (openIsolates == 0) {
                continue; // It would end the isolation of the whole text.
            }
            --openIsolates;
        } else if (c >= FirstIsolate && c < PopIsolate) {
            ++openIsolates;
        }
        result += c;
    }
    // Each closes the innermost isolate still open, and the last one the text's own, with every embedding in it.
    result += QString(openIsolates + 1, PopIsolate);
    return result;
}

}
