/*
 * Checks QuillonClientTcpConnector's framing, reading, heartbeat handling and connection checks
 * against a local KvFramePeer. A frame is two 8-byte little-endian lengths, one for the UTF-8 text
 * and one for the payload, followed by both. The connector answers heartbeats itself, skips
 * connection tests and hands other messages to OnReceive. Bad lengths, a closing server or a link
 * that stays silent with a numeric CLIENT_BEAT_TIMER set in ConfigBase end the connection, with
 * OnDisconnect carrying the connector's id. Every test starts from init with an empty interval and
 * a fresh connection.
 */
#include "QuillonClientTcpConnector.h"

#include "ConfigBase.h"
#include "KvFramePeer.h"

#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "KvTestRegistry.h"

namespace {

// The exact text the connector sends back for a heartbeat: the merged form of the single value
// beat = BEAT.
const QByteArray BeatText = "{\n\t\"beat\":\t\"BEAT\"\n}";

// Disconnect value that tells this connector's end from others.
const int ConnectionId = 41;

} // namespace

class TestQuillonClientTcpConnector : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void frameLayout();
    void sendsOneFrame();
    void deliversMessage();
    void splitFrame();
    void mergedFramesOnePerCall();
    void mergedFramesAllDelivered();
    void answersHeartbeat();
    void dropsConnectionTest();
    void refusesLengths_data();
    void refusesLengths();
    void watchdogEndsSilentConnection();
    void noWatchdogWithoutInterval();
    void serverClosing();

private:
    void setBeatInterval(const QByteArray &value);

    QTemporaryDir m_dir;
    std::unique_ptr<KvFramePeer> m_peer;
    std::unique_ptr<QuillonClientTcpConnector> m_connector;
    //! Every message delivered through OnReceive, in order.
    QList<NetData> m_received;
};

void TestQuillonClientTcpConnector::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // QSignalSpy needs these argument types registered to record OnQTcpSocketError and
    // OnQTcpSocketReadReady.
    qRegisterMetaType<QAbstractSocket::SocketError>();
    qRegisterMetaType<QTcpSocket *>();
}

void TestQuillonClientTcpConnector::init()
{
    // Configuration is global, so each test first resets any beat interval left by an earlier one.
    setBeatInterval("");
    m_peer = std::make_unique<KvFramePeer>();
    m_connector = std::make_unique<QuillonClientTcpConnector>(nullptr, ConnectionId);
    m_received.clear();
    connect(m_connector.get(), &QuillonClientTcpConnector::OnReceive, this,
            [this](NetData &message) { m_received << message; });
    m_connector->connectToHost(QStringLiteral("127.0.0.1"), m_peer->serverPort());
    QVERIFY(m_peer->waitForClient());
    QTRY_COMPARE(m_connector->socketState(), QAbstractSocket::ConnectedState);
}

void TestQuillonClientTcpConnector::cleanup()
{
    m_connector.reset();
    m_peer.reset();
}

