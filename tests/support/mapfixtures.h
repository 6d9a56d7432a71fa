#pragma once

#include "osmfixtures.h"
#include "testfiles.h"

#include <nimbor/map/loader/mapdata.h>

// Inline, so that only the tests which include this need to link Nimbor::IndoorMap.
namespace TestSupport {

[[nodiscard]] inline NimborIndoorMap::MapData mapFromDataSet(OSM::DataSet &&dataSet)
{
    NimborIndoorMap::MapData data;
    data.setDataSet(std::move(dataSet));
    return data;
}

/** From OSM XML elements without the "osm" element around them. */
[[nodiscard]] inline NimborIndoorMap::MapData mapFromXml(const QByteArray &elements)
{
    return mapFromDataSet(dataSetFromXml(elements));
}

/** A real site such as "berlin-hbf". Call SKIP_WITHOUT_TEST_DATA() first. */
[[nodiscard]] inline NimborIndoorMap::MapData mapFromSite(const QString &site)
{
    return mapFromDataSet(dataSetFromFile(sitePath(site)));
}

}
