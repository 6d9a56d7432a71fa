#pragma once

#include "stringkey.h"

#include <QByteArray>

#include <algorithm>
#include <span>
#include <vector>

namespace OSM {

/** A tag key interned in one data set; see DataSet::makeTagKey. */
using TagKey = StringKey<struct TagKeyKind>;

/** An element's tags are sorted by key handle, which is not alphabetical order. */
struct Tag {
    TagKey key;
    QByteArray value; ///< UTF-8

    bool operator==(const Tag &) const = default;
};

/** Null if the sorted list has no such tag. */
[[nodiscard]] inline const Tag *findTag(std::span<const Tag> tags, TagKey key)
{
    const auto it = std::ranges::lower_bound(tags, key, {}, &Tag::key);
    return it != tags.end() && it->key == key ? &*it : nullptr;
}

/** Replaces the value of the tag, or inserts it so that the list stays sorted. */
NIMBOR_EXPORT void setTagValue(std::vector<Tag> &tags, TagKey key, QByteArray value);
NIMBOR_EXPORT void removeTag(std::vector<Tag> &tags, TagKey key);

}