void TestQuillonClientTcpConnector::setBeatInterval(const QByteArray &value)
{
    // The file carries the name ConfigBase looks for in a program folder, and only the one key is
    // written.
    const QString path = m_dir.filePath(QStringLiteral("SkarnUpdaterConfig.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("CLIENT_BEAT_TIMER=" + value + "\n");
    file.close();
    QVERIFY(ConfigBase::load(path));
}

void TestQuillonClientTcpConnector::frameLayout()
{
    NetData message;
    message.text = QString::fromUtf8("{\"a\":\"\xc3\xa9\"}");
    message.payload = QByteArray::fromHex("00ff10");
    // 10 bytes of UTF-8 text ("é" takes two), 3 of payload.
    const QByteArray expected = QByteArray::fromHex("0a00000000000000"
                                                    "0300000000000000"
                                                    "7b2261223a22c3a9227d"
                                                    "00ff10");
    QCOMPARE(QuillonClientTcpConnector::frame(message).toHex(), expected.toHex());
}

void TestQuillonClientTcpConnector::sendsOneFrame()
{
    NetData message;
    message.values.insert(QStringLiteral("command"), QStringLiteral("pick"));
    message.payload = "\x01\x02";
    // send merges the values into the text, so the peer sees the tab-indented JSON and the payload
    // as one frame.
    QVERIFY(m_connector->send(message));
    QByteArray text;
    QByteArray payload;
    QVERIFY(m_peer->readFrame(&text, &payload));
    QCOMPARE(text, QByteArray("{\n\t\"command\":\t\"pick\"\n}"));
    QCOMPARE(payload, QByteArray("\x01\x02"));
}

void TestQuillonClientTcpConnector::deliversMessage()
{
    QSignalSpy readReady(m_connector.get(), &QuillonClientTcpConnector::OnQTcpSocketReadReady);
    // The payload's length is given explicitly so that its leading zero byte is kept.
    m_peer->write(KvFramePeer::frame("{\"command\": \"show\", \"n\": 2}",
                                     QByteArray("\x00\x01payload", 9)));
    QTRY_COMPARE(m_received.size(), 1);
    const NetData &message = m_received.first();
    QCOMPARE(message.text, QStringLiteral("{\"command\": \"show\", \"n\": 2}"));
    QCOMPARE(message.payload, QByteArray("\x00\x01payload", 9));
    // The non-string member n reads as empty.
    QCOMPARE(message.values, (QMap<QString, QString>{{"command", "show"}, {"n", ""}}));
    QVERIFY(readReady.size() >= 1);
    // OnQTcpSocketReadReady carries the connector's own socket.
    QCOMPARE(readReady.at(0).at(0).value<QTcpSocket *>(), m_connector->socket());
}

void TestQuillonClientTcpConnector::splitFrame()
{
    const QByteArray text = "{\"command\": \"show\"}";
    const QByteArray payload(1000, 'p');
    // 19 bytes of text and 1000 of payload behind the 16-byte header give 1035 bytes in all.
    const QByteArray bytes = KvFramePeer::frame(text, payload);

    // The header in two pieces, then the body in pieces; every piece is looked at, also by
    // an extra direct call, and none is a whole frame.
    int start = 0;
    // Pieces end at 5 and 16 to split the header, then at 20 and 600 inside the body; the last
    // piece is bytes 600 to 1035.
    for (const int end : {5, 16, 20, 600}) {
        m_peer->write(bytes.mid(start, end - start));
        start = end;
        QTest::qWait(50);
        // A direct check on a partial frame must neither deliver it nor lose the bytes already
        // read.
        m_connector->CheckReadBuff();
        QCOMPARE(m_received.size(), 0);
    }
    m_peer->write(bytes.mid(start));
    QTRY_COMPARE(m_received.size(), 1);
    const NetData &delivered = m_received.first();
    QCOMPARE(delivered.text, QString::fromUtf8(text));
    QCOMPARE(delivered.payload, payload);
    QCOMPARE(delivered.values.value(QStringLiteral("command")), QStringLiteral("show"));
    // Nothing is left unread once the frame is delivered.
    QCOMPARE(m_connector->socket()->bytesAvailable(), qint64(0));
}

void TestQuillonClientTcpConnector::mergedFramesOnePerCall()
{
    const QByteArray both = KvFramePeer::frame("{\"n\": \"1\"}", "x")
                            + KvFramePeer::frame("{\"n\": \"2\"}");
    m_peer->write(both);
    // Buffered without a turn of the event loop, so that only direct calls read.
    QTcpSocket *socket = m_connector->socket();
    while (socket->bytesAvailable() < both.size())
        QVERIFY(socket->waitForReadyRead(5000));

    // Each direct call delivers at most one frame: first n 1 with payload "x", then n 2, then
    // nothing.
    m_connector->CheckReadBuff();
    QCOMPARE(m_received.size(), 1);
    QCOMPARE(m_received.at(0).values.value(QStringLiteral("n")), QStringLiteral("1"));
    QCOMPARE(m_received.at(0).payload, QByteArray("x"));
    m_connector->CheckReadBuff();
    QCOMPARE(m_received.size(), 2);
    QCOMPARE(m_received.at(1).values.value(QStringLiteral("n")), QStringLiteral("2"));
    QVERIFY(m_received.at(1).payload.isEmpty());
    m_connector->CheckReadBuff();
    // The event loop must not deliver the two frames again.
    QTest::qWait(50);
    QCOMPARE(m_received.size(), 2);
}

void TestQuillonClientTcpConnector::mergedFramesAllDelivered()
{
    QByteArray bytes;
    for (int i = 0; i < 5; ++i)
        bytes += KvFramePeer::frame("{\"n\": \"" + QByteArray::number(i) + "\"}");
    m_peer->write(bytes);
    // Reading driven by the event loop delivers all five frames from one write, in order.
    QTRY_COMPARE(m_received.size(), 5);
    for (int i = 0; i < 5; ++i)
        QCOMPARE(m_received.at(i).values.value(QStringLiteral("n")), QString::number(i));
}

void TestQuillonClientTcpConnector::answersHeartbeat()
{
    m_peer->write(KvFramePeer::frame("{\"beat\": \"BEAT\"}"));
    QByteArray text;
    // Preset so that an empty payload shows readFrame set it.
    QByteArray payload("unset");
    QVERIFY(m_peer->readFrame(&text, &payload));
    QCOMPARE(text, BeatText);
    QVERIFY(payload.isEmpty());
    QTest::qWait(50);
    // The heartbeat is answered inside the connector and never reaches OnReceive.
    QCOMPARE(m_received.size(), 0);
    QCOMPARE(m_connector->socketState(), QAbstractSocket::ConnectedState);
}

void TestQuillonClientTcpConnector::dropsConnectionTest()
{
    m_peer->write(KvFramePeer::frame("{\"command\": \"OryxTestConnect\"}")
                  + KvFramePeer::frame("{\"command\": \"after\"}"));
    // The OryxTestConnect frame is skipped, and only the frame after it is delivered.
    QTRY_COMPARE(m_received.size(), 1);
    QCOMPARE(m_received.first().values.value(QStringLiteral("command")),
             QStringLiteral("after"));
}

void TestQuillonClientTcpConnector::refusesLengths_data()
{
    QTest::addColumn<qint64>("textLength");
    QTest::addColumn<qint64>("payloadLength");

    const qint64 maxText = QuillonClientTcpConnector::MaxTextLength;
    const qint64 maxPayload = QuillonClientTcpConnector::MaxPayloadLength;
    QTest::newRow("negative text") << qint64(-1) << qint64(0);
    QTest::newRow("negative payload") << qint64(2) << qint64(-5);
    QTest::newRow("text too long") << maxText + 1 << qint64(0);
    QTest::newRow("payload too long") << qint64(2) << maxPayload + 1;
    // Each length alone is too long, and their sum would not fit in qint64.
    QTest::newRow("sum would overflow") << std::numeric_limits<qint64>::max()
                                        << std::numeric_limits<qint64>::max();
}

void TestQuillonClientTcpConnector::refusesLengths()
{
    QFETCH(qint64, textLength);
    QFETCH(qint64, payloadLength);

    QSignalSpy disconnected(m_connector.get(), &QuillonClientTcpConnector::OnDisconnect);
    // The connector must warn that it drops the connection; QTest fails the test if an expected
    // message never appears.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("connection is dropped"));
    // The valid frame after the bad header must not be delivered once the connection is dropped.
    m_peer->write(KvFramePeer::header(textLength, payloadLength) + "{}"
                  + KvFramePeer::frame("{\"command\": \"next\"}"));
    QVERIFY(disconnected.wait());
    QCOMPARE(disconnected.at(0).at(0).toInt(), ConnectionId);
    QCOMPARE(m_received.size(), 0);
    // The connector lets go of its socket, and the peer sees the link closed.
    QTRY_VERIFY(!m_connector->socket());
    QTRY_COMPARE(m_peer->client()->state(), QAbstractSocket::UnconnectedState);
}

void TestQuillonClientTcpConnector::watchdogEndsSilentConnection()
{
    // With an interval of 100 set, a heartbeat followed by silence must end the connection within
    // 5 seconds.
    setBeatInterval("100");
    QSignalSpy disconnected(m_connector.get(), &QuillonClientTcpConnector::OnDisconnect);
    m_peer->write(KvFramePeer::frame("{\"beat\": \"BEAT\"}"));
    QVERIFY(disconnected.wait(5000));
    QCOMPARE(disconnected.at(0).at(0).toInt(), ConnectionId);
}

void TestQuillonClientTcpConnector::noWatchdogWithoutInterval()
{
    // With an interval that is not a number, the connection must stay up after a heartbeat.
    setBeatInterval("soon");
    QSignalSpy disconnected(m_connector.get(), &QuillonClientTcpConnector::OnDisconnect);
    m_peer->write(KvFramePeer::frame("{\"beat\": \"BEAT\"}"));
    QByteArray text;
    QByteArray payload;
    // Reading the beat answer first ensures the heartbeat was handled before the quiet 200 ms
    // wait.
    QVERIFY(m_peer->readFrame(&text, &payload));
    QTest::qWait(200);
    QCOMPARE(disconnected.size(), 0);
    QCOMPARE(m_connector->socketState(), QAbstractSocket::ConnectedState);
}

void TestQuillonClientTcpConnector::serverClosing()
{
    QSignalSpy errors(m_connector.get(), &QuillonClientTcpConnector::OnQTcpSocketError);
    QSignalSpy disconnected(m_connector.get(), &QuillonClientTcpConnector::OnDisconnect);
    m_peer->client()->disconnectFromHost();
    QVERIFY(disconnected.wait());
    QCOMPARE(disconnected.at(0).at(0).toInt(), ConnectionId);
    // The closing reports exactly one error, RemoteHostClosedError.
    QCOMPARE(errors.size(), 1);
    QCOMPARE(errors.at(0).at(0).value<QAbstractSocket::SocketError>(),
             QAbstractSocket::RemoteHostClosedError);
    QTRY_VERIFY(!m_connector->socket());
    NetData late;
    // Sending after the link ended fails instead of writing anywhere.
    QVERIFY(!m_connector->send(late));
}

KV_TEST_MAIN(TestQuillonClientTcpConnector)
#include "TestQuillonClientTcpConnector.moc"
