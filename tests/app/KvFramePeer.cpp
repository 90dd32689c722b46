/*
 * Runs a loopback TCP server for tests that accepts one client and exchanges frames with it. Each
 * frame is a 16-byte header, holding the text length and then the payload length, followed by the
 * text and the payload bytes. Call waitForClient before write or readFrame. The waits keep the
 * test's event loop turning.
 */
#include "KvFramePeer.h"

#include "KvLittleEndian.h"

#include <QDeadlineTimer>
#include <QTcpSocket>
#include <QTest>

KvFramePeer::KvFramePeer()
{
    // With no port given, the server listens on any free loopback port; failing that stops the
    // test run.
    if (!listen(QHostAddress::LocalHost))
        qFatal("cannot listen on the loopback interface: %s", qPrintable(errorString()));
}

bool KvFramePeer::waitForClient(int timeoutMs)
{
    // The client connects from this thread's event loop, so keep it turning.
    QDeadlineTimer deadline(timeoutMs);
    while (!hasPendingConnections() && !deadline.hasExpired())
        QTest::qWait(10);
    // Null when nobody connected in time, so check the result before write or readFrame.
    m_client = nextPendingConnection();
    return m_client != nullptr;
}

QTcpSocket *KvFramePeer::client() const
{
    return m_client;
}

void KvFramePeer::write(const QByteArray &bytes)
{
    m_client->write(bytes);
    m_client->flush();
}

QByteArray KvFramePeer::header(qint64 textLength, qint64 payloadLength)
{
    QByteArray bytes;
    KvLittleEndian::append(bytes, 8, textLength);
    KvLittleEndian::append(bytes, 8, payloadLength);
    return bytes;
}

QByteArray KvFramePeer::frame(const QByteArray &text, const QByteArray &payload)
{
    // Text "ab" with no payload gives lengths 2 and 0, so the frame is 18 bytes.
    return header(text.size(), payload.size()) + text + payload;
}

bool KvFramePeer::waitForBytes(qint64 count, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (m_client->bytesAvailable() < count && !deadline.hasExpired())
        QTest::qWait(10);
    return m_client->bytesAvailable() >= count;
}

bool KvFramePeer::readFrame(QByteArray *text, QByteArray *payload, int timeoutMs)
{
    if (!waitForBytes(16, timeoutMs))
        return false;
    // Peeked, not read: if the body times out, the header stays in the socket and the next call
    // rereads it.
    const QByteArray head = m_client->peek(16);
    const qint64 textLength = KvLittleEndian::get(head, 0, 8);
    const qint64 payloadLength = KvLittleEndian::get(head, 8, 8);
    if (!waitForBytes(16 + textLength + payloadLength, timeoutMs))
        return false;
    // Drops the 16 header bytes already parsed above.
    m_client->read(16);
    *text = m_client->read(textLength);
    *payload = m_client->read(payloadLength);
    return true;
}
