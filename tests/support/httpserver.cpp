#include "httpserver.h"

#include "testfiles.h"

#include <QFileInfo>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>

namespace TestSupport {

namespace {

std::unique_ptr<QTcpServer> makeTrustedSslServer()
{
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

void send(QTcpSocket *socket, const HttpResponse &response)
{
    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + " Status\r\nConnection: close\r\n";
    head += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    for (const auto &[name, value] : response.headers.asKeyValueRange()) {
        head += name + ": " + value + "\r\n";
    }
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
    const qsizetype released = count < 0 ? m_held.size() : std::min(count, m_held.size());
    const auto answers = m_held.first(released);
    m_held.remove(0, released);
    for (const auto &[socket, response] : answers) {
        if (socket) {
            send(socket, response);
        }
    }
}

void HttpServer::readRequest(QTcpSocket *socket)
{
    if (!socket->peek(socket->bytesAvailable()).contains("\r\n\r\n")) {
        return;
    }
    HttpRequest request{.url = QUrl::fromEncoded(socket->readLine().split(' ').value(1))};
    for (QByteArray line; !(line = socket->readLine().trimmed()).isEmpty();) {
        const auto colon = line.indexOf(':');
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
