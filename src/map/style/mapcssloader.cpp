/*
 * Loads a stylesheet by parsing it repeatedly. The parser reads only files; when it reports a
 * missing https sheet, download() fetches that one and finishDownload() stores it and calls
 * start() again, until the parse succeeds or fails for another reason. Both sides meet in
 * toLocalFile(), which maps a URL to the same cache file for writing and for reading. resolve()
 * turns names into URLs, for the sheet itself as well as for its imports.
 */
#include "mapcssloader.h"

#include <nimbor/map/loader/networkaccess.h>
#include <nimbor/map/logging_p.h>
#include <nimbor/osm/network_p.h>

#include <QCryptographicHash>
#include <QDirIterator>
#include <QGuiApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPalette>
#include <QSaveFile>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace NimborIndoorMap {

namespace {

// The trailing slash is needed, since toLocalFile() appends the file name directly.
QString cacheDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + "/org.zarvo.osm/mapcss/"_L1;
}

QString defaultStyleName()
{
    // The cast fails without a GUI application, and then the palette is not asked and the light
    // style is used. The value runs from 0 to 255: a white base has 255 and is light, a base of
    // #202020 has 32 and is dark.
    const bool isDark = qobject_cast<QGuiApplication *>(QCoreApplication::instance())
                        && QGuiApplication::palette().color(QPalette::Base).value() <= 127;
    return isDark ? u"ombrel-dark"_s : u"ombrel-light"_s;
}

// Resource paths begin with a colon and need the qrc scheme: ":/a/b.mapcss" becomes
// "qrc:/a/b.mapcss". toLocalFile() does the reverse.
QUrl urlOfPath(const QString &path)
{
    const QString absolutePath = QFileInfo(path).absoluteFilePath();
    if (!absolutePath.startsWith(u':')) {
        return QUrl::fromLocalFile(absolutePath);
    }
    QUrl url;
    url.setScheme(u"qrc"_s);
    url.setPath(absolutePath.mid(1));
    return url;
}

/** Looks in the application's data directories, then in the resources. Empty if there is no such sheet. */
QString findInstalledSheet(const QString &name, bool builtInOnly)
{
    const QString fileName = name.endsWith(".mapcss"_L1) ? name : name + ".mapcss"_L1;
    QStringList roots{u":"_s};
    if (!builtInOnly) {
        // The data directories come before the resources, so an installed sheet replaces a
        // built-in one of the same name.
        roots = QStandardPaths::standardLocations(QStandardPaths::AppLocalDataLocation) << roots;
    }
    for (const QString &root : roots) {
        if (QString path = root + "/org.zarvo.nimborindoormap/assets/css/"_L1 + fileName; QFile::exists(path)) {
            return path;
        }
    }
    return {};
}

}

MapCSSLoader::MapCSSLoader(const QUrl &url, std::function<QNetworkAccessManager *()> networkAccess, QObject *parent)
    : QObject(parent)
    , m_url(url)
    , m_networkAccess(std::move(networkAccess))
{
}

MapCSSLoader::~MapCSSLoader() = default;

// Runs once more after each download, since a sheet that has just arrived may import others that
// are missing. Each run parses from the beginning with a new parser.
void MapCSSLoader::start()
{
    if (m_url.isEmpty()) {
        fail(MapCSSParserError::FileNotFoundError, m_refusal.isEmpty() ? u"No stylesheet given"_s : m_refusal);
        return;
    }
    MapCSSParser parser;
    m_style = parser.parse(m_url);
    m_error = parser.error();
    m_errorMessage = parser.errorMessage();

    // The parser's URL is that of the missing sheet, which can be an import at any depth and not
    // just the URL the loader was given.
    const QUrl missing = m_error == MapCSSParserError::FileNotFoundError ? parser.url() : QUrl();
    // A sheet that is still missing after its download is not requested again; without this test
    // the loader could go round forever.
    if (missing.isValid() && missing.scheme() == "https"_L1 && !m_downloadedUrls.contains(missing)) {
        download(missing);
        return;
    }
    if (m_error == MapCSSParserError::SyntaxError) {
        forgetDownloads();
    }
    Q_EMIT finished();
}

/** Which of the downloaded sheets failed is not known, and a good one costs only a new download. */
void MapCSSLoader::forgetDownloads()
{
    for (const QUrl &url : std::as_const(m_downloadedUrls)) {
        if (QFile::remove(toLocalFile(url))) {
            qCDebug(Log) << "not keeping" << url << "in the cache, since it does not parse";
        }
    }
}

void MapCSSLoader::download(const QUrl &url)
{
    qCDebug(Log) << "retrieving" << url;
    m_downloadedUrls.insert(url);

    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, true);
    request.setAttribute(QNetworkRequest::HttpPipeliningAllowedAttribute, true);
    request.setHeader(QNetworkRequest::UserAgentHeader, userAgent());

    // The reply becomes a child of the loader, so destroying the loader ends the transfer, and
    // with the loader as context the lambda is not called afterwards.
    QNetworkReply *reply = OSM::getBounded(*m_networkAccess(), request);
    reply->setParent(this);
    connect(reply, &QNetworkReply::finished, this, [this, url, reply] { finishDownload(url, reply); });
}

