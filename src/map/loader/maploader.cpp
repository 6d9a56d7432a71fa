/*
 * Runs one load at a time as a chain of steps: read a file or fetch tiles, apply the change sets,
 * hand the data over, finish. For tiles, downloadTiles() requests a batch and loadTiles() reads it
 * and asks for the next, until a batch comes up empty. What belongs to the running load sits in a
 * Load object; queued steps watch it and lapse once it is gone. A non-empty errorMessage is the
 * error state that stops the chain. A load ends in finish() or endReplacedLoad(), and both report
 * through emitDone().
 */
#include "maploader.h"

#include "tilecache_p.h"
#include "tileload_p.h"

#include <nimbor/map/logging_p.h>
#include <nimbor/osm/io/io.h>
#include <nimbor/osm/network_p.h>

#include <QElapsedTimer>
#include <QFileInfo>
#include <QNetworkAccessManager>

using namespace Qt::StringLiterals;

namespace NimborIndoorMap {

namespace {

QString openError(const QFile &file)
{
    return u"Cannot open %1: %2"_s.arg(QFileInfo(file).absoluteFilePath(), file.errorString());
}

QString fileReaderError(const QString &fileName)
{
    const QFileInfo file(fileName);
    if (file.fileName().endsWith(".pbf"_L1, Qt::CaseInsensitive)) {
        // "Hall.osm.pbf" loses four characters twice and gives "Hall"; "Hall.pbf" loses them once.
        const QString stem = file.fileName().chopped(4).chopped(file.fileName().endsWith(".osm.pbf"_L1) ? 4 : 0);
        // A single arg() call with all three values fills them in at one go, so a "%2" inside a
        // file name is not replaced in turn.
        return u"%1 is a PBF file, which cannot be read. Convert it first: osmconvert %2 --drop-version -o=%3.o5m"_s
            .arg(fileName, file.fileName(), stem);
    }
    return u"%1 is not in a format that can be read. Readable are: %2"_s.arg(
        fileName, OSM::IO::readableFileExtensions().join(", "_L1));
}

}

class MapLoaderPrivate
{
public:
    explicit MapLoaderPrivate(MapLoader *loader);

    /** All that belongs to one load, and goes with it when it ends or is replaced. */
    struct Load {
        OSM::DataSet dataSet;
        // Built on dataSet, and declared after it so that it is destroyed first.
        std::optional<TileLoad> tiles;
        std::deque<QUrl> changeSetUrls; ///< Taken from the loader's queue once the data is complete.
    };
    using Step = void (MapLoaderPrivate::*)();

    /** False if a receiver of the replaced load's done() destroyed the loader. */
    [[nodiscard]] bool startLoad();
    /** Null if the loader was destroyed meanwhile. */
    [[nodiscard]] TileLoad *startTileLoad();
    void loadFile(const QString &fileName);
    /** Runs @p step from the event loop, unless the load is over by then. */
    void later(Step step);

    void downloadTiles();
    void downloadFailed(const QString &message);
    void loadTiles();

    void applyChangeSets();
    void applyLocalChangeSet(const QUrl &url);
    void downloadChangeSet(const QUrl &url);
    void applyChangeSet(const QUrl &url, QIODevice *device);
    /** Sets the error if no format fits the name. */
    [[nodiscard]] std::unique_ptr<OSM::AbstractReader> changeSetReader(const QUrl &url);

    void handOver();
    void finish();
    void endReplacedLoad();
    void emitDone();

