/*
 * Answers questions about elements through their one-word handles, and manages the owned copies.
 * Lookups by text scan the tags, web addresses use the source id, and the boxes of ways and
 * relations come from a cache that must have been filled before. UniqueElement does its changes
 * and its deletion through modify, which picks the concrete type.
 */
#include "element.h"

#include "boundingboxupdater.h"
#include "geometry.h"

#include <nimbor/addresses_p.h>

#include <cstring>

using namespace Qt::StringLiterals;

namespace OSM {

static_assert(sizeof(Element) == sizeof(void *));
// An alignment of at least 4 leaves the two low bits of an address clear for the type: a Way at
// 0x1000 is stored as 0x1002.
static_assert(std::min({alignof(Node), alignof(Way), alignof(Relation)}) > TypedPointer::TypeMask);

namespace {

/** The first tag named "key:suffix" whose suffix is accepted. */
template<typename Predicate>
const Tag *findSuffixedTag(std::span<const Tag> tags, std::string_view key, Predicate acceptsSuffix)
{
    // If the first key.size() characters match, the name is at least that long, so the index after
    // them reaches its terminator at worst. For the key "name", the tag "name:de" offers the
    // suffix "de".
    const auto it = std::ranges::find_if(tags, [&](const Tag &tag) {
        const char *name = tag.key.name();
        return std::strncmp(name, key.data(), key.size()) == 0 && name[key.size()] == ':'
               && acceptsSuffix(std::string_view(name + key.size() + 1));
    });
    return it == tags.end() ? nullptr : &*it;
}

std::vector<const Way *> outerWays(const DataSet &dataSet, const Relation &relation)
{
    std::vector<const Way *> ways;
    for (const Member &member : relation.members) {
        if (qstrcmp(member.role().name(), "outer") != 0) {
            continue;
        }
        if (const Way *way = dataSet.way(member.id)) {
            ways.push_back(way);
        }
    }
    return ways;
}

}

Id Element::sourceId() const
{
    bool isNumber = false;
    // A missing tag reads as an empty value, which fails to parse just as other text does, and so
    // leaves the element's own id.
    const Id source = tagValue("qv:oid").toLongLong(&isNumber);
    return isNumber ? source : id();
}

QString Element::url() const
{
    if (isNull()) {
        return {};
    }
    return u"https://%1/%2/%3"_s.arg(Nimbor::Addresses::osmHost, QLatin1StringView(typeName(type())),
                                     QString::number(sourceId()));
}

BoundingBox Element::boundingBox() const
{
    if (const Node *point = node()) {
        return {point->coordinate, point->coordinate};
    }
    return way() ? way()->bbox : relation() ? relation()->bbox : BoundingBox();
}

void Element::recomputeBoundingBox(const DataSet &dataSet)
{
    // A new updater has visited nothing yet, so members are computed anew even if their boxes are
    // already filled.
    BoundingBoxUpdater(dataSet).update(*this);
}

std::vector<const Node *> Element::outerPath(const DataSet &dataSet) const
{
    std::vector<const Node *> path;
    if (node()) {
        path.push_back(node());
    } else if (way()) {
        path.reserve(way()->nodes.size());
        appendNodes(dataSet, *way(), path);
    } else if (relation() && tagValue("type") == "multipolygon") {
        assemblePath(dataSet, outerWays(dataSet, *relation()), path);
    }
    return path;
}

QByteArray Element::tagValue(const char *key) const
{
    for (const Tag &tag : tags()) {
        if (std::strcmp(tag.key.name(), key) == 0) {
            return tag.value;
        }
    }
    return {};
}

QByteArray Element::tagValue(const Languages &languages, const char *key) const
{
    // The order of the languages decides, not that of the tags: with de before en, the tags
    // name:en and name:de give the value of name:de.
    for (const std::string &language : languages.languages) {
        if (const Tag *tag =
                findSuffixedTag(tags(), key, [&](std::string_view suffix) { return suffix == language; })) {
            return tag->value;
        }
    }
    if (QByteArray value = tagValue(key); !value.isEmpty()) {
        return value;
    }
    // Only a suffix of two characters passes for a language here, so name:fr qualifies and
    // name:etymology does not.
    const Tag *inAnyLanguage = findSuffixedTag(tags(), key, [](std::string_view suffix) { return suffix.size() == 2; });
    return inAnyLanguage ? inAnyLanguage->value : QByteArray();
}

Element findMember(const DataSet &dataSet, const Member &member)
{
    switch (member.type()) {
    case Type::Node:
        return dataSet.node(member.id);
    case Type::Way:
        return dataSet.way(member.id);
    case Type::Relation:
        return dataSet.relation(member.id);
    case Type::Null:
        break;
    }
    return {};
}

template<typename Function>
void UniqueElement::modify(Function function)
{
    if (node()) {
        function(*node());
    } else if (way()) {
        function(*way());
    } else if (relation()) {
        function(*relation());
    }
}

UniqueElement &UniqueElement::operator=(UniqueElement &&other) noexcept
{
    // The old element ends up in the local object and is deleted with it. An object assigned to
    // itself gets its element back from the swap.
    UniqueElement replaced(std::move(other));
    std::swap(m_element, replaced.m_element);
    return *this;
}

UniqueElement::~UniqueElement()
{
    // The handle stores a typeless address, so deletion has to go through the concrete type for
    // the right destructor to run.
    modify([](auto &element) { delete &element; });
}

void UniqueElement::setId(Id id)
{
    modify([id](auto &element) { element.id = id; });
}

void UniqueElement::setTagValue(TagKey key, QByteArray value)
{
    // The qualified name is needed because the member function hides the free one.
    modify([&](auto &element) { OSM::setTagValue(element.tags, key, std::move(value)); });
}

void UniqueElement::removeTag(TagKey key)
{
    modify([key](auto &element) { OSM::removeTag(element.tags, key); });
}

UniqueElement copy_element(Element element)
{
    switch (element.type()) {
    case Type::Node:
        return UniqueElement(new Node(*element.node()));
    case Type::Way:
        return UniqueElement(new Way(*element.way()));
    case Type::Relation:
        return UniqueElement(new Relation(*element.relation()));
    case Type::Null:
        break;
    }
    return {};
}

}
