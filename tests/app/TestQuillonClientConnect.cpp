/*
 * Checks QuillonClientConnect on top of a QuillonClientTcpConnector linked to a local KvFramePeer
 * server. Incoming frames are passed on as NetData through OnReadReady and kept as the last
 * received message. sendDataSync writes a request and waits up to a timeout for the answer. It
 * returns an empty message when the link ends or was never made, and the last received message
 * marked with an error on timeout. Socket errors come out as OnClientLog text.
 */
#include "QuillonClientConnect.h"

#include "KvFramePeer.h"
#include "QuillonClientTcpConnector.h"

#include <QSignalSpy>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include <memory>

#include "KvTestRegistry.h"

class TestQuillonClientConnect : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void passesMessagesOn();
    void requestGetsAnswer();
    void requestEndsWithConnection();
    void requestTimesOut();
    void requestWithoutConnection();
    void errorsBecomeLogLines();

private:
    std::unique_ptr<KvFramePeer> m_peer;
    std::unique_ptr<QuillonClientTcpConnector> m_connector;
    std::unique_ptr<QuillonClientConnect> m_client;
};

void TestQuillonClientConnect::init()
{
    m_peer = std::make_unique<KvFramePeer>();
    // 3 is the connector's id, which OnDisconnect later reports.
    m_connector = std::make_unique<QuillonClientTcpConnector>(nullptr, 3);
    m_client = std::make_unique<QuillonClientConnect>(m_connector.get());
    m_connector->connectToHost(QStringLiteral("127.0.0.1"), m_peer->serverPort());
    QVERIFY(m_peer->waitForClient());
    // Every test starts from an established connection.
    QTRY_COMPARE(m_connector->socketState(), QAbstractSocket::ConnectedState);
}

void TestQuillonClientConnect::cleanup()
{
    // Torn down in reverse order of creation, because the client holds a raw pointer to the
    // connector and the connector is linked to the peer.
    m_client.reset();
    m_connector.reset();
    m_peer.reset();
}

void TestQuillonClientConnect::passesMessagesOn()
{
    QStringList seen;
    connect(m_client.get(), &QuillonClientConnect::OnReadReady, this,
            [&seen](NetData &message) { seen << message.values.value(QStringLiteral("n")); });
    // Two frames in a single write must still arrive as two messages, in order.
    m_peer->write(KvFramePeer::frame("{\"n\": \"1\"}") + KvFramePeer::frame("{\"n\": \"2\"}"));
    QTRY_COMPARE(seen, (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    QCOMPARE(m_client->lastReceived().values.value(QStringLiteral("n")), QStringLiteral("2"));
}

void TestQuillonClientConnect::requestGetsAnswer()
{
    // The peer answers once the request has arrived, while the client waits for it.
    connect(m_peer->client(), &QTcpSocket::readyRead, this, [this] {
        QByteArray text;
        QByteArray payload;
        // A zero wait only reads a frame that is already buffered. The answer echoes the request's
        // payload, which the reply must carry back.
        if (m_peer->readFrame(&text, &payload, 0) && text.contains("\"ask\""))
            m_peer->write(KvFramePeer::frame("{\"answer\": \"42\"}", payload));
    });
    NetData request;
    request.values.insert(QStringLiteral("ask"), QStringLiteral("question"));
    request.payload = "data";
    const NetData reply = m_client->sendDataSync(request, 5000);
    QCOMPARE(reply.values.value(QStringLiteral("answer")), QStringLiteral("42"));
    QCOMPARE(reply.payload, QByteArray("data"));
    QVERIFY(!reply.values.contains(QStringLiteral("error")));
}

void TestQuillonClientConnect::requestEndsWithConnection()
{
    QSignalSpy disconnected(m_client.get(), &QuillonClientConnect::OnDisconnect);
    // The peer hangs up as soon as the request arrives, so no answer ever comes.
    connect(m_peer->client(), &QTcpSocket::readyRead, m_peer->client(),
            &QTcpSocket::disconnectFromHost);
    NetData request;
    request.values.insert(QStringLiteral("ask"), QStringLiteral("question"));
    const NetData reply = m_client->sendDataSync(request, 5000);
    QVERIFY(reply.text.isEmpty());
    QVERIFY(reply.values.isEmpty());
    // The link ending is reported once, with the connector's id from init.
    QCOMPARE(disconnected.size(), 1);
    QCOMPARE(disconnected.at(0).at(0).toInt(), 3);
}

void TestQuillonClientConnect::requestTimesOut()
{
    // A message received before the request, to show what the timed-out reply is built from.
    m_peer->write(KvFramePeer::frame("{\"n\": \"earlier\"}"));
    QTRY_COMPARE(m_client->lastReceived().values.value(QStringLiteral("n")),
                 QStringLiteral("earlier"));
    NetData request;
    request.values.insert(QStringLiteral("ask"), QStringLiteral("question"));
    const NetData reply = m_client->sendDataSync(request, 100);
    // With 100 ms and no answer, the reply is the earlier message with an "error" member added.
    QCOMPARE(reply.values.value(QStringLiteral("error")), QStringLiteral("link timeOut!"));
    QCOMPARE(reply.values.value(QStringLiteral("n")), QStringLiteral("earlier"));
}

void TestQuillonClientConnect::requestWithoutConnection()
{
    QuillonClientTcpConnector unconnected;
    QuillonClientConnect client(&unconnected);
    // With no connection, the request gives an empty message instead of an answer.
    const NetData reply = client.sendDataSync(NetData(), 5000);
    QVERIFY(reply.text.isEmpty());
    QVERIFY(reply.values.isEmpty());
}

void TestQuillonClientConnect::errorsBecomeLogLines()
{
    QSignalSpy log(m_client.get(), &QuillonClientConnect::OnClientLog);
    // Closing from the peer's side must reach the client's log as the socket's error text.
    m_peer->client()->disconnectFromHost();
    QVERIFY(log.wait());
    QCOMPARE(log.at(0).at(0).toString(), QStringLiteral("The remote host closed the connection"));
}

KV_TEST_MAIN(TestQuillonClientConnect)
#include "TestQuillonClientConnect.moc"
