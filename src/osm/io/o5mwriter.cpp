/*
 * Encodes a data set as o5m: a header, the nodes, ways and relations, then the end byte, stopping
 * at the first part that fails to write. Each list gets a fresh Section, whose state starts where
 * a reader's does after a reset byte. Within a section, ids and coordinates are written as steps
 * from the previous ones and repeated strings as references, so elements must be encoded in the
 * order in which they are written.
 */
#include "o5mwriter.h"

#include "fileformat_p.h"
#include "o5m_p.h"

#include <QIODevice>

#include <array>
#include <string>
#include <unordered_map>

namespace OSM {

namespace {

// Seven bits go into each byte, lowest first, and a set high bit says that more follow: 300
// becomes 0xAC 0x02.
void appendUnsigned(std::string &out, uint64_t value)
{
    for (; value >= 0x80; value >>= 7) {
        out += char(value | 0x80);
    }
    out += char(value);
}

/** Appends the step from @p previous to @p value in zigzag form, and takes it. */
void appendDelta(std::string &out, int64_t &previous, int64_t value)
{
    // Subtracting as unsigned lets values far apart wrap around instead of overflowing. The zigzag
    // form keeps small steps short in both directions: 5 becomes 10, and -3 becomes 5.
    const uint64_t delta = uint64_t(value) - uint64_t(std::exchange(previous, value));
    appendUnsigned(out, (delta << 1) ^ (0 - (delta >> 63)));
}

void appendWithLength(std::string &out, std::string_view bytes)
{
    appendUnsigned(out, bytes.size());
    out += bytes;
}

bool writeAll(QIODevice *device, std::string_view bytes)
{
    return device->write(bytes.data(), std::ssize(bytes)) == std::ssize(bytes);
}

/** Encodes the elements of one type. Deltas and string references never reach across sections. */
class Section
{
public:
    template<typename T>
    bool write(const std::vector<T> &elements, O5m::BlockType type, QIODevice *device)
    {
        constexpr std::size_t ChunkSize = 64 * 1024;
        // An empty list writes nothing, not even the reset byte.
        std::string chunk(elements.empty() ? 0 : 1, char(O5m::Reset));
        for (const T &element : elements) {
            m_body.clear();
            appendDelta(m_body, m_id, element.id);
            m_body += '\0'; // No version information.
            appendGeometry(element);
            appendTags(element.tags);

            chunk += char(type);
            appendWithLength(chunk, m_body);
            if (chunk.size() >= ChunkSize && !writeAll(device, std::exchange(chunk, {}))) {
                return false;
            }
        }
        return writeAll(device, chunk);
    }

private:
    void appendGeometry(const Node &node)
    {
        appendDelta(m_body, m_longitude, node.coordinate.longitude);
        appendDelta(m_body, m_latitude, node.coordinate.latitude);
    }

    void appendGeometry(const Way &way)
    {
        // Collected apart, since the length in bytes comes first. The steps go on from the last
        // node of the way before.
        m_references.clear();
        for (const Id id : way.nodes) {
            appendDelta(m_references, m_wayNode, id);
        }
        appendWithLength(m_body, m_references);
    }

    void appendGeometry(const Relation &relation)
    {
        m_references.clear();
        for (const Member &member : relation.members) {
            if (member.type() == Type::Null) {
                continue;
            }
            // Each type has its own running id, so that mixing types does not make the steps
            // larger. Null has no slot here, which is why it is skipped above.
            const std::size_t kind = std::size_t(member.type()) - 1;
            appendDelta(m_references, m_memberId[kind], member.id);
            m_text.assign(1, O5m::MemberTypeCharacters[kind])
                .append(member.role().isNull() ? "" : member.role().name());
            appendText(m_references, m_text.size());
        }
        appendWithLength(m_body, m_references);
    }

    void appendTags(const std::vector<Tag> &tags)
    {
        for (const Tag &tag : tags) {
            // As C strings: a zero byte inside a value would end it, and put the reader out of step.
            m_text.assign(tag.key.name()).append(1, '\0').append(tag.value.constData());
            appendText(m_body, m_text.size() - 1);
        }
    }

    /** Appends m_text, or a reference to it. The zero byte inside a pair keeps it apart from any single string. */
    void appendText(std::string &out, std::size_t lengthWithoutSeparator)
    {
        // A reference counts back from the newest stored text, which is 1: with 7 texts stored,
        // the one numbered 4 is written as 3. Text that has dropped out of the table is written in
        // full again, under a new number.
        const auto known = m_textNumbers.find(m_text);
        if (known != m_textNumbers.end() && m_storedCount - known->second <= O5m::StringTableSize) {
            appendUnsigned(out, m_storedCount - known->second);
            return;
        }
        // No reference is 0, so a leading zero byte marks text written in full.
        out.append(1, '\0').append(m_text).append(1, '\0');
        // Longer text is not stored, and counting it would shift all later references.
        if (lengthWithoutSeparator <= O5m::MaxStoredLength) {
            m_textNumbers[m_text] = m_storedCount++;
        }
    }

    int64_t m_id = 0;
    // Starts at the stored form of 0, 0, so that a constant offset in that form cancels out of the
    // first step.
    int64_t m_longitude = coordinateFromUnits(0, 0).longitude;
    int64_t m_latitude = coordinateFromUnits(0, 0).latitude;
    int64_t m_wayNode = 0;
    std::array<int64_t, O5m::MemberTypeCharacters.size()> m_memberId{};

    std::unordered_map<std::string, std::size_t> m_textNumbers;
    std::size_t m_storedCount = 0;

    // Buffers, reused from one element to the next.
    std::string m_body;
    std::string m_references;
    std::string m_text;
};

}

bool O5mWriter::writeToIODevice(const DataSet &dataSet, QIODevice *device)
{
    std::string header{char(O5m::Reset), char(O5m::HeaderBlock)};
    appendWithLength(header, O5m::Signature);

    return writeAll(device, header)                                          //
           && Section().write(dataSet.nodes, O5m::NodeBlock, device)         //
           && Section().write(dataSet.ways, O5m::WayBlock, device)           //
           && Section().write(dataSet.relations, O5m::RelationBlock, device) //
           && device->putChar(char(O5m::EndOfData));
}

}
