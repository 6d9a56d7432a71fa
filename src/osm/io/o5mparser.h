#pragma once

#include "abstractreader.h"

namespace OSM {

/**
 * Reads o5m files without version information, such as vector tiles. One parser can read many files in turn; nothing
 * carries over between them but the error. A damaged element is dropped and sets the error, and reading goes on.
 */
class NIMBOR_EXPORT O5mParser : public AbstractReader
{
public:
    explicit O5mParser(DataSet *dataSet);

protected:
    void readFromData(const uint8_t *data, std::size_t length) override;

private:
    class File;
};

}
