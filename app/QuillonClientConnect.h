#ifndef QUILLONCLIENTCONNECT_H
#define QUILLONCLIENTCONNECT_H

#include "NetData.h"

#include <QAbstractSocket>
#include <QEventLoop>
#include <QObject>
#include <QPointer>

class QuillonClientTcpConnector;

//! The user side of the heartbeat client: the messages that arrive, errors as log lines,
//! the end of the connection, and requests that wait for their answer.
class QuillonClientConnect : public QObject
{
    Q_OBJECT

public:
    //! Listens to \a connector, which must outlive this object's requests.
    explicit QuillonClientConnect(QuillonClientTcpConnector *connector,
                                  QObject *parent = nullptr);

    //! Sends \a request and waits, in a nested event loop, for the next message. Gives that
    //! message; an empty one when the request cannot be sent, another request is waiting or
    //! the connection ends; and the last message received with the value "error" set to
    //! "link timeOut!" when nothing arrives within \a timeoutMs.
    NetData sendDataSync(const NetData &request, int timeoutMs);

    //! The message that arrived last.
    const NetData &lastReceived() const;

signals:
    void OnClientLog(QString log);
    void OnReadReady(NetData &nd);
    void OnDisconnect(int value);

public slots:
    void OnSendDataSyncReceive(NetData &message);
    void OnError(QAbstractSocket::SocketError error);
    void ClientRecvData(NetData &message);
    void ConnectorDisconnect(int value);
    void OnLinkTimeout();

private:
    void answer(const NetData &reply);

    QPointer<QuillonClientTcpConnector> m_connector;
    NetData m_received;
    QEventLoop m_wait;
    NetData m_reply;
};

#endif
