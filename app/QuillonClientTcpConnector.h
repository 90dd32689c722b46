#ifndef QUILLONCLIENTTCPCONNECTOR_H
#define QUILLONCLIENTTCPCONNECTOR_H

#include "NetData.h"

#include <QAbstractSocket>
#include <QObject>
#include <QPointer>
#include <QTimer>

class QTcpSocket;

//! The socket side of the heartbeat client: frames messages, answers the server's
//! heartbeat and passes every other message on.
//!
//! A frame is the length of the JSON text and the length of the payload, each a signed
//! 64-bit little-endian number, then the UTF-8 text and the payload. Frames are read one a
//! turn of the event loop. A frame that announces a negative length, or more than
//! MaxTextLength or MaxPayloadLength, cannot be followed: the connection is dropped.
//!
//! Each heartbeat restarts a watchdog of CLIENT_BEAT_TIMER milliseconds (updater
//! configuration); when it runs out before the next beat, the client disconnects. Without a
//! positive interval there is no watchdog.
class QuillonClientTcpConnector : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 HeaderSize = 16;
    static constexpr qint64 MaxTextLength = qint64(16) << 20;
    static constexpr qint64 MaxPayloadLength = qint64(256) << 20;

    //! \a disconnectValue is handed on with OnDisconnect(), to tell connections apart.
    explicit QuillonClientTcpConnector(QObject *parent = nullptr, int disconnectValue = 0);

    //! Connects to \a host at \a port, with a new socket when the last one has disconnected.
    void connectToHost(const QString &host, quint16 port);

    //! Merges the values of \a message into its text and sends it as one frame. False when
    //! there is no connection.
    bool send(NetData message);

    //! The frame of \a message as it stands (its values are not merged here).
    static QByteArray frame(const NetData &message);

    //! The socket; null once it has disconnected.
    QTcpSocket *socket() const;
    //! The socket's state as last reported.
    QAbstractSocket::SocketState socketState() const;

signals:
    void OnReceive(NetData &netdata);
    void OnQTcpSocketReadReady(QTcpSocket *socket);
    void OnQTcpSocketError(QAbstractSocket::SocketError error);
    void OnDisconnect(int value);
    //! Asks for CheckReadBuff() on the next turn of the event loop.
    void CheckStart();

public slots:
    void OnConnectorReadReady();
    void OnConnectorError(QAbstractSocket::SocketError error);
    void OnConnectorDisconnect();
    //! Reads at most one whole frame; a part of one stays buffered until the rest arrives.
    void CheckReadBuff();
    void OnBeatTimeOut();
    void OnStateChange(QAbstractSocket::SocketState socketState);

private:
    void createSocket();
    bool readHeader();
    void deliver(NetData &message);
    void answerBeat();

    QPointer<QTcpSocket> m_socket;
    QTimer m_checkTimer;
    QTimer m_beatTimer;
    qint64 m_textLength = -1;
    qint64 m_payloadLength = -1;
    int m_disconnectValue;
    QAbstractSocket::SocketState m_state = QAbstractSocket::UnconnectedState;
};

#endif
