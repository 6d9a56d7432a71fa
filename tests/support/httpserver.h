#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

#include <chrono>
#include <functional>
#include <memory>

namespace TestSupport {

struct HttpRequest {
    QUrl url;                             ///< Path and query.
    QMap<QByteArray, QByteArray> headers; ///< Names in lower case.
};

struct HttpResponse {
    /** Which part of the answer comes one byte at a time, every HttpServer::trickleInterval, and never ends. */
    enum Trickle { WholeAtOnce, TrickledHeaders, TrickledBody };

    int status = 200;
    QByteArray body;
    QMap<QByteArray, QByteArray> headers;
    bool cutMidway = false;   ///< Announces the whole body, sends half of it and hangs up.
    bool stallMidway = false; ///< Announces the whole body, sends half of it and then nothing, keeping the line open.
    bool held = false;        ///< Is not sent until HttpServer::releaseHeld.
    /** Headers: header lines without end after the status line. Body: the body over and over, announced as 1 GiB. */
    Trickle trickle = WholeAtOnce;
    bool resetConnection = false; ///< Answers the request with a TCP reset.
};

/**
 * A web server on a free loopback port, run by the test's own event loop. It closes each connection after one answer.
 * An https server adds its certificate to Qt's default trust store, so create it before the requests to it.
 */
class HttpServer
{
public:
    enum Scheme { Http, Https };
    using Handler = std::function<HttpResponse(const HttpRequest &)>;

    explicit HttpServer(Handler handler, Scheme scheme = Http);

    /** Far below 1 KiB in any bound that a test sets, yet often enough that a bound of a few of them never sees
     * silence. */
    static constexpr std::chrono::milliseconds trickleInterval{20};

    /** Answers with the files below @p directory, or with 404. */
    [[nodiscard]] static Handler serveDirectory(const QString &directory);

    [[nodiscard]] QUrl url(const QString &path = QStringLiteral("/")) const;
    void setHandler(Handler handler) { m_handler = std::move(handler); }
    /** All requests so far, in order of arrival. */
    [[nodiscard]] const QList<HttpRequest> &requests() const { return m_requests; }
    /** Sends the first @p count of the held answers, or all of them. */
    void releaseHeld(qsizetype count = -1);
    [[nodiscard]] qsizetype heldCount() const { return m_held.size(); }
    /** Connections that neither side has closed yet. */
    [[nodiscard]] qsizetype openConnections() const { return m_server->findChildren<QTcpSocket *>().size(); }

private:
    void readRequest(QTcpSocket *socket);

    Handler m_handler;
    Scheme m_scheme;
    QList<HttpRequest> m_requests;
    QList<std::pair<QPointer<QTcpSocket>, HttpResponse>> m_held;
    std::unique_ptr<QTcpServer> m_server;
};

}
