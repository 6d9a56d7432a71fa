#pragma once

#include "abstractreader.h"
#include "abstractwriter.h"

#include <QStringList>
#include <QStringView>

#include <memory>

/** Picks a file format by the end of a name, ignoring case. The result is null if no format fits. */
namespace OSM::IO {

[[nodiscard]] NIMBOR_EXPORT std::unique_ptr<AbstractReader> readerForFileName(QStringView fileName, DataSet *dataSet);
[[nodiscard]] NIMBOR_EXPORT std::unique_ptr<AbstractReader> readerForMimeType(QStringView mimeType, DataSet *dataSet);
[[nodiscard]] NIMBOR_EXPORT std::unique_ptr<AbstractWriter> writerForFileName(QStringView fileName);
[[nodiscard]] NIMBOR_EXPORT std::unique_ptr<AbstractWriter> writerForMimeType(QStringView mimeType);
/** The ends of the names of all files that can be read, such as ".o5m", for telling a person what to give. */
[[nodiscard]] NIMBOR_EXPORT QStringList readableFileExtensions();

}
