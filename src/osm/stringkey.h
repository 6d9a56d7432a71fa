#pragma once

#include <nimbor/osm/export.h>

#include <compare>
#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace OSM {

/** Who keeps an interned string alive. */
enum class StringMemory {
    Persistent, ///< The caller: the string is zero-terminated and outlives the registry, as a literal does.
    Transient,  ///< The registry, which makes a copy.
};

/**
 * A handle on an interned string, compared and ordered by address. It is valid as long as its registry lives, and
 * only comparable to handles of that registry. @p Kind keeps the handles of different registries apart.
 */
template<typename Kind>
class StringKey
{
public:
    constexpr StringKey() = default;
    /** For registries only: @p interned must be an address that one has handed out. */
    constexpr explicit StringKey(const char *interned)
        : m_name(interned)
    {
    }

    [[nodiscard]] constexpr bool isNull() const { return !m_name; }
    /** Null for the null handle. */
    [[nodiscard]] constexpr const char *name() const { return m_name; }

    constexpr bool operator==(const StringKey &) const = default;
    constexpr std::strong_ordering operator<=>(const StringKey &other) const
    {
        return std::compare_three_way()(m_name, other.m_name);
    }

private:
    const char *m_name = nullptr;
};

/** Gives every distinct string one address, which stays the same when the registry is moved. */
class NIMBOR_EXPORT StringKeyRegistryBase
{
public:
    StringKeyRegistryBase();
    StringKeyRegistryBase(StringKeyRegistryBase &&) noexcept;
    StringKeyRegistryBase &operator=(StringKeyRegistryBase &&) noexcept;
    ~StringKeyRegistryBase();

    /** The address of the first @p length bytes of @p name, which are interned if they are new. */
    const char *makeKeyInternal(const char *name, std::size_t length, StringMemory memory);
    /** Null if @p name was never interned. */
    [[nodiscard]] const char *keyInternal(std::string_view name) const;

private:
    std::vector<std::unique_ptr<char[]>> m_ownedStrings;
    std::unordered_set<std::string_view> m_keys;
};

/** A registry that hands out handles of the StringKey type @p Key. */
template<typename Key>
class StringKeyRegistry : public StringKeyRegistryBase
{
public:
    Key makeKey(std::string_view name, StringMemory memory)
    {
        return Key(makeKeyInternal(name.data(), name.size(), memory));
    }
    /** The null handle if @p name was never interned. */
    [[nodiscard]] Key key(std::string_view name) const { return Key(keyInternal(name)); }
};

}

template<typename Kind>
struct std::hash<OSM::StringKey<Kind>> {
    std::size_t operator()(OSM::StringKey<Kind> key) const noexcept { return std::hash<const char *>()(key.name()); }
};
