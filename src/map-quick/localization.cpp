#include "localization.h"

#include "taglabels_p.h"

#include <QLocale>

#include <algorithm>
#include <span>

namespace NimborIndoorMap {

static_assert(std::ranges::is_sorted(amenityTypeLabels, {}, &TagLabel::key));
static_assert(std::ranges::is_sorted(cuisineLabels, {}, &TagLabel::key));
static_assert(std::ranges::is_sorted(genderSegregationLabels, {}, &TagLabel::key));

namespace {

const TagLabel *findLabel(std::span<const TagLabel> table, QByteArrayView value)
{
    const std::string_view key(value.data(), value.size());
    const auto row = std::ranges::lower_bound(table, key, {}, &TagLabel::key);
    return row != table.end() && row->key == key ? &*row : nullptr;
}

QString translate(std::span<const TagLabel> table, const QByteArray &value, bool emptyIfUnknown)
{
    if (const TagLabel *row = findLabel(table, value)) {
        return row->label.toString(TranslationDomain);
    }
    return emptyIfUnknown ? QString() : QString::fromUtf8(value);
}

QString join(QStringList labels)
{
    labels.removeAll(QString());
    return QLocale().createSeparatedList(labels);
}

}

bool isKnownAmenityType(const QByteArray &value)
{
    return findLabel(amenityTypeLabels, value);
}

QString translateAmenityType(const QByteArray &value, bool emptyIfUnknown)
{
    return translate(amenityTypeLabels, value, emptyIfUnknown);
}

QString translateAmenityTypeList(const QByteArray &values, bool emptyIfUnknown)
{
    QStringList labels;
    for (const QByteArray &value : values.split(';')) {
        labels.append(translateAmenityType(value.trimmed(), emptyIfUnknown));
    }
    return join(labels);
}

QString translateCuisineList(const QByteArray &values, bool emptyIfUnknown)
{
    QStringList labels;
    for (const QByteArray &value : values.split(';')) {
        labels.append(translate(cuisineLabels, value, emptyIfUnknown));
    }
    labels.removeDuplicates();
    return join(labels);
}

QString toiletGenderLabels(OSM::Element element)
{
    QStringList labels;
    for (const TagLabel &row : genderSegregationLabels) {
        const QByteArray value = element.tagValue(row.key.data());
        if (!value.isEmpty() && value != "no") {
            labels.append(row.label.toString(TranslationDomain));
        }
    }
    return join(labels);
}

bool hasGenderSegregationTag(OSM::Element element)
{
    return std::ranges::any_of(element.tags(), [](const OSM::Tag &tag) {
        return findLabel(genderSegregationLabels, tag.key.name()) != nullptr;
    });
}

}
