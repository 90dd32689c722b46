/*
 * Turns a TCP byte stream into NetData messages and back. readyRead forwards the socket and,
 * through CheckStart, starts the zero-interval single-shot check timer. CheckReadBuff() reads the
 * 16-byte header into m_textLength and m_payloadLength, where -1 means no header has been read
 * yet. It then waits until the whole body is buffered, decodes one message and rearms the timer
 * when bytes remain. On disconnect the timers stop and the socket is dropped; a later
 * connectToHost() builds a new socket with fresh lengths.
 */
#include "QuillonClientTcpConnector.h"

#include "ConfigBase.h"

#include <QTcpSocket>
#include <QtEndian>

namespace {

QByteArray littleEndian(qint64 value)
{
    // Eight bytes for a qint64; two of them make HeaderSize.
    QByteArray bytes(sizeof value, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

} // namespace

QuillonClientTcpConnector::QuillonClientTcpConnector(QObject *parent, int disconnectValue)
    : QObject(parent)
    , m_disconnectValue(disconnectValue)
{
    m_checkTimer.setSingleShot(true);
    // Starting a running timer restarts it, so several readyRead signals in one turn lead to one
    // check.
    m_checkTimer.setInterval(0);
    m_beatTimer.setSingleShot(true);
    connect(this, &QuillonClientTcpConnector::CheckStart, &m_checkTimer,
            QOverload<>::of(&QTimer::start));
    connect(&m_checkTimer, &QTimer::timeout, this, &QuillonClientTcpConnector::CheckReadBuff);
    connect(&m_beatTimer, &QTimer::timeout, this, &QuillonClientTcpConnector::OnBeatTimeOut);
    createSocket();
}

void QuillonClientTcpConnector::createSocket()
{
    m_socket = new QTcpSocket(this);
    // A new socket must not inherit a header half-read from the last one.
    m_textLength = -1;
    m_payloadLength = -1;
    connect(m_socket, &QTcpSocket::readyRead, this,
            &QuillonClientTcpConnector::OnConnectorReadReady);
    connect(m_socket, &QTcpSocket::readyRead, this, &QuillonClientTcpConnector::CheckStart);
    connect(m_socket, &QTcpSocket::errorOccurred, this,
            &QuillonClientTcpConnector::OnConnectorError);
    connect(m_socket, &QTcpSocket::disconnected, this,
            &QuillonClientTcpConnector::OnConnectorDisconnect);
    connect(m_socket, &QTcpSocket::stateChanged, this,
            &QuillonClientTcpConnector::OnStateChange);
}

void QuillonClientTcpConnector::connectToHost(const QString &host, quint16 port)
{
    if (!m_socket)
        createSocket();
    m_socket->connectToHost(host, port);
}

QByteArray QuillonClientTcpConnector::frame(const NetData &message)
{
    const QByteArray text = message.text.toUtf8();
    // Worked example: text "{}" with no payload is 8 bytes holding 2, 8 bytes holding 0, then the
    // 2 text bytes: 18 bytes in all.
    return littleEndian(text.size()) + littleEndian(message.payload.size()) + text
           + message.payload;
}

bool QuillonClientTcpConnector::send(NetData message)
{
    if (!m_socket || m_socket->state() != QAbstractSocket::ConnectedState)
        return false;
    // The message is a copy, so merging does not change the caller's.
    message.mergeValues();
    const QByteArray bytes = frame(message);
    // A failed write (-1) or a short write gives false; nothing sends the rest.
    if (m_socket->write(bytes) != bytes.size())
        return false;
    m_socket->flush();
    return true;
}

QTcpSocket *QuillonClientTcpConnector::socket() const
{
    return m_socket;
}

QAbstractSocket::SocketState QuillonClientTcpConnector::socketState() const
{
    return m_state;
}

void QuillonClientTcpConnector::OnConnectorReadReady()
{
    emit OnQTcpSocketReadReady(m_socket);
}

void QuillonClientTcpConnector::OnConnectorError(QAbstractSocket::SocketError error)
{
    emit OnQTcpSocketError(error);
}

void QuillonClientTcpConnector::OnConnectorDisconnect()
{
    m_beatTimer.stop();
    m_checkTimer.stop();
    // deleteLater() because this runs inside the socket's own disconnected signal; m_socket is
    // cleared at once so that socket() and send() see no socket.
    if (m_socket)
        m_socket->deleteLater();
    m_socket = nullptr;
    emit OnDisconnect(m_disconnectValue);
}

bool QuillonClientTcpConnector::readHeader()
{
    // A partial header stays buffered and the lengths stay -1 until the next check.
    if (m_socket->bytesAvailable() < HeaderSize)
        return false;
    const QByteArray header = m_socket->read(HeaderSize);
    const qint64 textLength = qFromLittleEndian<qint64>(header.constData());
    const qint64 payloadLength = qFromLittleEndian<qint64>(header.constData() + 8);
    // The stream cannot be resynchronised after a length it will not follow.
    if (textLength < 0 || textLength > MaxTextLength || payloadLength < 0
        || payloadLength > MaxPayloadLength) {
        qWarning("Heartbeat client: a frame announces %lld bytes of text and %lld of payload;"
                 " the connection is dropped.",
                 static_cast<long long>(textLength), static_cast<long long>(payloadLength));
        m_socket->abort();
        return false;
    }
    m_textLength = textLength;
    m_payloadLength = payloadLength;
    return true;
}

void QuillonClientTcpConnector::CheckReadBuff()
{
    if (!m_socket)
        return;
    // A header read in an earlier turn is kept; only a missing one is read.
    if ((m_textLength < 0 || m_payloadLength < 0) && !readHeader())
        return;
    // Worked example: with lengths 10 and 5 and 12 bytes buffered, the check waits. The limits
    // keep the sum far from overflow.
    if (m_socket->bytesAvailable() < m_textLength + m_payloadLength)
        return;

    NetData message;
    message.text = QString::fromUtf8(m_socket->read(m_textLength));
    message.payload = m_socket->read(m_payloadLength);
    // The reset and CheckStart come before deliver(): a receiver may run a nested event loop, in
    // which the timer fires and reads the next frame from a fresh header.
    m_textLength = -1;
    m_payloadLength = -1;
    message.readValues();
    if (m_socket->bytesAvailable() > 0)
        emit CheckStart();
    deliver(message);
}

void QuillonClientTcpConnector::deliver(NetData &message)
{
    // Heartbeats are answered here and never passed on; "OryxTestConnect" commands are dropped as
    // well.
    if (message.values.value(QStringLiteral("beat")) == QLatin1String("BEAT"))
        answerBeat();
    else if (message.values.value(QStringLiteral("command")) != QLatin1String("OryxTestConnect"))
        emit OnReceive(message);
}

void QuillonClientTcpConnector::answerBeat()
{
    // Read at each beat. A missing key reads as "" and gives 0, so there is no watchdog; "5000"
    // gives five seconds.
    const int interval = ConfigBase::value(QStringLiteral("CLIENT_BEAT_TIMER")).toInt();
    // A watchdog of no time would drop the connection right after each beat.
    if (interval > 0)
        m_beatTimer.start(interval);
    else
        m_beatTimer.stop();
    NetData beat;
    beat.values.insert(QStringLiteral("beat"), QStringLiteral("BEAT"));
    // The reply's text is empty, so mergeValues() builds {"beat":"BEAT"}. A failed send is
    // ignored, and the watchdog still runs.
    send(beat);
}

void QuillonClientTcpConnector::OnBeatTimeOut()
{
    // Pending writes go out first; the disconnected signal then leads to OnConnectorDisconnect().
    if (m_socket)
        m_socket->disconnectFromHost();
}

void QuillonClientTcpConnector::OnStateChange(QAbstractSocket::SocketState socketState)
{
    // Kept apart from the socket, so the last reported state can still be read after the socket is
    // gone.
    m_state = socketState;
}