    // Stays declared before changeSetReply, which is initialised from it.
    MapLoader *const q;
    TileCache tileCache{defaultNetworkAccessManagerFactory};
    std::shared_ptr<Load> load; ///< The only owner; queued steps watch it.
    PendingReply changeSetReply{q};
    std::deque<QUrl> changeSetUrls;
    MapData data;
    QString errorMessage;
    QElapsedTimer timer;
};

MapLoaderPrivate::MapLoaderPrivate(MapLoader *loader)
    : q(loader)
{
    QObject::connect(&tileCache, &TileCache::tileLoaded, q, [this] {
        // Earlier tiles of a batch are ignored here; the batch is read once the last one has
        // arrived.
        if (tileCache.pendingCount() == 0) {
            later(&MapLoaderPrivate::loadTiles);
        }
    });
    QObject::connect(&tileCache, &TileCache::tileError, q,
                     [this](const Tile &, const QString &message) { downloadFailed(message); });
}

bool MapLoaderPrivate::startLoad()
{
    // If a receiver destroys the loader, this object goes with it. The pointer must therefore be
    // tested before load or any other member is touched.
    const QPointer loader(q);
    // A receiver may start yet another load, which this one replaces in turn.
    while (loader && load) {
        endReplacedLoad();
    }
    if (!loader) {
        return false;
    }
    load = std::make_shared<Load>();
    // A new handle instead of a change to the old one: copies that others hold keep their content,
    // and a handle emptied through takeData() becomes usable again.
    data = MapData();
    errorMessage.clear();
    timer.start();
    return true;
}

TileLoad *MapLoaderPrivate::startTileLoad()
{
    // The pointer leads into the current Load and is valid no longer than that.
    return startLoad() ? &load->tiles.emplace(load->dataSet) : nullptr;
}

void MapLoaderPrivate::loadFile(const QString &fileName)
{
    if (!startLoad()) {
        return;
    }
    // A colon marks a URL or a drive letter, and fromUserInput() understands both. A URL that is
    // not local gives an empty path, which then fails to open.
    QFile file(fileName.contains(u':') ? QUrl::fromUserInput(fileName).toLocalFile() : fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        errorMessage = openError(file);
        qCritical().noquote() << errorMessage;
        finish();
        return;
    }
    const auto reader = OSM::IO::readerForFileName(fileName, &load->dataSet);
    if (!reader) {
        errorMessage = fileReaderError(fileName);
        qCWarning(Log).noquote() << errorMessage;
        finish();
        return;
    }
    reader->setFileName(file.fileName());

    // Reading from mapped memory spares a copy of the file. Where it cannot be mapped, the reader
    // takes it through the device. The mapping ends with the file object on return.
    if (const uchar *content = file.map(0, file.size())) {
        reader->read(content, std::size_t(file.size()));
    } else {
        reader->read(&file);
    }
    qCDebug(Log) << "o5m loading took" << timer.elapsed() << "ms";
    // Set before the next step is queued, since finish() reports whatever error stands here. After
    // a read error data stays empty, because handOver() is skipped.
    errorMessage = reader->errorString();
    later(reader->hasError() ? &MapLoaderPrivate::finish : &MapLoaderPrivate::applyChangeSets);
}

void MapLoaderPrivate::later(Step step)
{
    // The load is watched from the moment of queuing, so a step left over from a replaced load
    // does not run on its successor.
    const auto run = [this, step, watched = std::weak_ptr(load)] {
        if (!watched.expired()) {
            (this->*step)();
        }
    };
    // With q as the context, Qt discards the call if the loader is destroyed first, so the
    // captured this is not used after its end.
    QMetaObject::invokeMethod(q, run, Qt::QueuedConnection);
}

void MapLoaderPrivate::downloadTiles()
{
    if (const QString error = load->tiles->errorMessage(); !error.isEmpty()) {
        downloadFailed(error);
        return;
    }
    for (const Tile &tile : load->tiles->batch()) {
        tileCache.requestTile(tile);
        // A tile error can be signalled from within the request. downloadFailed() has then already
        // queued the end of the load, so nothing more may be requested.
        if (q->hasError()) {
            return;
        }
    }
    if (tileCache.pendingCount() > 0) {
        Q_EMIT q->isLoadingChanged();
    } else {
        // With nothing pending there is no download to wait for, so the reading step is queued
        // from here.
        later(&MapLoaderPrivate::loadTiles);
    }
}

void MapLoaderPrivate::downloadFailed(const QString &message)
{
    // The message is set at once, which stops the request loop in downloadTiles(), while the end
    // of the load is queued. If several tiles fail, the first finish() frees the load and the
    // others lapse, which leaves one done().
    errorMessage = message;
    tileCache.clearQueue();
    later(&MapLoaderPrivate::finish);
}

void MapLoaderPrivate::loadTiles()
{
    TileLoad &tiles = *load->tiles;
    tiles.readBatch();
    // An empty batch without an error means that the tiles are complete. An error takes the other
    // branch, where downloadTiles() reports it before requesting anything.
    if (tiles.batch().empty() && tiles.errorMessage().isEmpty()) {
        qCDebug(Log) << "o5m loading took" << timer.elapsed() << "ms";
        applyChangeSets();
    } else {
        downloadTiles();
    }
}

void MapLoaderPrivate::applyChangeSets()
{
    auto &urls = load->changeSetUrls;
    // This function runs again after each download, so change sets added in the meantime join the
    // end of the queue and are still applied to this load.
    urls.insert(urls.end(), changeSetUrls.begin(), changeSetUrls.end());
    changeSetUrls.clear();

    for (; !urls.empty() && !q->hasError(); urls.pop_front()) {
        if (urls.front().isLocalFile()) {
            applyLocalChangeSet(urls.front());
        } else if (urls.front().scheme() == "https"_L1) {
            if (changeSetReader(urls.front())) { // Refused before the download, if no reader would take it.
                downloadChangeSet(urls.front());
                // The URL stays at the front during the download, which keeps isLoading() true.
                // The handler of the finished reply removes it and resumes the loop.
                return;
            }
        } else {
            errorMessage = u"Change set %1 refused: only local files and https are loaded%2"_s.arg(
                urls.front().toDisplayString(),
                urls.front().scheme() == "http"_L1 ? ", since http can be altered on its way"_L1 : ""_L1);
            qCWarning(Log).noquote() << errorMessage;
        }
    }
    // Also reached after an error, so the data is handed over with the change sets applied up to
    // then.
    handOver();
}

void MapLoaderPrivate::applyLocalChangeSet(const QUrl &url)
{
    QFile file(url.toLocalFile());
    if (file.open(QIODevice::ReadOnly)) {
        applyChangeSet(url, &file);
    } else {
        errorMessage = openError(file);
        qCWarning(Log).noquote() << errorMessage;
    }
}

void MapLoaderPrivate::downloadChangeSet(const QUrl &url)
{
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, userAgent());
    changeSetReply.reset(OSM::getBounded(*defaultNetworkAccessManagerFactory(), request));
    // The URL is captured by value, because the parameter refers to the queue entry that the
    // handler removes.
    QObject::connect(changeSetReply.get(), &QNetworkReply::finished, q, [this, url] {
        if (changeSetReply->error() == QNetworkReply::NoError) {
            applyChangeSet(url, changeSetReply.get());
        } else {
            errorMessage = OSM::replyErrorString(*changeSetReply.get());
        }
        // Released after its content has been read, but before applyChangeSets(), which may put
        // the next download in its place.
        changeSetReply.reset();
        load->changeSetUrls.pop_front();
        applyChangeSets();
    });
}

