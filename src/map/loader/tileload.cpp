/*
 * Turns a coordinate, a box or a tile into a batch of tiles and reads their cached files into one
 * data set. One of the start functions fills m_batch, and readBatch() consumes it. For a
 * coordinate, the data just read may queue a further batch, so readBatch() has to run again until
 * none is left; only then is the assembler finalized. A failure is reported through
 * m_errorMessage.
 */
#include "tileload_p.h"

#include "tilecache_p.h"

#include <nimbor/map/logging_p.h>

#include <cmath>

using namespace Qt::StringLiterals;

namespace NimborIndoorMap {
namespace {

constexpr uint8_t TileZoom = 17;
constexpr int64_t MaxTileCount = 10'000;
constexpr double MaxLatitude = 85.05112879806592; // Where the square of the tiling ends.

bool isOnMap(OSM::Coordinate coordinate)
{
    // Tile::fromCoordinate() clamps, so without the latitude limit a position at 89 degrees would
    // quietly load the northernmost row.
    return coordinate.isValid() && std::abs(coordinate.latF()) <= MaxLatitude;
}

QPoint position(const Tile &tile)
{
    return {int(tile.x), int(tile.y)};
}

Tile tileAt(QPoint position, const QDateTime &ttl = {})
{
    return {uint32_t(position.x()), uint32_t(position.y()), TileZoom, ttl};
}

QRect tilesCovering(OSM::BoundingBox box)
{
    // Rows count southwards, so the top left tile comes from the largest latitude. QRect includes
    // both corner tiles.
    return {position(Tile::fromCoordinate(box.max.latF(), box.min.lonF(), TileZoom)),
            position(Tile::fromCoordinate(box.min.latF(), box.max.lonF(), TileZoom))};
}

}

TileLoad::TileLoad(OSM::DataSet &dataSet)
    : m_dataSet(dataSet)
    , m_parser(&dataSet)
{
    // The parser fills this buffer, and readTile() hands it to the assembler after each tile.
    m_parser.setMergeBuffer(&m_mergeBuffer);
    m_assembler.setDataSet(&dataSet);
}

void TileLoad::startAtCoordinate(double lat, double lon, const QDateTime &ttl)
{
    const OSM::Coordinate coordinate(lat, lon);
    if (!isOnMap(coordinate)) {
        m_errorMessage = u"The coordinate %1, %2 is not on the map."_s.arg(lat).arg(lon);
        return;
    }
    m_ttl = ttl;
    m_siteExtentSearch.emplace().start(coordinate);
    extendTo({position(Tile::fromCoordinate(lat, lon, TileZoom)), QSize(1, 1)});
}

void TileLoad::startWithBox(OSM::BoundingBox box)
{
    // The last test rejects a box whose min lies beyond its max.
    if (!isOnMap(box.min) || !isOnMap(box.max) || !OSM::contains(box, box.min)) {
        m_errorMessage = u"The bounding box is not an area on the map."_s;
        return;
    }
    m_resultBoundingBox = box;
    extendTo(tilesCovering(box));
}

void TileLoad::startWithTile(const Tile &tile)
{
    if (!tile.isValid()) {
        m_errorMessage = u"The tile %1/%2/%3 is not on the map."_s.arg(tile.z).arg(tile.x).arg(tile.y);
    } else if (tile.z >= TileZoom) {
        m_batch = {tile};
    } else {
        // A tile at zoom 11 becomes 64 x 64 = 4096 tiles. One at zoom 10 would need 128 x 128 =
        // 16384, which extendTo() refuses.
        extendTo({position(tile.topLeftAtZ(TileZoom)), position(tile.bottomRightAtZ(TileZoom))});
    }
}

void TileLoad::readBatch()
{
    // Emptied before the loop, so that whatever m_batch holds afterwards was queued by
    // growToSite(). An error drops the rest of the batch.
    for (const Tile &tile : std::exchange(m_batch, {})) {
        readTile(tile);
        if (!m_errorMessage.isEmpty()) {
            return;
        }
    }
    if (m_siteExtentSearch) {
        growToSite();
    }
    if (m_batch.empty()) {
        m_assembler.finalize();
    }
}

void TileLoad::readTile(const Tile &tile)
{
    QFile file(TileCache::tileFilePath(tile));
    qCDebug(Log) << "loading tile" << file.fileName();
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning() << "Failed to open tile!" << file.fileName() << file.errorString();
        // Sets no error: the load goes on without this tile.
        return;
    }

    const qint64 size = file.size();
    // An empty file cannot be mapped, so it skips the parser and is treated as damaged below.
    if (size > 0) {
        const uchar *data = file.map(0, size);
        if (!data) {
            qCritical() << "Failed to mmap tile!" << file.fileName() << size << file.errorString();
            return;
        }
        m_parser.read(data, std::size_t(size));
    }
    if (size == 0 || m_parser.hasError()) {
        // Without the file, the next load fetches the tile anew.
        m_errorMessage = u"The tile %1 is damaged: %2"_s.arg(file.fileName(),
                                                             size == 0 ? u"empty file"_s : m_parser.errorString());
        file.remove();
        return;
    }
    m_assembler.merge(&m_mergeBuffer);
}

void TileLoad::growToSite()
{
    // Replaced in each round, so the last one stands. Once its tiles all lie within m_tileRect,
    // extendTo() queues nothing and the search ends.
    m_resultBoundingBox = m_siteExtentSearch->neededBoundingBox(m_dataSet);
    qCDebug(Log) << "needed bbox:" << m_resultBoundingBox << "got:"
                 << OSM::unite(tileAt(m_tileRect.topLeft()).boundingBox(),
                               tileAt(m_tileRect.bottomRight()).boundingBox())
                 << m_tileRect;

    // One column or row on each side at a time: what these bring may move the box.
    extendTo(m_tileRect.united(tilesCovering(m_resultBoundingBox)).intersected(m_tileRect.adjusted(-1, -1, 1, 1)));
}

void TileLoad::extendTo(QRect rect)
{
    // Counts the whole rectangle, not just the new tiles. The product is 64 bits wide because
    // 131072 x 131072, all of zoom 17, overflows an int.
    if (int64_t(rect.width()) * rect.height() > MaxTileCount) {
        m_errorMessage = u"The area is too large: it needs more than %1 tiles."_s.arg(MaxTileCount);
        return;
    }
    for (int x = rect.left(); x <= rect.right(); ++x) {
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            // Tiles of the previous rectangle were queued before: growing from 3 x 3 to 5 x 5 adds
            // 16.
            if (!m_tileRect.contains(x, y)) {
                m_batch.push_back(tileAt({x, y}, m_ttl));
            }
        }
    }
    m_tileRect = rect;
}

}
