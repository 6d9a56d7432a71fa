/*
 * Answers HTTP requests on loopback with whatever a test's handler returns, including answers that
 * are broken, slow or endless. Each new connection is read until its header block is complete; the
 * request is then recorded and passed to the handler, and the response is either sent or kept
 * until releaseHeld(). Everything runs on signals of the sockets and timers, so the thread that
 * owns the server has to keep its event loop running. A socket deletes itself once disconnected,
 * which also ends a timer that trickles into it.
 */
#include "httpserver.h"

#include "testfiles.h"

#include <QFileInfo>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QTimer>

#include <sys/socket.h>

namespace TestSupport {

namespace {

std::unique_ptr<QTcpServer> makeTrustedSslServer()
{
    // The certificate becomes the only authority in the process-wide default configuration, so
    // later clients accept this server. That default is set before the private key and VerifyNone
    // are added, which therefore apply to the server alone.
    const QSslCertificate certificate(readFile(buildPath("tests/support/loopback.crt")));
    auto configuration = QSslConfiguration::defaultConfiguration();
    configuration.setCaCertificates({certificate});
    QSslConfiguration::setDefaultConfiguration(configuration);

    configuration.setLocalCertificate(certificate);
    configuration.setPrivateKey(QSslKey(readFile(buildPath("tests/support/loopback.key")), QSsl::Ec));
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    auto server = std::make_unique<QSslServer>();
    server->setSslConfiguration(configuration);
    return server;
}

QByteArray statusLine(const HttpResponse &response)
{
    return "HTTP/1.1 " + QByteArray::number(response.status) + " Status\r\nConnection: close\r\n";
}

/** Writes @p start at once, then @p endless one byte at a time, over and over, until either side hangs up. */
void trickle(QTcpSocket *socket, const QByteArray &start, const QByteArray &endless)
{
    socket->write(start);
    auto *timer = new QTimer(socket);
    // The counter wraps around the text, so "ab" goes out as a, b, a, b. The text must not be
    // empty, as its size is the divisor.
    QObject::connect(timer, &QTimer::timeout, socket, [socket, endless, sent = qsizetype(0)]() mutable {
        socket->write(endless.sliced(sent++ % endless.size(), 1));
    });
    timer->start(HttpServer::trickleInterval);
}

/** A reset rather than an orderly close: nothing lingers to be sent. */
void resetConnection(QTcpSocket *socket)
{
    // Lingering for zero seconds makes closing the socket discard unsent data and send a reset. It
    // has to be set before abort(), which closes the descriptor.
    const linger noLinger{.l_onoff = 1, .l_linger = 0};
    ::setsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &noLinger, sizeof noLinger);
    socket->abort();
}

void send(QTcpSocket *socket, const HttpResponse &response)
{
    // The first matching case wins: a reset goes before trickling, and trickling before a cut or a
    // stall.
    if (response.resetConnection) {
        resetConnection(socket);
        return;
    }
    if (response.trickle == HttpResponse::TrickledHeaders) {
        // No blank line is ever sent, so the client keeps waiting for the end of the headers.
        trickle(socket, statusLine(response), "X-Wait: 1\r\n");
        return;
    }
    const bool isTrickled = response.trickle == HttpResponse::TrickledBody;
    QByteArray head = statusLine(response);
    head += "Content-Length: " + QByteArray::number(isTrickled ? 1 << 30 : response.body.size()) + "\r\n";
    for (const auto &[name, value] : response.headers.asKeyValueRange()) {
        head += name + ": " + value + "\r\n";
    }
    if (isTrickled) {
        trickle(socket, head + "\r\n", response.body.isEmpty() ? "x" : response.body);
        return;
    }
    // Content-Length above still gives the full size: a body of 5 bytes is announced as 5, but
    // only 2 are sent.
    const bool isHalf = response.cutMidway || response.stallMidway;
    socket->write(head + "\r\n" + (isHalf ? response.body.first(response.body.size() / 2) : response.body));
    if (!response.stallMidway) {
        socket->disconnectFromHost();
    }
}

}

HttpServer::HttpServer(Handler handler, Scheme scheme)
    : m_handler(std::move(handler))
    , m_scheme(scheme)
    , m_server(scheme == Https ? makeTrustedSslServer() : std::make_unique<QTcpServer>())
{
    QObject::connect(m_server.get(), &QTcpServer::pendingConnectionAvailable, m_server.get(), [this] {
        QTcpSocket *socket = m_server->nextPendingConnection();
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { readRequest(socket); });
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        // Data may have arrived before readyRead was connected, and no signal would come for it,
        // so the first read is made directly.
        readRequest(socket);
    });
    if (!m_server->listen(QHostAddress::LocalHost)) {
        qFatal("Cannot listen on loopback: %s", qPrintable(m_server->errorString()));
    }
}

HttpServer::Handler HttpServer::serveDirectory(const QString &directory)
{
    return [directory](const HttpRequest &request) {
        const QString path = directory + request.url.path();
        return QFileInfo(path).isFile() ? HttpResponse{.body = readFile(path)} : HttpResponse{.status = 404};
    };
}

QUrl HttpServer::url(const QString &path) const
{
    return QUrl(QString("%1://127.0.0.1:%2").arg(m_scheme == Https ? "https" : "http").arg(m_server->serverPort())
                + path);
}

void HttpServer::releaseHeld(qsizetype count)
{
    // A negative count means all, and one that is too large is clipped. The answers leave the list
    // before they are sent, so heldCount() is already right by then.
    const qsizetype released = count < 0 ? m_held.size() : std::min(count, m_held.size());
    const auto answers = m_held.first(released);
    m_held.remove(0, released);
    for (const auto &[socket, response] : answers) {
        // Null if the client hung up while its answer was held; the answer is then dropped.
        if (socket) {
            send(socket, response);
        }
    }
}

void HttpServer::readRequest(QTcpSocket *socket)
{
    // Peeking leaves an incomplete request in the buffer, so the next readyRead can look at it
    // again as a whole.
    if (!socket->peek(socket->bytesAvailable()).contains("\r\n\r\n")) {
        return;
    }
    HttpRequest request{.url = QUrl::fromEncoded(socket->readLine().split(' ').value(1))};
    for (QByteArray line; !(line = socket->readLine().trimmed()).isEmpty();) {
        const auto colon = line.indexOf(':');
        // If a header is repeated, its last value replaces the earlier ones.
        request.headers.insert(line.left(colon).toLower(), line.mid(colon + 1).trimmed());
    }
    m_requests.append(request);

    const HttpResponse response = m_handler(request);
    if (response.held) {
        m_held.append({socket, response});
    } else {
        send(socket, response);
    }
}

}