void MapLoaderPrivate::applyChangeSet(const QUrl &url, QIODevice *device)
{
    if (const auto reader = changeSetReader(url)) {
        reader->read(device);
        errorMessage = reader->errorString();
    }
}

std::unique_ptr<OSM::AbstractReader> MapLoaderPrivate::changeSetReader(const QUrl &url)
{
    // toDisplayString() leaves out a password, so none from the URL ends up in an error message.
    const QString name = url.isLocalFile() ? url.toLocalFile() : url.toDisplayString();
    auto reader = OSM::IO::readerForFileName(url.fileName(), &load->dataSet);
    if (reader) {
        reader->setFileName(name);
    } else {
        errorMessage = fileReaderError(name);
        qCWarning(Log).noquote() << errorMessage;
    }
    return reader;
}

void MapLoaderPrivate::handOver()
{
    data = MapData();
    // This computes both boxes anew, so those known from the tile search must be set after it. A
    // load from a file has no tiles and keeps the computed ones.
    data.setDataSet(std::move(load->dataSet));
    if (load->tiles && load->tiles->resultBoundingBox().isValid()) {
        data.setBoundingBox(load->tiles->resultBoundingBox());
    }
    if (load->tiles && load->tiles->siteBoundingBox().isValid()) {
        data.setSiteBoundingBox(load->tiles->siteBoundingBox());
    }
    finish();
}

