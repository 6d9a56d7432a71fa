#pragma once

#include "dataset.h"
#include "languages.h"

#include <QHashFunctions>

#include <concepts>
#include <span>
#include <utility>

namespace OSM {

/** What a tag can be looked up by: an interned key (a bisection) or a C string (a scan). */
template<typename T>
concept TagName = std::same_as<T, TagKey> || std::convertible_to<T, const char *>;

/**
 * A one-word handle on a node, way or relation. It owns nothing, and is valid only while the element's owner keeps it
 * at the same address. The null element has id 0, no tags and no position.
 */
class NIMBOR_EXPORT Element
{
public:
    constexpr Element() = default;
    Element(const Node *node)
        : m_element(node, node ? Type::Node : Type::Null)
    {
    }
    Element(const Way *way)
        : m_element(way, way ? Type::Way : Type::Null)
    {
    }
    Element(const Relation *relation)
        : m_element(relation, relation ? Type::Relation : Type::Null)
    {
    }

    [[nodiscard]] constexpr Type type() const { return m_element.type(); }
    [[nodiscard]] constexpr bool isNull() const { return type() == Type::Null; }
    /** Null unless the element is of that type. */
    [[nodiscard]] const Node *node() const { return as<Node>(Type::Node); }
    [[nodiscard]] const Way *way() const { return as<Way>(Type::Way); }
    [[nodiscard]] const Relation *relation() const { return as<Relation>(Type::Relation); }

    [[nodiscard]] Id id() const
    {
        return visit<Id>([](const auto &element) { return element.id; });
    }
    /** The id of the OSM element that this one stands for: that of its "qv:oid" tag, else its own. */
    [[nodiscard]] Id sourceId() const;
    /** The page of the source element on the OSM web site. */
    [[nodiscard]] QString url() const;

    [[nodiscard]] Coordinate center() const { return boundingBox().center(); }
    /** For ways and relations the cached box, which is invalid until something has computed it. */
    [[nodiscard]] BoundingBox boundingBox() const;
    /** Computes the cached box anew, and those of all members. For many elements, use a BoundingBoxUpdater. */
    void recomputeBoundingBox(const DataSet &dataSet);
    /** The node itself, a way's nodes or a multipolygon's outer rings (see assemblePath); otherwise empty. */
    [[nodiscard]] std::vector<const Node *> outerPath(const DataSet &dataSet) const;

    [[nodiscard]] std::span<const Tag> tags() const
    {
        return visit<std::span<const Tag>>([](const auto &element) { return std::span(element.tags); });
    }
    [[nodiscard]] const Tag *tagsBegin() const { return tags().data(); }
    [[nodiscard]] const Tag *tagsEnd() const { return tagsBegin() + tags().size(); }
    [[nodiscard]] bool hasTag(TagKey key) const { return findTag(tags(), key); }

    /** Empty if the element has no such tag. */
    [[nodiscard]] QByteArray tagValue(TagKey key) const
    {
        const Tag *tag = findTag(tags(), key);
        return tag ? tag->value : QByteArray();
    }
    [[nodiscard]] QByteArray tagValue(const char *key) const;
    /** Tries "key:language" for each language, then the plain key, then the key in any other language. */
    [[nodiscard]] QByteArray tagValue(const Languages &languages, const char *key) const;

    /** The first value that is not empty. */
    template<TagName First, TagName Second, TagName... Rest>
    [[nodiscard]] QByteArray tagValue(First first, Second second, Rest... rest) const
    {
        const QByteArray value = tagValue(first);
        return value.isEmpty() ? tagValue(second, rest...) : value;
    }
    template<TagName... Rest>
    [[nodiscard]] QByteArray tagValue(const Languages &languages, const char *first, const char *second,
                                      Rest... rest) const
    {
        const QByteArray value = tagValue(languages, first);
        return value.isEmpty() ? tagValue(languages, second, rest...) : value;
    }

    /** Identity: compares addresses, and so never reads the elements. */
    constexpr auto operator<=>(const Element &) const = default;
    friend size_t qHash(Element element, size_t seed = 0) noexcept
    {
        return ::qHash(element.m_element.pointer(), seed);
    }

private:
    template<typename T>
    [[nodiscard]] const T *as(Type wanted) const
    {
        return type() == wanted ? static_cast<const T *>(m_element.pointer()) : nullptr;
    }

    template<typename Result, typename Function>
    [[nodiscard]] Result visit(Function function) const
    {
        switch (type()) {
        case Type::Node:
            return function(*node());
        case Type::Way:
            return function(*way());
        case Type::Relation:
            return function(*relation());
        case Type::Null:
            break;
        }
        return {};
    }

    TypedPointer m_element;
};

/** The element that a relation member names; null if the data set lacks it. */
[[nodiscard]] NIMBOR_EXPORT Element findMember(const DataSet &dataSet, const Member &member);

/** Owns a modified or synthetic element outside any data set. Its address stays the same when this is moved. */
class NIMBOR_EXPORT UniqueElement
{
public:
    UniqueElement() = default;
    /** Takes over an element made with new. */
    template<typename T>
    explicit UniqueElement(T *element)
        : m_element(element)
    {
    }
    UniqueElement(UniqueElement &&other) noexcept
        : m_element(std::exchange(other.m_element, {}))
    {
    }
    UniqueElement &operator=(UniqueElement &&other) noexcept;
    ~UniqueElement();

    [[nodiscard]] Element element() const { return m_element; }
    operator Element() const { return m_element; }
    explicit operator bool() const { return !m_element.isNull(); }

    /** Null unless the element is of that type. */
    [[nodiscard]] Node *node() { return const_cast<Node *>(m_element.node()); }
    [[nodiscard]] Way *way() { return const_cast<Way *>(m_element.way()); }
    [[nodiscard]] Relation *relation() { return const_cast<Relation *>(m_element.relation()); }

    /** These do nothing on the null element. */
    void setId(Id id);
    void setTagValue(TagKey key, QByteArray value);
    void removeTag(TagKey key);

private:
    template<typename Function>
    void modify(Function function);

    Element m_element;
};

/** A deep copy, whose tag keys and roles still belong to the original's data set. */
[[nodiscard]] NIMBOR_EXPORT UniqueElement copy_element(Element element);

}

template<>
struct std::hash<OSM::Element> {
    std::size_t operator()(OSM::Element element) const noexcept { return qHash(element); }
};

Q_DECLARE_METATYPE(OSM::Element)
