/*
 * Changes tag lists in place, keeping them sorted by key handle.
 */
#include "tag.h"

namespace OSM {

void setTagValue(std::vector<Tag> &tags, TagKey key, QByteArray value)
{
    const auto it = std::ranges::lower_bound(tags, key, {}, &Tag::key);
    if (it != tags.end() && it->key == key) {
        it->value = std::move(value);
    } else {
        // Inserting at the lower bound keeps the order that findTag() searches by.
        tags.insert(it, {key, std::move(value)});
    }
}

void removeTag(std::vector<Tag> &tags, TagKey key)
{
    std::erase_if(tags, [key](const Tag &tag) { return tag.key == key; });
}

}
