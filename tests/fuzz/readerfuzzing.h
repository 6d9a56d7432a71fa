/*
 * Gives the fuzz targets for file readers one common body, in which the suffix picks the reader
 * and the data set is what it reads into.
 */
#pragma once

#include <nimbor/osm/boundingboxupdater.h>
#include <nimbor/osm/io/io.h>

#include <QBuffer>

/** Reads the input, runs the geometry of every element, and requires that the result survives being written as o5m. */
inline void fuzzReader(QStringView suffix, OSM::DataSet dataSet, const uint8_t *data, size_t size)
{
    /* The reader's error state is not checked, because broken input is expected; whatever was read
       before an error still goes through the steps below. */
    OSM::IO::readerForFileName(suffix, &dataSet)->read(data, size);

    OSM::BoundingBoxUpdater boxes(dataSet);
    for (const OSM::Relation &relation : dataSet.relations) {
        boxes.update(&relation);
        std::ignore = OSM::Element(&relation).outerPath(dataSet);
    }

    QBuffer file;
    file.open(QIODevice::WriteOnly);
    OSM::DataSet copy;
    const auto reader = OSM::IO::readerForFileName(u".o5m", &copy);
    const bool isWritten = OSM::IO::writerForFileName(u".o5m")->write(dataSet, &file);
    reader->read(file.data());
    /* Compares only the numbers of elements, not their contents. */
    if (!isWritten || reader->hasError() || copy.nodes.size() != dataSet.nodes.size()
        || copy.ways.size() != dataSet.ways.size() || copy.relations.size() != dataSet.relations.size()) {
        qFatal("The data set did not survive being written.");
    }
}
