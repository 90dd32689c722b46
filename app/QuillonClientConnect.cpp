/*
 * Connects to the connector's signals. Each message reaches ClientRecvData(), which keeps it and
 * emits OnReadReady(), and also OnSendDataSyncReceive(), which hands it to a waiting
 * sendDataSync(). answer() is the only way a wait ends: by a message, a disconnect or the
 * time-out, each only while the nested loop runs.
 */
#include "QuillonClientConnect.h"

#include "QuillonClientTcpConnector.h"

#include <QTcpSocket>
#include <QTimer>

QuillonClientConnect::QuillonClientConnect(QuillonClientTcpConnector *connector,
                                           QObject *parent)
    : QObject(parent)
    , m_connector(connector)
{
    // Connected before OnSendDataSyncReceive, so Qt calls it first and m_received is current
    // before a waiting request is answered.
    connect(connector, &QuillonClientTcpConnector::OnReceive, this,
            &QuillonClientConnect::ClientRecvData);
    connect(connector, &QuillonClientTcpConnector::OnReceive, this,
            &QuillonClientConnect::OnSendDataSyncReceive);
    connect(connector, &QuillonClientTcpConnector::OnQTcpSocketError, this,
            &QuillonClientConnect::OnError);
    connect(connector, &QuillonClientTcpConnector::OnDisconnect, this,
            &QuillonClientConnect::ConnectorDisconnect);
}

NetData QuillonClientConnect::sendDataSync(const NetData &request, int timeoutMs)
{
    // A second request during a wait returns at once instead of nesting another loop.
    if (m_wait.isRunning() || !m_connector || !m_connector->send(request))
        return NetData();
    m_reply = NetData();
    // The timer lives on the stack, so it cannot fire after this call has returned.
    QTimer timeout;
    timeout.setSingleShot(true);
    connect(&timeout, &QTimer::timeout, this, &QuillonClientConnect::OnLinkTimeout);
    timeout.start(timeoutMs);
    // Other events, including slots of this object, run inside this loop.
    m_wait.exec();
    return m_reply;
}

const NetData &QuillonClientConnect::lastReceived() const
{
    return m_received;
}

void QuillonClientConnect::answer(const NetData &reply)
{
    // Answers outside a wait are dropped; ClientRecvData() has already kept the message.
    if (!m_wait.isRunning())
        return;
    m_reply = reply;
    m_wait.quit();
}

void QuillonClientConnect::OnSendDataSyncReceive(NetData &message)
{
    answer(message);
}

void QuillonClientConnect::OnError(QAbstractSocket::SocketError)
{
    QTcpSocket *socket = m_connector ? m_connector->socket() : nullptr;
    emit OnClientLog(socket ? socket->errorString() : QString());
}

void QuillonClientConnect::ClientRecvData(NetData &message)
{
    m_received = message;
    emit OnReadReady(m_received);
}

void QuillonClientConnect::ConnectorDisconnect(int value)
{
    // The wait ends with an empty message before OnDisconnect() is emitted.
    answer(NetData());
    emit OnDisconnect(value);
}

void QuillonClientConnect::OnLinkTimeout()
{
    // Written into m_received itself, so lastReceived() carries the error from now on.
    m_received.values.insert(QStringLiteral("error"), QStringLiteral("link timeOut!"));
    answer(m_received);
}
