// Runs the dialog's test cases, which get elements from the context property "fixture" and see there what was opened.
// Its web server answers "/image" with a picture of 200 × 100, "/held" with nothing, "/stalled" with half of one,
// "/trickled-headers" and "/trickled-body" one byte at a time, and "/reset" with a reset. Its bound of downloads
// tightens when a request comes, to what the test case says.

#include <support/httpserver.h>
#include <support/mapfixtures.h>

#include <nimbor/map-quick/osmelement.h>
#include <nimbor/osm/network_p.h>

#include <QBuffer>
#include <QDesktopServices>
#include <QImage>
#include <QNetworkAccessManager>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest>

class Fixture : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString openedUrl MEMBER m_openedUrl)
    /** In milliseconds: the bound that a download takes once its request reaches the server; 0 for the default. */
    Q_PROPERTY(int boundOnRequest MEMBER m_boundOnRequest)
public:
    /** Node 1 of a map that only the result keeps alive. */
    Q_INVOKABLE NimborIndoorMap::OSMElement element(const QVariantMap &tags) const
    {
        QString xml = R"(<node id="1" lat="50.1" lon="8.6">)";
        for (const auto &[key, value] : tags.asKeyValueRange()) {
            xml += QString(R"(<tag k="%1" v="%2"/>)").arg(key, value.toString().toHtmlEscaped());
        }
        const auto map = TestSupport::mapFromXml(xml.toUtf8() + "</node>");
        return {map.dataSet().node(1), map};
    }
    Q_INVOKABLE QUrl serverUrl(const QString &path) const { return m_server->url(path); }
    Q_INVOKABLE int openConnections() const { return int(m_server->openConnections()); }
    Q_INVOKABLE int requestCount() const { return int(m_server->requests().size()); }
    /** Downloads of the engine's network access that have ended, as the dialog's images see them end. */
    Q_INVOKABLE int endedDownloads() const { return m_endedDownloads; }
    /** Puts the default bound back. */
    Q_INVOKABLE void resetBound() { OSM::setTransferTimeout(m_defaultTimeout); }

public Q_SLOTS:
    void open(const QUrl &url) { m_openedUrl = url.toDisplayString(); }
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        m_server = std::make_unique<TestSupport::HttpServer>([this](const TestSupport::HttpRequest &request) {
            // The connection has the usual bound, which a busy machine needs; only the answer spends the tight one.
            if (m_boundOnRequest > 0) {
                OSM::setTransferTimeout(std::chrono::milliseconds(m_boundOnRequest));
            }
            QImage picture(200, 100, QImage::Format_RGB32);
            picture.fill(Qt::darkCyan);
            TestSupport::HttpResponse response{.headers = {{"Content-Type", "image/png"}}};
            QBuffer buffer(&response.body);
            buffer.open(QIODevice::WriteOnly);
            picture.save(&buffer, "PNG");
            const QString path = request.url.path();
            response.held = path == u"/held";
            response.stallMidway = path == u"/stalled";
            if (response.stallMidway) {
                response.body = "x"; // Announced, and none of it sent: no data comes within the body.
            }
            response.trickle = path == u"/trickled-headers" ? TestSupport::HttpResponse::TrickledHeaders
                               : path == u"/trickled-body"  ? TestSupport::HttpResponse::TrickledBody
                                                            : TestSupport::HttpResponse::WholeAtOnce;
            response.resetConnection = path == u"/reset";
            return response;
        });
        connect(engine->networkAccessManager(), &QNetworkAccessManager::finished, this, [this] { ++m_endedDownloads; });
        engine->rootContext()->setContextProperty("fixture", this);
        QDesktopServices::setUrlHandler("https", this, "open");
    }
    void cleanupTestCase() { QDesktopServices::unsetUrlHandler("https"); }

private:
    QString m_openedUrl;
    int m_boundOnRequest = 0;
    int m_endedDownloads = 0;
    const std::chrono::milliseconds m_defaultTimeout = OSM::transferTimeout();
    std::unique_ptr<TestSupport::HttpServer> m_server;
};

QUICK_TEST_MAIN_WITH_SETUP(information, Fixture)

#include "informationdialogtest.moc"
