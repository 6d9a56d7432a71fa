#include "o5mparser.h"

#include "fileformat_p.h"
#include "o5m_p.h"
#include "o5minput_p.h"

#include <QDebug>

#include <array>

using namespace Qt::StringLiterals;

namespace OSM {

using O5m::Input;

namespace {

/** A string or pair in the input. What is made of it is kept, so that repeating it costs no lookup and no copy. */
struct Text {
    std::string_view first;
    std::string_view second;
    Tag tag;
    MemberRole role;
};

class StringTable
{
public:
    enum Form { Single, Pair };

    /** Null for a reference to nothing. The result is valid until the next call. */
    Text *read(Input &input, Form form)
    {
        if (const uint64_t age = input.readUnsigned()) {
            return age <= m_ring.size() ? &m_ring[(m_storedCount - std::size_t(age)) % O5m::StringTableSize] : nullptr;
        }
        Text text{.first = input.readString()};
        if (form == Pair) {
            text.second = input.readString();
        }
        if (input.isDamaged()) {
            return nullptr;
        }
        Text &slot = text.first.size() + text.second.size() <= O5m::MaxStoredLength ? nextSlot() : m_longText;
        slot = std::move(text);
        return &slot;
    }

private:
    Text &nextSlot()
    {
        if (m_ring.size() < O5m::StringTableSize) {
            m_ring.emplace_back();
        }
        return m_ring[m_storedCount++ % O5m::StringTableSize];
    }

    std::vector<Text> m_ring; ///< Grows with use, since most tiles need only a few entries.
    std::size_t m_storedCount = 0;
    Text m_longText;
};

/** Skimming the blocks first costs far less than growing the element lists step by step. */
std::array<std::size_t, 256> countBlocksByType(Input input)
{
    std::array<std::size_t, 256> counts{};
    while (!input.atEnd()) {
        if (const uint8_t type = input.readByte(); type != O5m::Reset) {
            input.readBytes(input.readUnsigned());
            ++counts[type];
        }
    }
    return counts;
}

/** The previous number of each kind. */
struct Counters {
    uint64_t nodeId = 0;
    uint32_t longitude = 0;
    uint32_t latitude = 0;
    uint64_t wayId = 0;
    uint64_t wayNode = 0;
    uint64_t relationId = 0;
    std::array<uint64_t, O5m::MemberTypeCharacters.size()> memberId{};
    uint64_t timestamp = 0;
    uint64_t changeset = 0;
};

}

/** The state of one read. */
class O5mParser::File
{
public:
    File(O5mParser &parser, std::string_view bytes)
        : m_parser(parser)
        , m_bytes(bytes)
    {
    }

    void readBlocks();

private:
    bool readBlock(uint8_t type, Input body);
    void readNode(Input &body);
    void readWay(Input &body);
    void readRelation(Input &body);
    bool readVersion(Input &body);
    void readMember(Input &references, std::vector<Member> &members);
    std::vector<Tag> readTags(Input &body, BoundingBox *box);
    void reportTruncation(std::size_t bytesLeft, uint8_t type, uint64_t length);
    void reportLoss(const QString &what);

