#include "abstractwriter.h"

#include <QFileDevice>

namespace OSM {

AbstractWriter::~AbstractWriter() = default;

bool AbstractWriter::write(const DataSet &dataSet, QIODevice *device)
{
    if (!writeToIODevice(dataSet, device)) {
        return false;
    }
    // A file accepts data into its buffer even when the disk is full.
    auto *file = qobject_cast<QFileDevice *>(device);
    return !file || file->flush();
}

}
