/*
 * Serves a minimal HTTP service with one request per connection. accept registers each new socket
 * in m_pending with an empty buffer. readRequest adds incoming bytes to that buffer until the
 * header end and Content-Length bytes of body have arrived. It then drops the socket from
 * m_pending and passes the request to handle. handle logs it and answers at once, after SlowDelay,
 * or never, according to m_mode. A socket is deleted when its peer disconnects.
 */
#include "StandInService.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QTcpSocket>
#include <QTimer>

namespace {

const QByteArray HeadEnd = QByteArrayLiteral("\r\n\r\n");

//! The value of Content-Length in \a head; 0 when there is none.
int contentLength(const QByteArray &head)
{
    const QList<QByteArray> lines = head.split('\n');
    for (const QByteArray &line : lines) {
        const int colon = line.indexOf(':');
        // The header name is matched without regard to case. For example, "Content-Length: 17"
        // gives 17, and a value that is not a number gives 0 through toInt.
        if (colon > 0 && line.left(colon).trimmed().toLower() == "content-length")
            return line.mid(colon + 1).trimmed().toInt();
    }
    return 0;
}

bool knownRequest(const QByteArray &method, const QByteArray &path)
{
    // Any other method and path pair is answered with 404.
    return (method == "POST" && path == "/show") || (method == "GET" && path.startsWith("/locale/"))
           || (method == "PUT" && path == "/workdir");
}

} // namespace

StandInService::StandInService(Mode mode, const QString &logPath, QObject *parent)
    : QTcpServer(parent)
    , m_mode(mode)
    , m_logPath(logPath)
{
    connect(this, &QTcpServer::newConnection, this, &StandInService::accept);
}

bool StandInService::appendLog(const QString &logPath, const QJsonObject &entry)
{
    QFile log(logPath);
    if (!log.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    const QByteArray line = QJsonDocument(entry).toJson(QJsonDocument::Compact) + '\n';
    return log.write(line) == line.size();
}

void StandInService::accept()
{
    while (QTcpSocket *socket = nextPendingConnection()) {
        m_pending.insert(socket, QByteArray());
        // The lambdas capture the raw socket; the disconnected handler removes it before deleting
        // it later.
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readRequest(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_pending.remove(socket);
            socket->deleteLater();
        });
    }
}

void StandInService::readRequest(QTcpSocket *socket)
{
    // A socket whose request was already taken is no longer pending, so any later bytes are
    // ignored.
    if (!m_pending.contains(socket))
        return;
    QByteArray &buffer = m_pending[socket];
    buffer += socket->readAll();
    const int headEnd = buffer.indexOf(HeadEnd);
    if (headEnd < 0)
        return;
    const QByteArray head = buffer.left(headEnd);
    const int bodyStart = headEnd + HeadEnd.size();
    const int length = contentLength(head);
    // For example, with the header end at 40 the body starts at 44, and a length of 17 waits until
    // the buffer holds 61 bytes.
    if (buffer.size() - bodyStart < length)
        return;
    const QByteArray body = buffer.mid(bodyStart, length);
    // One request per connection: what follows is ignored.
    m_pending.remove(socket);
    handle(socket, head, body);
}

void StandInService::handle(QTcpSocket *socket, const QByteArray &head, const QByteArray &body)
{
    // value() gives an empty array for a missing part, so a malformed request line logs empty
    // fields and counts as unknown.
    const QList<QByteArray> requestLine = head.left(head.indexOf("\r\n")).split(' ');
    const QByteArray method = requestLine.value(0);
    const QByteArray path = requestLine.value(1);
    appendLog(m_logPath, QJsonObject{{QStringLiteral("event"), QStringLiteral("request")},
                                     {QStringLiteral("method"), QString::fromLatin1(method)},
                                     {QStringLiteral("path"), QString::fromUtf8(path)},
                                     {QStringLiteral("body"), QString::fromUtf8(body)}});
    const bool known = knownRequest(method, path);
    switch (m_mode) {
    case Mode::Answer:
        answer(socket, known);
        break;
    case Mode::Slow:
        // With the socket as context, the delayed answer is dropped if the socket is destroyed
        // first.
        QTimer::singleShot(SlowDelay, socket, [socket, known] { answer(socket, known); });
        break;
    case Mode::Silent:
        break;
    }
}

void StandInService::answer(QTcpSocket *socket, bool known)
{
    // The client may have closed the connection by the time a delayed answer fires.
    if (socket->state() != QAbstractSocket::ConnectedState)
        return;
    socket->write(known ? QByteArrayLiteral("HTTP/1.1 200 OK\r\n")
                        : QByteArrayLiteral("HTTP/1.1 404 Not Found\r\n"));
    socket->write("Content-Type: text/plain\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok");
    socket->disconnectFromHost();
}