    O5mParser &m_parser;
    const std::string_view m_bytes;
    std::size_t m_blockOffset = 0;
    Counters m_previous;
    StringTable m_strings;
    std::vector<Tag> m_tags; ///< Reused, so that each element's list is allocated once and at its exact size.
    bool m_hasLostData = false;
    bool m_hasWarnedOfMemberTypes = false;
    bool m_hasLoggedUnknownBlocks = false;
};

void O5mParser::File::readBlocks()
{
    Input input(m_bytes);
    while (input.rest().size() > 1) {
        const uint8_t type = input.readByte();
        if (type == O5m::Reset) {
            m_previous = {};
            continue;
        }
        const uint64_t length = input.readUnsigned();
        if (length >= input.rest().size()) {
            reportTruncation(input.rest().size(), type, length);
            return;
        }
        m_blockOffset = m_bytes.size() - input.rest().size();
        if (!readBlock(type, Input(input.readBytes(length)))) {
            return;
        }
    }
    if (const uint8_t last = input.readByte(); last != O5m::EndOfData) {
        reportTruncation(0, last, 0);
    }
}

/** False if the rest of the file cannot be read. */
bool O5mParser::File::readBlock(uint8_t type, Input body)
{
    switch (type) {
    case O5m::NodeBlock:
        readNode(body);
        break;
    case O5m::WayBlock:
        readWay(body);
        break;
    case O5m::RelationBlock:
        readRelation(body);
        break;
    case O5m::BoundingBoxBlock:
    case O5m::TimestampBlock:
        break;
    case O5m::HeaderBlock:
        if (body.rest() != O5m::Signature) {
            qWarning("Invalid file header");
            reportLoss(u"Invalid file header"_s);
            return false;
        }
        break;
    default:
        // Once a file: a file of nothing else would otherwise flood the log.
        if (!std::exchange(m_hasLoggedUnknownBlocks, true)) {
            qDebug() << "unhandled o5m block type:" << m_blockOffset << type << body.rest().size();
        }
    }
    if (body.isDamaged()) {
        reportLoss(u"element is cut short"_s);
    }
    return true;
}

void O5mParser::File::readNode(Input &body)
{
    Node node{.id = Id(m_previous.nodeId += body.readDelta())};
    if (!readVersion(body)) {
        return;
    }
    m_previous.longitude += uint32_t(body.readDelta());
    m_previous.latitude += uint32_t(body.readDelta());
    node.coordinate = coordinateFromUnits(int32_t(m_previous.latitude), int32_t(m_previous.longitude));
    node.tags = readTags(body, nullptr);
    if (!body.isDamaged()) {
        m_parser.addNode(std::move(node));
    }
}

void O5mParser::File::readWay(Input &body)
{
    Way way{.id = Id(m_previous.wayId += body.readDelta())};
    if (!readVersion(body)) {
        return;
    }
    Input references(body.readBytes(body.readUnsigned()));
    const auto endsNumber = [](char byte) { return !(byte & 0x80); };
    way.nodes.reserve(std::size_t(std::ranges::count_if(references.rest(), endsNumber)));
    while (!references.atEnd()) {
        way.nodes.push_back(Id(m_previous.wayNode += references.readDelta()));
    }
    way.tags = readTags(body, &way.bbox);
    if (references.isDamaged()) {
        body.setDamaged();
    } else if (!body.isDamaged()) {
        m_parser.addWay(std::move(way));
    }
}

void O5mParser::File::readRelation(Input &body)
{
    Relation relation{.id = Id(m_previous.relationId += body.readDelta())};
    if (!readVersion(body)) {
        return;
    }
    Input references(body.readBytes(body.readUnsigned()));
    while (!references.atEnd()) {
        readMember(references, relation.members);
    }
    relation.tags = readTags(body, &relation.bbox);
    if (references.isDamaged()) {
        body.setDamaged();
    } else if (!body.isDamaged()) {
        m_parser.addRelation(std::move(relation));
    }
}

/**
 * Skips the version, and with it the time stamp, change set and author, which the map does not use. False if no
 * content follows that can be read. An id without content is how change files note a deletion.
 */
bool O5mParser::File::readVersion(Input &body)
{
    if (body.atEnd()) {
        return false;
    }
    if (body.readUnsigned() != 0) {
        m_previous.timestamp += body.readDelta();
        if (m_previous.timestamp != 0) {
            m_previous.changeset += body.readDelta();
            // The author is a pair of the user id and name, which goes into the string table like any other. A
            // reference to an unknown one loses nothing that is kept.
            std::ignore = m_strings.read(body, StringTable::Pair);
        }
    }
    return !body.atEnd();
}

void O5mParser::File::readMember(Input &references, std::vector<Member> &members)
{
    const uint64_t delta = references.readDelta();
    Text *text = m_strings.read(references, StringTable::Single);
    const auto kind =
        text && !text->first.empty() ? O5m::MemberTypeCharacters.find(text->first.front()) : std::string_view::npos;
    if (kind == std::string_view::npos) {
        if (!text) {
            reportLoss(u"relation member refers to an unknown string"_s);
        } else if (!std::exchange(m_hasWarnedOfMemberTypes, true)) {
            qWarning() << "skipping relation members of unknown type, the first at byte" << m_blockOffset;
        }
        return;
    }
    if (text->role.isNull()) {
        text->role = m_parser.dataSet().makeRole(text->first.substr(1));
    }
    members.emplace_back(Id(m_previous.memberId[kind] += delta), Type(kind + 1), text->role);
}

/** @p box is null for elements that have none. */
std::vector<Tag> O5mParser::File::readTags(Input &body, BoundingBox *box)
{
    m_tags.clear();
    while (!body.atEnd()) {
        Text *text = m_strings.read(body, StringTable::Pair);
        if (!text) {
            reportLoss(u"tag is cut short or refers to an unknown string"_s);
        } else if (box && text->first == BoxKey) {
            readBoxValue(QByteArray(text->second.data(), std::ssize(text->second)), *box);
        } else {
            if (text->tag.key.isNull()) {
                text->tag = {m_parser.dataSet().makeTagKey(text->first),
                             QByteArray(text->second.data(), std::ssize(text->second))};
            }
            m_tags.push_back(text->tag);
        }
    }
    std::ranges::sort(m_tags, {}, &Tag::key);
    return {std::move_iterator(m_tags.begin()), std::move_iterator(m_tags.end())};
}

void O5mParser::File::reportTruncation(std::size_t bytesLeft, uint8_t type, uint64_t length)
{
    const auto message = "premature end of file, or blocksize too large"_L1;
    qWarning() << message.data() << bytesLeft << type << length;
    m_blockOffset = m_bytes.size() - bytesLeft;
    reportLoss(message);
}

/** The first fault of a file is the one to tell; later ones tend to follow from it. */
void O5mParser::File::reportLoss(const QString &what)
{
    if (!std::exchange(m_hasLostData, true)) {
        m_parser.setError(m_parser.withFileName(u"o5m data at byte %1: %2"_s.arg(m_blockOffset).arg(what)));
    }
}

O5mParser::O5mParser(DataSet *dataSet)
    : AbstractReader(dataSet)
{
}

void O5mParser::readFromData(const uint8_t *data, std::size_t length)
{
    if (length == 0) {
        setEmptyError();
        return;
    }
    const std::string_view bytes(reinterpret_cast<const char *>(data), length);
    const auto counts = countBlocksByType(Input(bytes));
    reserve(counts[O5m::NodeBlock], counts[O5m::WayBlock], counts[O5m::RelationBlock]);
    File(*this, bytes).readBlocks();
}

}
