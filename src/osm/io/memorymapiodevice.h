#pragma once

#include <nimbor/osm/export.h>

#include <QIODevice>

#include <cstdint>

namespace OSM {

/** Reads a block of memory that it neither owns nor copies. */
class NIMBOR_EXPORT MemoryMapIoDevice : public QIODevice
{
    Q_OBJECT
public:
    MemoryMapIoDevice(const uint8_t *data, std::size_t size);

    [[nodiscard]] bool isSequential() const override;
    [[nodiscard]] qint64 size() const override;
    /** Fails for any mode but plain ReadOnly. */
    bool open(OpenMode mode) override;

protected:
    qint64 readData(char *buffer, qint64 maxSize) override;
    qint64 writeData(const char *buffer, qint64 size) override;

private:
    const uint8_t *m_data;
    qint64 m_size;
};

}
