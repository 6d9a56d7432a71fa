#pragma once

#include "mapdata.h"
#include "tile.h"

#include <nimbor/map/export.h>

#include <QObject>
#include <QUrl>

#include <memory>

namespace NimborIndoorMap {

class MapLoaderPrivate;

/**
 * Loads the map data of a site from a file or from vector tiles, and applies change sets to it.
 *
 * Each load ends with exactly one done(), whether it succeeded or not. That comes from the event loop, except for a
 * file that cannot be opened or has no known format, and for a load that is replaced: a load requested while another
 * runs ends the running one first, whose done() then reports the error "Replaced by a newer load". Every download
 * ends with an error once its server has sent nothing for a while (30 s unless the build sets otherwise). Tiles are
 * kept in a cache on disk, from which every new loader removes the expired ones. GUI thread only.
 */
class NIMBORINDOORMAP_EXPORT MapLoader : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)

public:
    explicit MapLoader(QObject *parent = nullptr);
    ~MapLoader() override;

    /** Loads an o5m or OSM XML file, given as a path or a URL. */
    Q_INVOKABLE void loadFromFile(const QString &fileName);
    /** Loads as many tiles as the building, station or airport at a position in degrees needs. */
    Q_INVOKABLE void loadForCoordinate(double lat, double lon);
    /** The same, keeping the tiles cached at least until @p ttl. */
    void loadForCoordinate(double lat, double lon, const QDateTime &ttl);
    /** Loads the tiles that cover a box, which may be at most 10,000. */
    Q_INVOKABLE void loadForBoundingBox(double minLat, double minLon, double maxLat, double maxLon);
    void loadForBoundingBox(OSM::BoundingBox box);
    void loadForTile(const Tile &tile);

    /** Queues an osmChange file, local or https, that is applied once the data of the next load is complete. */
    Q_INVOKABLE void addChangeSet(const QUrl &url);

    /** The result, to be moved out after done(). If only a change set failed, it holds the data up to there. */
    [[nodiscard]] MapData &&takeData();

    /** Whether tiles are being downloaded or change sets wait. */
    [[nodiscard]] bool isLoading() const;
    [[nodiscard]] bool hasError() const;
    [[nodiscard]] QString errorMessage() const;

Q_SIGNALS:
    void done();
    void isLoadingChanged();

private:
    std::unique_ptr<MapLoaderPrivate> d;
};

}
