#pragma once

#include "coordinate.h"
#include "tag.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace OSM {

/** Positive for OSM's own elements, negative for synthetic ones. Each element type has its own id space. */
using Id = int64_t;

enum class Type : uint8_t { Null, Node, Way, Relation };

/** "node", "way" or "relation"; a null pointer for anything else. */
[[nodiscard]] NIMBOR_EXPORT const char *typeName(Type type);

/** An address that is a multiple of four, with a Type in the two bits that this leaves free. */
class TypedPointer
{
public:
    static constexpr uintptr_t TypeMask = 3;

    constexpr TypedPointer() = default;
    TypedPointer(const void *pointer, Type type)
        : m_word(reinterpret_cast<uintptr_t>(pointer) | static_cast<uintptr_t>(type))
    {
    }

    [[nodiscard]] constexpr Type type() const { return static_cast<Type>(m_word & TypeMask); }
    [[nodiscard]] const void *pointer() const { return reinterpret_cast<const void *>(m_word & ~TypeMask); }

    constexpr auto operator<=>(const TypedPointer &) const = default;

private:
    uintptr_t m_word = 0;
};

struct NIMBOR_EXPORT Node {
    /** The page of this element on the OSM web site. */
    [[nodiscard]] QString url() const;

    Id id = 0;
    Coordinate coordinate;
    std::vector<Tag> tags;
};

struct NIMBOR_EXPORT Way {
    [[nodiscard]] bool isClosed() const { return nodes.size() >= 2 && nodes.front() == nodes.back(); }
    [[nodiscard]] QString url() const;

    Id id = 0;
    mutable BoundingBox bbox; ///< A cache, filled by a reader or by Element::recomputeBoundingBox.
    std::vector<Id> nodes;
    std::vector<Tag> tags;
};

/** A role interned in one data set; see DataSet::makeRole. */
using MemberRole = StringKey<struct MemberRoleKind>;

/** A relation's reference to an element, which DataSet may or may not hold. */
class Member
{
public:
    constexpr Member() = default;
    Member(Id memberId, Type type, MemberRole role)
        : id(memberId)
        , m_roleAndType(role.name(), type)
    {
    }

    [[nodiscard]] constexpr Type type() const { return m_roleAndType.type(); }
    [[nodiscard]] MemberRole role() const { return MemberRole(static_cast<const char *>(m_roleAndType.pointer())); }

    constexpr bool operator==(const Member &) const = default;

    Id id = 0;

private:
    TypedPointer m_roleAndType;
};

struct NIMBOR_EXPORT Relation {
    [[nodiscard]] QString url() const;

    Id id = 0;
    mutable BoundingBox bbox; ///< A cache, as in Way.
    std::vector<Member> members;
    std::vector<Tag> tags;
};

}