void MapCSSLoader::finishDownload(const QUrl &url, QNetworkReply *reply)
{
    // The reply is still emitting its signal, so it must not be deleted directly.
    reply->deleteLater();
    if (reply->error() != QNetworkReply::NoError) {
        fail(MapCSSParserError::NetworkError, OSM::replyErrorString(*reply));
        return;
    }

    // A partial file under the final name would pass for the whole sheet until it expires.
    QDir().mkpath(cacheDirectory());
    QSaveFile file(toLocalFile(url));
    // The steps run in this order and stop at the first failure. QSaveFile writes to a temporary
    // file that replaces the final one only on commit(), so after an error the cache stays as it
    // was.
    if (!file.open(QIODevice::WriteOnly) || file.write(reply->readAll()) < 0 || !file.flush() || !file.commit()) {
        fail(MapCSSParserError::FileIOError, file.errorString());
        return;
    }
    start();
}

// Ends the loading for reasons that the parser did not report. The signal comes last so that slots
// already see the error and its message.
void MapCSSLoader::fail(MapCSSParserError error, const QString &message)
{
    m_error = error;
    m_errorMessage = message;
    Q_EMIT finished();
}

// Only a reference is returned; the style moves when the caller constructs or assigns from it, so
// it can be taken just once.
MapCSSStyle &&MapCSSLoader::takeStyle()
{
    return std::move(m_style);
}

bool MapCSSLoader::hasError() const
{
    return m_error != MapCSSParserError::NoError;
}

QString MapCSSLoader::errorMessage() const
{
    return m_errorMessage;
}

QUrl MapCSSLoader::resolve(const QString &style, const QUrl &baseUrl, QString *refusal)
{
    if (style.isEmpty() || style == "default"_L1) {
        // The built-in name is neither empty nor "default", so this recurses once.
        return resolve(defaultStyleName(), baseUrl, refusal);
    }
    if (style.startsWith("http://"_L1)) {
        qCWarning(Log) << "not loading MapCSS from insecure HTTP source!" << style;
        if (refusal) {
            *refusal = u"Not loading the stylesheet %1: http can be altered on its way, use https"_s.arg(style);
        }
        return {};
    }
    if (style.startsWith("https://"_L1)) {
        return QUrl(style);
    }

    const bool isLocalUrl = style.startsWith("file:/"_L1) || style.startsWith("qrc:/"_L1);
    // File and qrc URLs are first turned into paths, so that one test covers them and plain
    // absolute paths.
    if (const QString path = isLocalUrl ? toLocalFile(QUrl(style)) : style; QDir::isAbsolutePath(path)) {
        return urlOfPath(path);
    }

    // For the base /s/a.mapcss the name b.mapcss gives /s/b.mapcss. With an https base the
    // existence test below looks at the cached copy.
    const QUrl besideBase = baseUrl.isEmpty() ? QUrl() : baseUrl.resolved(QUrl(style));
    if (QFileInfo::exists(toLocalFile(besideBase))) {
        return besideBase;
    }
    if (const QString path = findInstalledSheet(style, baseUrl.scheme() == "https"_L1); !path.isEmpty()) {
        qCDebug(Log) << "resolved stylesheet" << style << "to" << path;
        return urlOfPath(path);
    }
    if (baseUrl.isEmpty() && QFileInfo(style).isFile()) {
        return urlOfPath(style);
    }
    if (besideBase.isEmpty() && refusal) {
        *refusal = u"No stylesheet %1, neither in the working directory %2 nor among the installed ones"_s.arg(
            style, QDir::currentPath());
    }
    // This sheet was not found, yet its URL is returned: the parser then reports it as missing,
    // and for https that report is what makes the loader download it.
    return besideBase;
}

// An https URL becomes a name of 40 hex digits, the digest of the whole URL, so it holds no
// characters that are special in paths, and another query gives another file.
QString MapCSSLoader::toLocalFile(const QUrl &url)
{
    if (url.isLocalFile()) {
        return url.toLocalFile();
    }
    if (url.scheme() == "qrc"_L1) {
        return u':' + url.path(QUrl::FullyDecoded);
    }
    if (url.scheme() == "https"_L1) {
        const QByteArray digest = QCryptographicHash::hash(url.toString().toUtf8(), QCryptographicHash::Sha1);
        return cacheDirectory() + QLatin1StringView(digest.toHex());
    }
    return {};
}

// Works by the modification time, which is when the download was stored. This is the only place
// that looks at the age: start() uses a cached sheet however old it is, so expiry depends on this
// being called.
void MapCSSLoader::expire()
{
    const QDateTime limit = QDateTime::currentDateTimeUtc().addDays(-1);
    QDirIterator files(cacheDirectory(), QDir::Files | QDir::NoSymLinks);
    while (files.hasNext()) {
        if (const QFileInfo file = files.nextFileInfo(); file.lastModified() < limit) {
            qCDebug(Log) << "expiring" << file.filePath();
            QFile::remove(file.filePath());
        }
    }
}

}
