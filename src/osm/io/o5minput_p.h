#pragma once

#include <cstdint>
#include <string_view>

namespace OSM::O5m {

/** A cursor over bytes. Reading past their end gives zeros and empty strings, and marks the input as damaged. */
class Input
{
public:
    explicit Input(std::string_view bytes)
        : m_rest(bytes)
    {
    }

    [[nodiscard]] std::string_view rest() const { return m_rest; }
    [[nodiscard]] bool atEnd() const { return m_rest.empty(); }
    [[nodiscard]] bool isDamaged() const { return m_isDamaged; }

    void setDamaged()
    {
        m_isDamaged = true;
        m_rest = {};
    }

    uint8_t readByte()
    {
        const std::string_view byte = readBytes(1);
        return byte.empty() ? 0 : uint8_t(byte.front());
    }

    std::string_view readBytes(uint64_t count)
    {
        if (count > m_rest.size()) {
            setDamaged();
            return {};
        }
        const std::string_view bytes(m_rest.data(), std::size_t(count));
        m_rest.remove_prefix(bytes.size());
        return bytes;
    }

    uint64_t readUnsigned()
    {
        uint64_t value = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            const uint8_t byte = readByte();
            value |= uint64_t(byte & 0x7F) << shift;
            if (!(byte & 0x80)) {
                return value;
            }
        }
        setDamaged();
        return 0;
    }

    /** In two's complement, so that sums of deltas wrap around instead of overflowing. */
    uint64_t readDelta()
    {
        const uint64_t zigzag = readUnsigned();
        return (zigzag >> 1) ^ (0 - (zigzag & 1));
    }

    /** Up to and including a zero byte, which is not part of the result. */
    std::string_view readString()
    {
        const std::string_view text = readBytes(m_rest.find('\0'));
        readByte();
        return text;
    }

private:
    std::string_view m_rest;
    bool m_isDamaged = false;
};

}
