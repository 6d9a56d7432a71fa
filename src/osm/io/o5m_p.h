#pragma once

#include <nimbor/osm/datatypes.h>

#include <string_view>

/*
 * An o5m file is a row of blocks: a type byte, a length and a body. Numbers are base-128 varints, most of them deltas
 * from the previous number of their kind. A string, or a key and value pair, is either written out after a zero or
 * named by how many strings ago it was written.
 */
namespace OSM::O5m {

enum BlockType : uint8_t {
    NodeBlock = 0x10,
    WayBlock = 0x11,
    RelationBlock = 0x12,
    BoundingBoxBlock = 0xDB,
    TimestampBlock = 0xDC,
    HeaderBlock = 0xE0,
    EndOfData = 0xFE, ///< A lone byte.
    Reset = 0xFF,     ///< A lone byte that sets all deltas back to 0.
};

inline constexpr std::string_view Signature = "o5m2";

/** How far back a string can be referred to. */
inline constexpr std::size_t StringTableSize = 15000;
/** Longer strings and pairs, in bytes without terminators, cannot be referred to. */
inline constexpr std::size_t MaxStoredLength = 250;

/** A member's role follows one of these, for a node, a way and a relation. */
inline constexpr std::string_view MemberTypeCharacters = "012";

}
