#include "tilecache_p.h"

#include <nimbor/addresses_p.h>
#include <nimbor/map/logging_p.h>

#include <nimbor/osm/network_p.h>

#include <QDir>
#include <QNetworkAccessManager>
#include <QRegularExpression>
#include <QSslError>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <algorithm>
#include <filesystem>

using namespace Qt::StringLiterals;

namespace NimborIndoorMap {
namespace {

constexpr int DefaultLifeDays = 14;
constexpr int ShortestLifeDays = 1;
constexpr auto PartSuffix = ".part"_L1;
constexpr auto SslErrorsProperty = "_ssl_errors";
// Real tiles at zoom 17 stay below a few megabytes; a body beyond this is not a tile.
constexpr qint64 MaxTileBytes = 64 * 1024 * 1024;

QString defaultBasePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + "/org.zarvo.osm/vectorosm/"_L1;
}

QString relativePath(const Tile &tile)
{
    return u"%1/%2/%3.o5m"_s.arg(tile.z).arg(tile.x).arg(tile.y);
}

constexpr auto TileServerVariable = "NIMBORINDOORMAP_TILESERVER";

/** Empty if there is a server to ask. */
QString missingTileServerError()
{
    if (!qEnvironmentVariableIsEmpty(TileServerVariable)
        || Nimbor::Addresses::tileHost != Nimbor::Addresses::placeholderTileHost) {
        return {};
    }
    return u"No tile server is set: the build's NIMBOR_TILE_HOST is the placeholder %1. Set %2 to the URL that "
           "Z/X/Y.o5m is appended to, or build with -DNIMBOR_TILE_HOST=HOST."_s.arg(
               Nimbor::Addresses::placeholderTileHost, QLatin1StringView(TileServerVariable));
}

QUrl tileUrl(const Tile &tile)
{
    QUrl url(qEnvironmentVariableIsEmpty(TileServerVariable)
                 ? u"https://%1/earth/vectorosm/v1/"_s.arg(Nimbor::Addresses::tileHost)
                 : qEnvironmentVariable(TileServerVariable));
    url.setPath(url.path() + relativePath(tile));
    return url;
}

QDateTime expiryOfDownload(const Tile &tile)
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    return tile.ttl.isValid() ? std::max(now.addDays(ShortestLifeDays), tile.ttl) : now.addDays(DefaultLifeDays);
}

void extendExpiry(const QString &path, const QDateTime &time)
{
    QFile file(path);
    if (file.open(QIODevice::Append | QIODevice::ExistingOnly) && file.fileTime(QFile::FileModificationTime) < time) {
        file.setFileTime(time, QFile::FileModificationTime);
    }
}

QString basePath()
{
    constexpr auto variable = "NIMBORINDOORMAP_CACHE_PATH";
    return qEnvironmentVariableIsSet(variable) ? qEnvironmentVariable(variable) : defaultBasePath();
}

bool isExpired(const QFileInfo &file, const QDateTime &now)
{
    // A recent partial file belongs to a download that another loader is running.
    const int graceDays = file.fileName().endsWith(PartSuffix) ? ShortestLifeDays : 0;
    return file.lastModified().addDays(graceDays) < now;
}

bool isNumber(QStringView text)
{
    return !text.isEmpty() && std::ranges::all_of(text, [](QChar c) { return c >= u'0' && c <= u'9'; });
}

/** A tile, or the partial file of a download of one. */
bool isTileFileName(const QString &name)
{
    static const QRegularExpression pattern(u"^[0-9]+\\.o5m(?:(?:\\.\\w+)?\\.part)?$"_s);
    return pattern.match(name).hasMatch();
}

/**
 * Removes the expired tiles below a zoom (@p depth 1) or column (@p depth 0) directory, then the directory if that
 * left it empty. Nothing else is touched, since the cache may have been set to a directory that holds other files.
 */
void purgeTileDirectory(const QFileInfo &directory, int depth, const QDateTime &now)
{
    const QString path = directory.filePath();
    // One changed within a day, before this purge, may be one that another loader has just made for a download.
    const bool mayBeInUse = directory.lastModified().addDays(ShortestLifeDays) >= now;
    const auto entries = QDir(path).entryInfoList(QDir::Dirs | QDir::Files | QDir::NoSymLinks | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        if (depth > 0 && entry.isDir() && isNumber(entry.fileName())) {
            purgeTileDirectory(entry, depth - 1, now);
        } else if (depth == 0 && entry.isFile() && isTileFileName(entry.fileName()) && isExpired(entry, now)) {
            qCDebug(Log) << "removing expired tile" << entry.filePath();
            QFile::remove(entry.filePath());
        }
    }
    // Removing it fails, as it should, if a file has come into it meanwhile.
    if (!mayBeInUse && QDir(path).isEmpty() && QDir().rmdir(path)) {
        qCDebug(Log) << "removing empty tile directory" << directory.fileName();
    }
}

}

TileCache::TileCache(NetworkAccessManagerFactory namFactory, QObject *parent)
    : QObject(parent)
    , m_namFactory(std::move(namFactory))
{
}

TileCache::~TileCache()
{
    cancel();
}

QString TileCache::tileFilePath(const Tile &tile)
{
    return basePath() + relativePath(tile);
}

void TileCache::purgeExpired()
{
    // The base need not end with a separator: "/tmp/tiles" keeps zoom 17 in "/tmp/tiles17".
    const QFileInfo firstZoom(basePath() + u'0');
    const QString zoomPrefix = firstZoom.fileName().chopped(1);
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const auto entries = firstZoom.dir().entryInfoList(QDir::Dirs | QDir::NoSymLinks | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        if (entry.fileName().startsWith(zoomPrefix)
            && isNumber(QStringView(entry.fileName()).sliced(zoomPrefix.size()))) {
            purgeTileDirectory(entry, 1, now);
        }
    }
}

