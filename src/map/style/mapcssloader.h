#pragma once

#include "mapcssparser.h"

#include <QObject>
#include <QSet>
#include <QUrl>

#include <functional>

class QNetworkAccessManager;
class QNetworkReply;

namespace NimborIndoorMap {

/**
 * Loads one stylesheet, downloading it and its imports when they are https URLs that the cache lacks.
 *
 * It parses, fetches the one file that the parser missed, and parses again until nothing is missing. A loader is
 * started once; destroying it abandons its download. A downloaded sheet that does not parse is not kept in the cache:
 * a portal's login page in its place would otherwise disable the style for a day.
 */
class NIMBORINDOORMAP_EXPORT MapCSSLoader : public QObject
{
    Q_OBJECT
public:
    /** @p networkAccess is called only when something has to be downloaded. */
    MapCSSLoader(const QUrl &url, std::function<QNetworkAccessManager *()> networkAccess, QObject *parent = nullptr);
    ~MapCSSLoader() override;

    /** The reason that resolve() gave no URL, to be the error of a loader of the empty URL. */
    void setRefusal(const QString &refusal) { m_refusal = refusal; }
    /** Ends with finished(), which is emitted before this returns if no download is needed. */
    void start();

    /** The style, to be moved out after finished(). It is not compiled yet. */
    [[nodiscard]] MapCSSStyle &&takeStyle();
    /** Also true until loading has finished. */
    [[nodiscard]] bool hasError() const;
    [[nodiscard]] QString errorMessage() const;

    /**
     * The URL of the stylesheet named @p style; empty if the name is refused, or unknown and without a base, in which
     * case @p refusal, when given, receives a text that says why.
     *
     * The name is "default" or empty for the built-in style that suits the palette, a path, or a file, qrc or https
     * URL. A relative name is searched beside @p baseUrl, in the application's data directories and among the
     * built-in sheets, in this order, and without a base in the working directory last. Beside an https base only
     * https and built-in sheets are searched: what a server sends never reaches a local file.
     */
    [[nodiscard]] static QUrl resolve(const QString &style, const QUrl &baseUrl = {}, QString *refusal = nullptr);
    /** The file that holds the sheet at @p url, for https its place in the cache. Empty for other remote schemes. */
    [[nodiscard]] static QString toLocalFile(const QUrl &url);
    /** Removes the sheets that were downloaded more than a day ago. */
    static void expire();

Q_SIGNALS:
    /** Emitted once, with or without an error. */
    void finished();

private:
    void download(const QUrl &url);
    void finishDownload(const QUrl &url, QNetworkReply *reply);
    void fail(MapCSSParserError error, const QString &message);
    void forgetDownloads();

    QUrl m_url;
    std::function<QNetworkAccessManager *()> m_networkAccess;
    MapCSSStyle m_style;
    MapCSSParserError m_error = MapCSSParserError::SyntaxError;
    QString m_errorMessage;
    QSet<QUrl> m_downloadedUrls;
    QString m_refusal;
};

}
