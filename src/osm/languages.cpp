/*
 * Turns the user interface languages of a locale into language codes in order of preference,
 * without duplicates. Regions are dropped, while a script is kept, ahead of its bare language.
 */
#include "languages.h"

#include <QLocale>

#include <algorithm>

namespace OSM {

namespace {

void addLanguageTag(std::vector<std::string> &codes, std::string tag)
{
    // Cuts the region after a script: "zh-Hant-TW" becomes "zh-Hant".
    if (std::ranges::count(tag, '-') >= 2) {
        tag.resize(tag.rfind('-'));
    }
    const std::string primary = tag.substr(0, tag.find('-'));
    // Told by length alone: two characters after the hyphen, as in "de-DE", which adds just "de".
    const bool endsInRegion = tag.size() == primary.size() + std::string_view("-DE").size();

    if (tag != primary && !endsInRegion) {
        // A code with a script must come before its bare language, so it takes that one's place.
        const auto it = std::ranges::find_if(codes, [&](const auto &code) { return code == tag || code == primary; });
        if (it == codes.end()) {
            codes.push_back(tag);
        } else {
            *it = tag;
        }
    }
    if (std::ranges::find(codes, primary) == codes.end()) {
        codes.push_back(primary);
    }
}

}

Languages Languages::fromQLocale(const QLocale &locale)
{
    Languages result;
    for (const QString &tag : locale.uiLanguages()) {
        addLanguageTag(result.languages, tag.toStdString());
    }
    return result;
}

}
