/*
 * Turns a source URL into one that an Image can show. Before completion setSource only stores the
 * source; afterwards each change calls start(), which passes the URL through or begins a download
 * that finish() turns into a data URL.
 */
#include "imagedownload_p.h"

#include <nimbor/map-quick/logging_p.h>
#include <nimbor/osm/network_p.h>

#include <QNetworkAccessManager>

using namespace Qt::StringLiterals;

namespace NimborIndoorMap {

ImageDownload::ImageDownload(QObject *parent)
    : QObject(parent)
{
}

void ImageDownload::setSource(const QUrl &source)
{
    if (source == m_source) {
        return;
    }
    m_source = source;
    Q_EMIT sourceChanged();
    if (m_isComplete) {
        start();
    }
}

void ImageDownload::componentComplete()
{
    m_isComplete = true;
    start();
}

void ImageDownload::start()
{
    // Dropped first, even for a source that needs no download, so that an old reply cannot replace
    // the new image.
    m_reply.reset();
    const bool isWeb = m_source.scheme() == "https"_L1 || m_source.scheme() == "http"_L1;
    QQmlEngine *engine = qmlEngine(this);
    if (!isWeb || !engine) {
        setImage(m_source);
        return;
    }
    setImage({});
    m_reply.reset(OSM::getBounded(*engine->networkAccessManager(), QNetworkRequest(m_source)));
    connect(m_reply.get(), &QNetworkReply::finished, this, &ImageDownload::finish);
}

void ImageDownload::finish()
{
    if (m_reply->error() == QNetworkReply::NoError) {
        const QByteArray type = m_reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
        // The bytes "abc" of type image/png become "data:image/png;base64,YWJj".
        setImage(QUrl(QString::fromLatin1("data:" + type + ";base64," + m_reply->readAll().toBase64())));
    } else {
        // The image stays empty, as start() left it.
        qCWarning(QuickLog).noquote() << OSM::replyErrorString(*m_reply.get());
    }
    m_reply.reset();
}

void ImageDownload::setImage(const QUrl &image)
{
    if (image != m_image) {
        m_image = image;
        Q_EMIT imageChanged();
    }
}

}
