#pragma once

#include <nimbor/osm/element.h>

#include <QStringList>

namespace TestSupport {

/** From OSM XML elements without the "osm" element around them. Ends the program if they do not parse. */
[[nodiscard]] OSM::DataSet dataSetFromXml(const QByteArray &elements);
/** Ends the program if the file does not parse. */
[[nodiscard]] OSM::DataSet dataSetFromFile(const QString &path);

/** All of an element's content in one line, such as "w7 1,2,3 [level=0 name=Hall]", with tags sorted by name. */
[[nodiscard]] QString describe(OSM::Element element);
[[nodiscard]] QStringList describe(const OSM::DataSet &dataSet);

}
