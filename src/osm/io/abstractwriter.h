#pragma once

#include <nimbor/osm/dataset.h>

class QIODevice;

namespace OSM {

/** Writes whole data sets in one file format. */
class NIMBOR_EXPORT AbstractWriter
{
public:
    virtual ~AbstractWriter();
    Q_DISABLE_COPY_MOVE(AbstractWriter)

    /** False if the output is incomplete, because the device refused data or the format cannot hold some text. */
    [[nodiscard]] bool write(const DataSet &dataSet, QIODevice *device);

protected:
    AbstractWriter() = default;

    [[nodiscard]] virtual bool writeToIODevice(const DataSet &dataSet, QIODevice *device) = 0;
};

}
