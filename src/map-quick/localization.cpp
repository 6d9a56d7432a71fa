/*
 * Turns raw tag values into translated labels by binary search in tables sorted by key. A single
 * value gives its label directly, while lists are split at semicolons, trimmed and gathered in a
 * WordList that joins them. The toilet functions match tag keys instead of values against their
 * table.
 */
#include "localization.h"

#include "taglabels_p.h"
#include "wordlist_p.h"

#include <algorithm>
#include <span>

namespace NimborIndoorMap {

// findLabel() searches by halves, so a row out of order could be missed at run time. Checking the
// order here makes that a build failure instead.
static_assert(std::ranges::is_sorted(amenityTypeLabels, {}, &TagLabel::key));
static_assert(std::ranges::is_sorted(cuisineLabels, {}, &TagLabel::key));
static_assert(std::ranges::is_sorted(genderSegregationLabels, {}, &TagLabel::key));

namespace {

const TagLabel *findLabel(std::span<const TagLabel> table, QByteArrayView value)
{
    const std::string_view key(value.data(), value.size());
    const auto row = std::ranges::lower_bound(table, key, {}, &TagLabel::key);
    // The search stops at the first key not less than the value, so an unknown value lands on its
    // successor or on the end. Both cases have to be ruled out.
    return row != table.end() && row->key == key ? &*row : nullptr;
}

void appendTranslated(WordList &list, std::span<const TagLabel> table, const QByteArray &value, bool emptyIfUnknown)
{
    if (const TagLabel *row = findLabel(table, value)) {
        list.appendLabel(row->label.toLinvoString(TranslationDomain));
    } else if (!emptyIfUnknown) {
        list.appendValue(QString::fromUtf8(value));
    }
}

}

bool isKnownAmenityType(const QByteArray &value)
{
    return findLabel(amenityTypeLabels, value);
}

QString translateAmenityType(const QByteArray &value, bool emptyIfUnknown)
{
    if (const TagLabel *row = findLabel(amenityTypeLabels, value)) {
        return row->label.toString(TranslationDomain);
    }
    return emptyIfUnknown ? QString() : QString::fromUtf8(value);
}

QString translateAmenityTypeList(const QByteArray &values, bool emptyIfUnknown)
{
    WordList labels;
    for (const QByteArray &value : values.split(';')) {
        appendTranslated(labels, amenityTypeLabels, value.trimmed(), emptyIfUnknown);
    }
    return labels.joined();
}

QString translateCuisineList(const QByteArray &values, bool emptyIfUnknown)
{
    WordList labels;
    for (const QByteArray &value : values.split(';')) {
        appendTranslated(labels, cuisineLabels, value.trimmed(), emptyIfUnknown);
    }
    labels.removeRepeats();
    return labels.joined();
}

QString toiletGenderLabels(OSM::Element element)
{
    WordList labels;
    for (const TagLabel &row : genderSegregationLabels) {
        const QByteArray value = element.tagValue(row.key.data());
        // An absent tag and the value "no" add nothing. Any other value counts, not just "yes".
        if (!value.isEmpty() && value != "no") {
            labels.appendLabel(row.label.toLinvoString(TranslationDomain));
        }
    }
    return labels.joined();
}

bool hasGenderSegregationTag(OSM::Element element)
{
    return std::ranges::any_of(element.tags(), [](const OSM::Tag &tag) {
        return findLabel(genderSegregationLabels, tag.key.name()) != nullptr;
    });
}

}