void TileCache::requestTile(const Tile &tile)
{
    const QFileInfo file(tileFilePath(tile));
    // Whatever else stands in a tile's place, such as a directory, is left there, and the loader skips it.
    if (!file.exists() || (file.isFile() && isExpired(file, QDateTime::currentDateTimeUtc()))) {
        m_pending.push_back(tile);
        startNextDownload();
    } else if (tile.ttl.isValid()) {
        extendExpiry(file.filePath(), tile.ttl);
    }
}

int TileCache::pendingCount() const
{
    return int(m_pending.size()) + (m_output ? 1 : 0);
}

void TileCache::clearQueue()
{
    m_pending.clear();
}

void TileCache::cancel()
{
    clearQueue();
    m_reply.reset();
    m_output.reset();
}

bool TileCache::openPartFile(const QString &path)
{
    // Another app's purge may remove the directory between creating it and creating the file in it.
    for (int attempt = 0; attempt < 2; ++attempt) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        // Unique among all processes, so that two apps that fetch the same tile never write into one file. A new one
        // for each attempt: one whose open has failed never opens.
        m_output = std::make_unique<QTemporaryFile>(path + ".XXXXXX"_L1 + PartSuffix);
        // Unbuffered, so that a full disk shows in the result of write(). The file's own open() would buffer.
        if (static_cast<QIODevice &>(*m_output).open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
            // Readable by all, as the tiles were before; the unique name alone would make them private.
            m_output->setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
            return true;
        }
    }
    return false;
}

void TileCache::startNextDownload()
{
    while (!m_output && !m_pending.empty()) {
        const Tile tile = m_pending.front();
        m_pending.pop_front();

        if (const QString error = missingTileServerError(); !error.isEmpty()) {
            qCWarning(Log).noquote() << error;
            Q_EMIT tileError(tile, error);
        } else if (openPartFile(QFileInfo(tileFilePath(tile)).absoluteFilePath())) {
            sendRequest(tile);
        } else {
            const QString error = m_output->errorString();
            qCWarning(Log) << m_output->fileTemplate() << error;
            m_output.reset();
            Q_EMIT tileError(tile, error);
        }
    }
}

void TileCache::sendRequest(const Tile &tile)
{
    QNetworkRequest request(tileUrl(tile));
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, true);
    request.setAttribute(QNetworkRequest::HttpPipeliningAllowedAttribute, true);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setHeader(QNetworkRequest::UserAgentHeader, userAgent());

    m_writeError.clear();
    m_receivedBytes = 0;
    m_reply.reset(OSM::getBounded(*m_namFactory(), request));
    connect(m_reply.get(), &QNetworkReply::readyRead, this, &TileCache::appendReceivedData);
    connect(m_reply.get(), &QNetworkReply::finished, this, [this, tile] { finishDownload(tile); });
    connect(m_reply.get(), &QNetworkReply::sslErrors, this, [this](const QList<QSslError> &errors) {
        m_reply->setProperty(SslErrorsProperty, QVariant::fromValue(errors));
    });
}

void TileCache::appendReceivedData()
{
    const QByteArray data = m_reply->readAll();
    m_receivedBytes += data.size();
    if (m_receivedBytes > MaxTileBytes) {
        m_writeError = u"The tile at %1 is larger than %2 MiB"_s.arg(m_reply->url().toDisplayString())
                           .arg(MaxTileBytes / (1024 * 1024));
        m_reply->abort(); // Ends in finishDownload().
    } else if (m_output->write(data) != data.size()) {
        m_writeError = m_output->errorString();
    }
}

void TileCache::finishDownload(const Tile &tile)
{
    m_output->close();
    QString error = m_writeError.isEmpty() ? replyError() : m_writeError;
    m_reply.reset();
    if (error.isEmpty()) {
        error = storeDownload(tile);
    } else {
        qCWarning(Log) << error;
    }
    m_output.reset(); // Removes the partial file, unless it became the tile.

    if (error.isEmpty()) {
        Q_EMIT tileLoaded(tile);
    } else {
        Q_EMIT tileError(tile, error);
    }
    startNextDownload();
}

QString TileCache::replyError() const
{
    if (m_reply->error() == QNetworkReply::NoError) {
        return {};
    }
    const QString text = OSM::replyErrorString(*m_reply.get());
    qCWarning(Log) << text << m_reply->url();
    if (m_reply->error() != QNetworkReply::SslHandshakeFailedError) {
        return text;
    }

    QStringList reasons;
    const auto sslErrors = m_reply->property(SslErrorsProperty).value<QList<QSslError>>();
    for (const QSslError &sslError : sslErrors) {
        reasons.push_back(sslError.errorString());
    }
    qCWarning(Log) << reasons;
    return u"%1 (%2)"_s.arg(text, reasons.join(", "_L1));
}

QString TileCache::storeDownload(const Tile &tile)
{
    // Replacing is atomic: whoever has the tile open, or maps it, keeps a whole one, and so does whoever opens it next.
    // Another app that fetched the same tile meanwhile wrote one as good.
    const QString path = tileFilePath(tile);
    // Before it has the tile's name: until then its time is that of its last write, which to a purge by another app
    // would make it an expired tile.
    extendExpiry(m_output->fileName(), expiryOfDownload(tile));
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(m_output->fileName()).toStdString(),
                            QFile::encodeName(path).toStdString(), error);
    if (error) {
        const QString message = QString::fromLocal8Bit(error.message());
        qCWarning(Log) << m_output->fileName() << message;
        return message;
    }
    m_output->setAutoRemove(false);
    return {};
}

}
