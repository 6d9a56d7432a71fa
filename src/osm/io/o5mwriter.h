#pragma once

#include "abstractwriter.h"

namespace OSM {

/** Writes o5m without version information. Cached boxes and members of type Null are left out. */
class NIMBOR_EXPORT O5mWriter : public AbstractWriter
{
protected:
    bool writeToIODevice(const DataSet &dataSet, QIODevice *device) override;
};

}
