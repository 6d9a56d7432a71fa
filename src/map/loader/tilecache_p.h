#pragma once

#include "networkaccess.h"
#include "pendingreply_p.h"
#include "tile.h"

#include <QFile>
#include <QObject>

#include <deque>
#include <memory>

class QTemporaryFile;

namespace NimborIndoorMap {

/**
 * The tiles on disk, and a queue that downloads the missing ones, one at a time.
 *
 * A download is streamed into a ".part" file of a name unique among processes, which takes the tile's name only
 * when it is complete, in one atomic step; so a tile file is always whole, even with several apps sharing the cache.
 * A body beyond 64 MiB ends the download with an error. A tile's modification time is the time at which it expires.
 * Exported for the tests only.
 */
class NIMBORINDOORMAP_EXPORT TileCache : public QObject
{
    Q_OBJECT

public:
    explicit TileCache(NetworkAccessManagerFactory namFactory, QObject *parent = nullptr);
    ~TileCache() override;

    [[nodiscard]] static QString tileFilePath(const Tile &tile);
    /**
     * Removes the expired tiles, wherever the cache is, and the directories that this empties. It touches only what
     * is named like the cache's tiles and directories, so a cache set to a directory shared with other files is safe.
     */
    static void purgeExpired();

    /**
     * An expired tile is fetched again. A tile on disk that has not expired gives no signal. Any other gives exactly
     * one, and tileError() may come before this returns.
     */
    void requestTile(const Tile &tile);
    /** The tiles that wait, and the one being downloaded. */
    [[nodiscard]] int pendingCount() const;
    /** Forgets the tiles that wait. The running download goes on. */
    void clearQueue();
    /** Forgets the running download as well. */
    void cancel();

Q_SIGNALS:
    void tileLoaded(const NimborIndoorMap::Tile &tile);
    void tileError(const NimborIndoorMap::Tile &tile, const QString &errorMessage);

private:
    void startNextDownload();
    void sendRequest(const Tile &tile);
    void appendReceivedData();
    void finishDownload(const Tile &tile);
    [[nodiscard]] bool openPartFile(const QString &path);
    /** These return the text of the error, which is empty on success. */
    [[nodiscard]] QString replyError() const;
    [[nodiscard]] QString storeDownload(const Tile &tile);

    NetworkAccessManagerFactory m_namFactory;
    std::deque<Tile> m_pending;
    std::unique_ptr<QTemporaryFile> m_output; ///< Exists exactly while a download runs.
    QString m_writeError;                     ///< Also the reason that the download was cut off.
    qint64 m_receivedBytes = 0;
    PendingReply m_reply{this};
};

}
