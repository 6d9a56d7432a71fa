#pragma once

#include <nimbor/map/loader/pendingreply_p.h>

#include <QObject>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QUrl>

namespace NimborIndoorMap {

/**
 * An image of the information dialog, fetched through the QML engine's network access but under the bound of the
 * libraries' own downloads, and handed to an Image as a data URL. The engine's image loading sets no bound, and shows
 * nothing of the bytes that come, so a server that crawls would keep it open for ever. Sources that are not http or
 * https go to the image unchanged. Lives in QML; one download at a time, which a new source aborts.
 */
class ImageDownload : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY sourceChanged)
    /** Empty while the download runs, and after it failed. */
    Q_PROPERTY(QUrl image READ image NOTIFY imageChanged)

public:
    explicit ImageDownload(QObject *parent = nullptr);

    [[nodiscard]] QUrl source() const { return m_source; }
    void setSource(const QUrl &source);
    [[nodiscard]] QUrl image() const { return m_image; }

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void sourceChanged();
    void imageChanged();

private:
    void start();
    void finish();
    void setImage(const QUrl &image);

    QUrl m_source;
    QUrl m_image;
    PendingReply m_reply{this};
    bool m_isComplete = false; ///< Until then the engine's network access may not be known.
};

}
