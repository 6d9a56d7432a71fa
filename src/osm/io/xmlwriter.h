#pragma once

#include "abstractwriter.h"

namespace OSM {

/** Writes OSM XML of version 0.6, with the attribution that OSM's licence asks for. */
class NIMBOR_EXPORT XmlWriter : public AbstractWriter
{
protected:
    bool writeToIODevice(const DataSet &dataSet, QIODevice *device) override;
};

}
