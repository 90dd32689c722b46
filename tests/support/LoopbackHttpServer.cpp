/*
 * A loopback HTTP/1.1 server for tests that answers each connection with a prepared reply chosen
 * by the request path. serve() and serveRaw() store the complete reply bytes in a path-keyed map
 * ahead of time. When a connection arrives, accept() wires its socket to readRequest(), which
 * buffers bytes on the socket until the request head is complete. readRequest() then counts the
 * request, records it and acts on the current mode. In Answer mode it looks the path up through
 * response() and closes the connection after writing.
 */
#include "LoopbackHttpServer.h"

#include <QTcpSocket>

namespace {

// Returns a reason phrase for the status line; any status not listed gets the word "Status", so
// the status line keeps its three parts.
QByteArray reason(int status)
{
    switch (status) {
    case 200: return "OK";
    case 204: return "No Content";
    case 302: return "Found";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}

} // namespace

LoopbackHttpServer::LoopbackHttpServer(QObject *parent)
    : QTcpServer(parent)
{
    connect(this, &QTcpServer::newConnection, this, &LoopbackHttpServer::accept);
    // With no port given, listen() binds a free port picked by the system, which url() later reads
    // back through serverPort(). A failure stops the test run at once.
    if (!listen(QHostAddress::LocalHost))
        qFatal("cannot listen on the loopback interface: %s", qPrintable(errorString()));
}

void LoopbackHttpServer::serve(const QString &path, int status, const QByteArray &body,
                               const QByteArray &headers)
{
    // The whole reply is built here, once, when the path is registered. Content-Length is taken
    // from body, and "Connection: close" matches readRequest() closing the socket. The extra
    // headers go before the blank line, so each must end in CRLF. Registering a path again
    // replaces its reply.
    QByteArray text = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason(status) + "\r\n";
    text += "Content-Type: text/plain; charset=utf-8\r\n";
    text += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    text += "Connection: close\r\n";
    text += headers;
    text += "\r\n";
    text += body;
    m_responses.insert(path, text);
}

void LoopbackHttpServer::serveRaw(const QString &path, const QByteArray &bytes)
{
    // The bytes are sent unchanged, so a test can serve a malformed or partial reply.
    m_responses.insert(path, bytes);
}

void LoopbackHttpServer::setMode(Mode mode)
{
    m_mode = mode;
}

QUrl LoopbackHttpServer::url(const QString &path) const
{
    // path is appended right after the port, so it must begin with "/".
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(path));
}

int LoopbackHttpServer::requestCount() const
{
    return m_requests;
}

QByteArray LoopbackHttpServer::lastRequest() const
{
    return m_lastRequest;
}

void LoopbackHttpServer::accept()
{
    // Drains every pending connection. Each socket deletes itself once disconnected, and the
    // lambda hands readRequest() the socket that fired.
    while (QTcpSocket *socket = nextPendingConnection()) {
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readRequest(socket); });
    }
}

void LoopbackHttpServer::readRequest(QTcpSocket *socket)
{
    // A request can arrive across several readyRead signals, so the bytes gathered so far are kept
    // in a dynamic property on the socket itself.
    QByteArray head = socket->property("head").toByteArray() + socket->readAll();
    socket->setProperty("head", head);
    if (!head.contains("\r\n\r\n"))
        return;
    // Once the head has been handled, later chunks only refresh m_lastRequest, and only when this
    // socket carries the newest request number, so a slower old connection never overwrites a
    // newer one.
    if (socket->property("seen").toBool()) {
        // The rest of the latest request's body.
        if (socket->property("request").toInt() == m_requests)
            m_lastRequest = head;
        return;
    }
    socket->setProperty("seen", true);
    // Counts one request per connection, since each reply closes the connection.
    ++m_requests;
    socket->setProperty("request", m_requests);
    m_lastRequest = head;

    // The mode is read when the head completes, so a setMode() call affects requests whose head
    // has not yet arrived.
    switch (m_mode) {
    case Mode::Silent:
        return;
    case Mode::Hangup:
        socket->abort();
        return;
    case Mode::Answer:
        break;
    }
    // Request line: "GET <path> HTTP/1.1".
    const QList<QByteArray> words = head.left(head.indexOf("\r\n")).split(' ');
    // Takes the second word of the request line as the path, query included, so the lookup is an
    // exact string match. A request line with fewer words gives an empty path and so the 404
    // reply.
    const QString path = words.size() > 1 ? QString::fromLatin1(words.at(1)) : QString();
    socket->write(response(path));
    // Data that has been written is still sent before the connection closes.
    socket->disconnectFromHost();
}

QByteArray LoopbackHttpServer::response(const QString &path) const
{
    // Any unregistered path gets a fixed 404 whose 9-byte body is "not found".
    const auto found = m_responses.constFind(path);
    if (found != m_responses.constEnd())
        return found.value();
    return QByteArrayLiteral("HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\n"
                             "Connection: close\r\n\r\nnot found");
}