void MapLoaderPrivate::finish()
{
    // The state is cleared before the signals, so a receiver of done() can start the next load, or
    // queue change sets for it, without this one counting as replaced.
    load.reset();
    changeSetUrls.clear();
    emitDone();
}

/** The change sets queued since are kept for the load that replaces this one. */
void MapLoaderPrivate::endReplacedLoad()
{
    // Downloads are given up before the load is freed, since the handler of a finished one uses
    // it.
    tileCache.cancel();
    changeSetReply.reset();
    load.reset();
    data = MapData();
    // An error may already stand here if a download failed and its queued finish() has not run
    // yet; that message is kept.
    if (errorMessage.isEmpty()) {
        errorMessage = u"Replaced by a newer load"_s;
    }
    emitDone();
}

// The loader may be gone when this returns, so callers must not touch a member afterwards without
// checking.
void MapLoaderPrivate::emitDone()
{
    const QPointer loader(q); // A receiver may delete it.
    Q_EMIT loader->isLoadingChanged();
    if (loader) {
        Q_EMIT loader->done();
    }
}

MapLoader::MapLoader(QObject *parent)
    : QObject(parent)
    , d(std::make_unique<MapLoaderPrivate>(this))
{
    TileCache::purgeExpired();
}

// Defined here because the unique_ptr needs the complete MapLoaderPrivate to delete it.
MapLoader::~MapLoader() = default;

void MapLoader::loadFromFile(const QString &fileName)
{
    d->loadFile(fileName);
}

void MapLoader::loadForCoordinate(double lat, double lon)
{
    loadForCoordinate(lat, lon, {});
}

void MapLoader::loadForCoordinate(double lat, double lon, const QDateTime &ttl)
{
    // Null means that this loader no longer exists, so nothing may follow outside the branch.
    if (TileLoad *tiles = d->startTileLoad()) {
        tiles->startAtCoordinate(lat, lon, ttl);
        d->downloadTiles();
    }
}

void MapLoader::loadForBoundingBox(double minLat, double minLon, double maxLat, double maxLon)
{
    loadForBoundingBox({{minLat, minLon}, {maxLat, maxLon}});
}

void MapLoader::loadForBoundingBox(OSM::BoundingBox box)
{
    if (TileLoad *tiles = d->startTileLoad()) {
        tiles->startWithBox(box);
        d->downloadTiles();
    }
}

void MapLoader::loadForTile(const Tile &tile)
{
    if (TileLoad *tiles = d->startTileLoad()) {
        tiles->startWithTile(tile);
        d->downloadTiles();
    }
}

void MapLoader::addChangeSet(const QUrl &url)
{
    d->changeSetUrls.push_back(url);
}

MapData &&MapLoader::takeData()
{
    // This is just a cast. The data leaves when the caller moves from the result, and the handle
    // left behind is then empty until the next load.
    return std::move(d->data);
}

bool MapLoader::isLoading() const
{
    // A change set counts from the moment it is queued, even before a load starts, whereas reading
    // a file does not count by itself.
    return d->tileCache.pendingCount() > 0 || !d->changeSetUrls.empty() || (d->load && !d->load->changeSetUrls.empty());
}

bool MapLoader::hasError() const
{
    return !d->errorMessage.isEmpty();
}

QString MapLoader::errorMessage() const
{
    return d->errorMessage;
}

}
