/*
 * Lets code that expects a device read from memory, with QIODevice keeping the position. The
 * memory must outlive the device.
 */
#include "memorymapiodevice.h"

#include <algorithm>
#include <cstring>

namespace OSM {

MemoryMapIoDevice::MemoryMapIoDevice(const uint8_t *data, std::size_t size)
    : m_data(data)
    , m_size(qint64(size))
{
}

bool MemoryMapIoDevice::isSequential() const
{
    // For a sequential device pos() stays 0, and readData would deliver the beginning over and
    // over.
    return false;
}

qint64 MemoryMapIoDevice::size() const
{
    return m_size;
}

bool MemoryMapIoDevice::open(OpenMode mode)
{
    // Without a buffer in between, pos() is always where readData has to continue.
    return mode == ReadOnly && QIODevice::open(ReadOnly | Unbuffered);
}

qint64 MemoryMapIoDevice::readData(char *buffer, qint64 maxSize)
{
    // With 10 bytes in all and pos() at 8, a request for 4 gets 2.
    const qint64 count = std::min(maxSize, m_size - pos());
    if (count <= 0) {
        return 0;
    }
    std::memcpy(buffer, m_data + pos(), std::size_t(count));
    return count;
}

qint64 MemoryMapIoDevice::writeData(const char *, qint64)
{
    return 0;
}

}
