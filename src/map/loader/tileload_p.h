#pragma once

#include "siteextentsearch_p.h"
#include "tile.h"
#include "vindlegeometryassembler_p.h"

#include <nimbor/osm/io/o5mparser.h>

#include <QRect>

#include <optional>

namespace NimborIndoorMap {

/**
 * Reads the tiles of one load from the cache, a batch at a time, and knows which batch comes next. The owner sees to
 * it that a batch is on disk before it is read.
 */
class TileLoad
{
public:
    /** @p dataSet receives the elements, and must outlive this. */
    explicit TileLoad(OSM::DataSet &dataSet);

    /** Call one of these first. A request that cannot be met sets the error. */
    void startAtCoordinate(double lat, double lon, const QDateTime &ttl);
    void startWithBox(OSM::BoundingBox box);
    void startWithTile(const Tile &tile);

    /** Empty once the data set is complete. */
    [[nodiscard]] const std::vector<Tile> &batch() const { return m_batch; }
    void readBatch();

    /** The area that was asked for, or that the site needs. Invalid for a tile. */
    [[nodiscard]] OSM::BoundingBox resultBoundingBox() const { return m_resultBoundingBox; }
    /** The site that a load at a coordinate found; invalid for the other loads. */
    [[nodiscard]] OSM::BoundingBox siteBoundingBox() const
    {
        return m_siteExtentSearch ? m_siteExtentSearch->siteExtent() : OSM::BoundingBox();
    }
    /** Empty unless the load has failed. */
    [[nodiscard]] QString errorMessage() const { return m_errorMessage; }

private:
    void readTile(const Tile &tile);
    void growToSite();
    /** Makes a batch of the tiles in @p rect that were in no batch before. */
    void extendTo(QRect rect);

    OSM::DataSet &m_dataSet;
    OSM::DataSetMergeBuffer m_mergeBuffer;
    OSM::O5mParser m_parser;
    VindleGeometryAssembler m_assembler;
    std::optional<SiteExtentSearch> m_siteExtentSearch;
    QRect m_tileRect; ///< The columns and rows asked for so far, whether their files could be opened or not.
    std::vector<Tile> m_batch;
    QDateTime m_ttl;
    OSM::BoundingBox m_resultBoundingBox;
    QString m_errorMessage;
};

}
