#include "tilecache_p.h"

#include <nimbor/addresses_p.h>
#include <nimbor/map/logging_p.h>

#include <QDir>
#include <QNetworkAccessManager>
#include <QSet>
#include <QSslError>
#include <QStandardPaths>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace NimborIndoorMap {
namespace {

constexpr int DefaultLifeDays = 14;
constexpr int ShortestLifeDays = 1;
constexpr auto PartSuffix = ".part"_L1;
constexpr auto SslErrorsProperty = "_ssl_errors";

QString defaultBasePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + "/org.zarvo.osm/vectorosm/"_L1;
}

QString relativePath(const Tile &tile)
{
    return u"%1/%2/%3.o5m"_s.arg(tile.z).arg(tile.x).arg(tile.y);
}

QUrl tileUrl(const Tile &tile)
{
    QUrl url(qEnvironmentVariable("NIMBORINDOORMAP_TILESERVER",
                                  u"https://%1/earth/vectorosm/v1/"_s.arg(Nimbor::Addresses::tileHost)));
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

bool isExpired(const QFileInfo &file, const QDateTime &now)
{
    // A recent partial file belongs to a download that another loader is running.
    const int graceDays = file.fileName().endsWith(PartSuffix) ? ShortestLifeDays : 0;
    return file.lastModified().addDays(graceDays) < now;
}

/** The partial files that this process is writing. Two loaders that fetch the same tile must not share one. */
QSet<QString> partFilesInUse;

QString unusedPartPath(QString path)
{
    do {
        path += PartSuffix;
    } while (partFilesInUse.contains(path));
    return path;
}

void purgeDirectory(const QDir &directory, const QDateTime &now)
{
    const auto entries = directory.entryInfoList(QDir::Dirs | QDir::Files | QDir::NoSymLinks | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        if (entry.isDir()) {
            purgeDirectory(entry.filePath(), now);
            if (QDir(entry.filePath()).isEmpty()) {
                qCDebug(Log) << "removing empty tile directory" << entry.fileName();
                directory.rmdir(entry.fileName());
            }
        } else if (isExpired(entry, now)) {
            qCDebug(Log) << "removing expired tile" << entry.filePath();
            QFile::remove(entry.filePath());
        }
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
    constexpr auto variable = "NIMBORINDOORMAP_CACHE_PATH";
    return (qEnvironmentVariableIsSet(variable) ? qEnvironmentVariable(variable) : defaultBasePath())
           + relativePath(tile);
}

QString TileCache::findCachedTile(const Tile &tile)
{
    const QString path = tileFilePath(tile);
    return QFile::exists(path) ? path : QString();
}

void TileCache::purgeExpired()
{
    purgeDirectory(defaultBasePath(), QDateTime::currentDateTimeUtc());
}

void TileCache::requestTile(const Tile &tile)
{
    const QString path = findCachedTile(tile);
    if (path.isEmpty()) {
        m_pending.push_back(tile);
        startNextDownload();
    } else if (tile.ttl.isValid()) {
        extendExpiry(path, tile.ttl);
    }
}

int TileCache::pendingCount() const
{
    return int(m_pending.size()) + (m_output.isOpen() ? 1 : 0);
}

void TileCache::clearQueue()
{
    m_pending.clear();
}

void TileCache::cancel()
{
    clearQueue();
    m_reply.reset();
    if (m_output.isOpen()) {
        discardPartFile();
    }
}

void TileCache::discardPartFile()
{
    partFilesInUse.remove(m_output.fileName());
    m_output.remove();
}

void TileCache::startNextDownload()
{
    while (!m_output.isOpen() && !m_pending.empty()) {
        const Tile tile = m_pending.front();
        m_pending.pop_front();

        const QFileInfo target(tileFilePath(tile));
        QDir().mkpath(target.absolutePath());
        m_output.setFileName(unusedPartPath(target.absoluteFilePath()));
        // Unbuffered, so that a full disk shows in the result of write().
        if (m_output.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
            partFilesInUse.insert(m_output.fileName());
            sendRequest(tile);
        } else {
            qCWarning(Log) << m_output.fileName() << m_output.errorString();
            Q_EMIT tileError(tile, m_output.errorString());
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
    m_reply.reset(m_namFactory()->get(request));
    connect(m_reply.get(), &QNetworkReply::readyRead, this, &TileCache::appendReceivedData);
    connect(m_reply.get(), &QNetworkReply::finished, this, [this, tile] { finishDownload(tile); });
    connect(m_reply.get(), &QNetworkReply::sslErrors, this, [this](const QList<QSslError> &errors) {
        m_reply->setProperty(SslErrorsProperty, QVariant::fromValue(errors));
    });
}

void TileCache::appendReceivedData()
{
    const QByteArray data = m_reply->readAll();
    if (m_output.write(data) != data.size()) {
        m_writeError = m_output.errorString();
    }
}

void TileCache::finishDownload(const Tile &tile)
{
    m_output.close();
    QString error = replyError();
    m_reply.reset();
    if (error.isEmpty()) {
        error = storeDownload(tile);
    }
    discardPartFile();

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
    qCWarning(Log) << m_reply->errorString() << m_reply->url();
    if (m_reply->error() != QNetworkReply::SslHandshakeFailedError) {
        return m_reply->errorString();
    }

    QStringList reasons;
    const auto sslErrors = m_reply->property(SslErrorsProperty).value<QList<QSslError>>();
    for (const QSslError &sslError : sslErrors) {
        reasons.push_back(sslError.errorString());
    }
    qCWarning(Log) << reasons;
    return u"%1 (%2)"_s.arg(m_reply->errorString(), reasons.join(", "_L1));
}

QString TileCache::storeDownload(const Tile &tile)
{
    // Another loader may have fetched the same tile meanwhile, which is as good.
    const QString path = tileFilePath(tile);
    QFile partFile(m_output.fileName());
    if (m_writeError.isEmpty() && !QFileInfo(path).isFile() && !partFile.rename(path)) {
        m_writeError = partFile.errorString();
    }
    if (m_writeError.isEmpty()) {
        extendExpiry(path, expiryOfDownload(tile));
    } else {
        qCWarning(Log) << m_output.fileName() << m_writeError;
    }
    return m_writeError;
}

}
