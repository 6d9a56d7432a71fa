/*
 * Interns strings: a lookup comes first, so equal strings yield the address stored for the first
 * one.
 */
#include "stringkey.h"

#include <algorithm>

namespace OSM {

StringKeyRegistryBase::StringKeyRegistryBase() = default;
StringKeyRegistryBase::StringKeyRegistryBase(StringKeyRegistryBase &&) noexcept = default;
StringKeyRegistryBase &StringKeyRegistryBase::operator=(StringKeyRegistryBase &&) noexcept = default;
StringKeyRegistryBase::~StringKeyRegistryBase() = default;

const char *StringKeyRegistryBase::makeKeyInternal(const char *name, std::size_t length, StringMemory memory)
{
    if (const char *known = keyInternal({name, length})) {
        return known;
    }
    if (memory == StringMemory::Transient) {
        // The extra byte is zeroed by make_unique and terminates the copy.
        char *copy = m_ownedStrings.emplace_back(std::make_unique<char[]>(length + 1)).get();
        std::copy_n(name, length, copy);
        name = copy;
    }
    // The set holds only a view, so name must already point at the lasting copy.
    m_keys.emplace(name, length);
    return name;
}

const char *StringKeyRegistryBase::keyInternal(std::string_view name) const
{
    const auto it = m_keys.find(name);
    return it == m_keys.end() ? nullptr : it->data();
}

}
