#ifndef KVFRAMEPEER_H
#define KVFRAMEPEER_H

#include <QByteArray>
#include <QTcpServer>

class QTcpSocket;

//! The server end of one heartbeat connection on 127.0.0.1, for the client's tests: writes
//! raw bytes and reads the frames the client sends, with its own hand-written framing.
class KvFramePeer : public QTcpServer
{
public:
    KvFramePeer();

    //! Waits for the client to connect; false when it does not within \a timeoutMs.
    bool waitForClient(int timeoutMs = 5000);
    QTcpSocket *client() const;

    //! Writes \a bytes at once and waits until they have left.
    void write(const QByteArray &bytes);

    //! A frame: both lengths as signed 64-bit little-endian numbers, then text and payload.
    static QByteArray frame(const QByteArray &text, const QByteArray &payload = QByteArray());
    static QByteArray header(qint64 textLength, qint64 payloadLength);

    //! Reads one whole frame from the client into \a text and \a payload.
    bool readFrame(QByteArray *text, QByteArray *payload, int timeoutMs = 5000);

private:
    bool waitForBytes(qint64 count, int timeoutMs);

    QTcpSocket *m_client = nullptr;
};

#endif
