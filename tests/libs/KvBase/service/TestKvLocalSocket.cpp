/*
 * Runs the KvLocalSocket client against a QTcpServer on localhost and checks the frames it sends
 * and receives. Each frame is a four-byte big-endian length counting the bytes after it, then a
 * four-byte command, then its body; define frames carry a further four-byte type. For each test,
 * init connects the singleton client to the server and keeps the accepted peer in m_peer, and
 * cleanup aborts the client and deletes the peer. KvMessageBoxRecorder is made before the client,
 * so it catches the box shown when a bad frame closes the connection.
 */
#include "KvLocalSocket.h"
#include "KvMessageBoxRecorder.h"
#include "KvSplashScreen.h"

#include <QApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <QTimer>
#include <QtEndian>

#include "KvTestRegistry.h"

// The client ends the application a second after its connection is lost, which makes every
// later QEventLoop::exec return at once; the waits here therefore poll (QTRY_*) instead of
// running event loops.
class TestKvLocalSocket : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void constructionShowsTheSplash();
    void sentFrames_data();
    void sentFrames();
    void sendingWithoutConnectionFails();
    void receivedDefines_data();
    void receivedDefines();
    void verificationAndNotification();
    void splitFrameWaitsUntilWhole();
    void mergedFramesAreAllHandled();
    void unknownDefineTypeIsDropped();
    void badLengthClosesTheConnection_data();
    void badLengthClosesTheConnection();

private:
    QByteArray readFromClient(int count);
    void sendToClient(const QByteArray &bytes);

    // Listens once for the whole test case; each test takes a new pending connection.
    QTcpServer m_server;
    // A guarded pointer, so a peer that is already gone reads as null instead of dangling.
    QPointer<QTcpSocket> m_peer;
    QScopedPointer<KvMessageBoxRecorder> m_boxes;
    QString m_splashMessage;
    bool m_splashHadPixmap = false;
    bool m_splashWasVisible = false;
    // Set by the timer in initTestCase; it becomes null once the splash is deleted.
    QPointer<KvSplashScreen> m_splash;
};

namespace {

// Turns spaced hex text into bytes, so frames can be written word by word.
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// A received define-data frame: length, a command code, the define type, the bytes.
QByteArray defineFrame(quint32 command, quint32 type, const QByteArray &data)
{
    QByteArray frame(12, '\0');
    // The length counts the command, the type and the data: 8 plus the data size.
    qToBigEndian<qint32>(8 + data.size(), frame.data());
    qToBigEndian<quint32>(command, frame.data() + 4);
    qToBigEndian<quint32>(type, frame.data() + 8);
    return frame + data;
}

} // namespace

void TestKvLocalSocket::initTestCase()
{
    m_boxes.reset(new KvMessageBoxRecorder);
    // The splash lives only while the client is made; look at it in the middle.
    QTimer::singleShot(300, this, [this] {
        const QWidgetList widgets = QApplication::topLevelWidgets();
        for (QWidget *widget : widgets) {
            if (auto *splash = qobject_cast<KvSplashScreen *>(widget)) {
                m_splash = splash;
                m_splashMessage = splash->message();
                m_splashHadPixmap = !splash->pixmap().isNull();
                m_splashWasVisible = splash->isVisible();
            }
        }
    });
    // The recorder and the timer are set up first because this call is where the splash shows.
    KvLocalSocket::init();
    QVERIFY(m_server.listen(QHostAddress::LocalHost));
}

void TestKvLocalSocket::init()
{
    KvLocalSocket &client = KvLocalSocket::instance();
    client.connectToHost(QHostAddress::LocalHost, m_server.serverPort());
    // Both waits block, so no event loop is needed to connect.
    QVERIFY(client.waitForConnected(5000));
    QVERIFY(m_server.waitForNewConnection(5000));
    m_peer = m_server.nextPendingConnection();
    QVERIFY(m_peer);
}

void TestKvLocalSocket::cleanup()
{
    // abort drops the client's connection at once; deleting the peer afterwards leaves m_peer
    // null.
    KvLocalSocket::instance().abort();
    delete m_peer;
}

QByteArray TestKvLocalSocket::readFromClient(int count)
{
    QByteArray bytes;
    // Reads until count bytes have arrived or a five-second wait ends; a short result makes the
    // caller's compare fail.
    while (bytes.size() < count && m_peer->waitForReadyRead(5000))
        bytes += m_peer->readAll();
    return bytes;
}

void TestKvLocalSocket::sendToClient(const QByteArray &bytes)
{
    m_peer->write(bytes);
    QVERIFY(m_peer->waitForBytesWritten(5000));
}

void TestKvLocalSocket::constructionShowsTheSplash()
{
    QCOMPARE(m_splashMessage, QStringLiteral("Launching..."));
    QVERIFY(m_splashHadPixmap);
    QVERIFY(m_splashWasVisible);
    // Runs pending deleteLater requests; the guarded pointer turning null shows the splash was
    // queued for deletion.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!m_splash);
}

void TestKvLocalSocket::sentFrames_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<QByteArray>("bytes");
    // Length 8: the command word and the requested type 12000004 as a big-endian word.
    QTest::newRow("require trace headers") << 0 << hex("00000008 00989689 00B71B04");
    // An empty project sends the command alone, length 4; with data, the three bytes follow raw,
    // length 7.
    QTest::newRow("create project, empty") << 1 << hex("00000004 00989682");
    QTest::newRow("create project") << 2 << hex("00000007 00989682 010203");
    // Each string goes as its byte count and then its UTF-16 big-endian code units: "ab" is 4 then
    // 00610062, the single CJK character is 2 then its unit, so the length is 4 + 8 + 6 = 18.
    QTest::newRow("identify") << 3 << hex("00000012 00989680 00000004 00610062 00000002 4E2D");
    QTest::newRow("post define") << 4 << hex("0000000B 0098968A 00B71B02 78797A");
    // postProject puts the id 42 in the word after the length, then "p" as byte count 2 and one
    // UTF-16 unit, length 10.
    QTest::newRow("post project") << 5 << hex("0000000A 0000002A 00000002 0070");
}

void TestKvLocalSocket::sentFrames()
{
    QFETCH(int, operation);
    QFETCH(QByteArray, bytes);
    KvLocalSocket &client = KvLocalSocket::instance();
    bool sent = false;
    switch (operation) {
    case 0: sent = client.require(12000004); break;
    case 1: sent = client.createProject(QByteArray()); break;
    case 2: sent = client.createProject(hex("010203")); break;
    case 3: sent = client.identify(QStringLiteral("ab"), QString::fromUtf8("中")); break;
    case 4: sent = client.postDefine(12000002, "xyz"); break;
    case 5: sent = client.postProject(42, QStringLiteral("p")); break;
    }
    QVERIFY(sent);
    QCOMPARE(readFromClient(bytes.size()).toHex(' '), bytes.toHex(' '));
}

void TestKvLocalSocket::sendingWithoutConnectionFails()
{
    KvLocalSocket &client = KvLocalSocket::instance();
    // After abort, every send returns false.
    client.abort();
    QVERIFY(!client.require(12000000));
    QVERIFY(!client.postDefine(12000000, "x"));
}

void TestKvLocalSocket::receivedDefines_data()
{
    QTest::addColumn<uint>("type");
    QTest::addColumn<QByteArray>("signal");
    QTest::newRow("user") << 12000000u << QByteArray("userDefineReady");
    QTest::newRow("project") << 12000001u << QByteArray("projectDefineReady");
    QTest::newRow("display") << 12000002u << QByteArray("displayDefineReady");
    QTest::newRow("fit display") << 12000003u << QByteArray("fitDisplayDefineReady");
    QTest::newRow("trace header") << 12000004u << QByteArray("traceHeaderDefineReady");
    QTest::newRow("pick") << 12000005u << QByteArray("pickFBDefineReady");
    QTest::newRow("fit") << 12000006u << QByteArray("fitFBDefineReady");
    QTest::newRow("output") << 12000007u << QByteArray("outputDefineReady");
    QTest::newRow("project names") << 12000008u << QByteArray("projectNameListReady");
}

void TestKvLocalSocket::receivedDefines()
{
    QFETCH(uint, type);
    QFETCH(QByteArray, signal);
    KvLocalSocket &client = KvLocalSocket::instance();
    // The signal is looked up by name; the leading "2" is the prefix Qt's SIGNAL macro puts before
    // a signal signature.
    QSignalSpy spy(&client, QByteArray("2" + signal + "(QByteArray)").constData());
    // Only the display row may also raise displayDefineReady, which shows that no type emits
    // another type's signal.
    QSignalSpy display(&client, &KvLocalSocket::displayDefineReady);
    const QByteArray payload = QByteArray::fromHex("000102030405060708090a0b0c0d0e0f10111213");

    // Length 28: the command, the type and 20 bytes.
    const QByteArray frame = defineFrame(10000001, type, payload);
    QCOMPARE(frame.left(4), hex("0000001C"));
    sendToClient(frame);

    QTRY_COMPARE(spy.count(), 1);
    QCOMPARE(spy.first().first().toByteArray(), payload);
    QCOMPARE(display.count(), type == 12000002u ? 1 : 0);
}

void TestKvLocalSocket::verificationAndNotification()
{
    KvLocalSocket &client = KvLocalSocket::instance();
    QSignalSpy verify(&client, &KvLocalSocket::verifyReady);
    QSignalSpy notification(&client, &KvLocalSocket::notificationReady);
    QSignalSpy user(&client, &KvLocalSocket::userDefineReady);
    // A verification frame carries a status word, here 3.
    sendToClient(hex("00000008 00989687 00000003"));
    sendToClient(hex("00000007 00989688 414243"));
    // A notification with nothing after the command is still emitted, with an empty payload.
    sendToClient(hex("00000004 00989688"));
    QTRY_COMPARE(notification.count(), 2);
    QCOMPARE(verify.count(), 1);
    QCOMPARE(verify.first().first().toUInt(), 3u);
    QCOMPARE(notification.at(0).first().toByteArray(), QByteArray("ABC"));
    QCOMPARE(notification.at(1).first().toByteArray(), QByteArray());
    // Neither kind of frame emits a define signal.
    QCOMPARE(user.count(), 0);
}

void TestKvLocalSocket::splitFrameWaitsUntilWhole()
{
    KvLocalSocket &client = KvLocalSocket::instance();
    QSignalSpy spy(&client, &KvLocalSocket::traceHeaderDefineReady);
    const QByteArray frame = defineFrame(10000001, 12000004, "0123456789");
    // Sends the frame one byte at a time up to the next-to-last byte; no signal may appear while
    // any byte is missing.
    for (int i = 0; i < frame.size(); ++i) {
        sendToClient(frame.mid(i, 1));
        QTest::qWait(5);
        QCOMPARE(spy.count(), 0);
        if (i == frame.size() - 2)
            break;
    }
    sendToClient(frame.right(1));
    QTRY_COMPARE(spy.count(), 1);
    QCOMPARE(spy.first().first().toByteArray(), QByteArray("0123456789"));
    // The partial frame is held rather than treated as an error, so the connection stays open.
    QCOMPARE(client.state(), QAbstractSocket::ConnectedState);
}

void TestKvLocalSocket::mergedFramesAreAllHandled()
{
    KvLocalSocket &client = KvLocalSocket::instance();
    QSignalSpy output(&client, &KvLocalSocket::outputDefineReady);
    QSignalSpy verify(&client, &KvLocalSocket::verifyReady);
    const QByteArray first = defineFrame(10000001, 12000007, "one");
    const QByteArray second = hex("00000008 00989687 00000001");
    const QByteArray third = defineFrame(10000001, 12000007, "three");
    // Two whole frames and the start of a third in one write, the rest later.
    sendToClient(first + second + third.left(5));
    // Both whole frames are handled from that one read, and the five bytes of the third, its
    // length and one command byte, are kept.
    QTRY_COMPARE(verify.count(), 1);
    QCOMPARE(output.count(), 1);
    // The rest completes the third frame, which is then handled.
    sendToClient(third.mid(5));
    QTRY_COMPARE(output.count(), 2);
    QCOMPARE(output.at(0).first().toByteArray(), QByteArray("one"));
    QCOMPARE(output.at(1).first().toByteArray(), QByteArray("three"));
}

void TestKvLocalSocket::unknownDefineTypeIsDropped()
{
    KvLocalSocket &client = KvLocalSocket::instance();
    QSignalSpy user(&client, &KvLocalSocket::userDefineReady);
    QSignalSpy names(&client, &KvLocalSocket::projectNameListReady);
    // Types just below and just above the nine handled ones, 11999999 and 12000009, are skipped
    // without closing the connection, so the frame behind them is still read.
    sendToClient(defineFrame(10000001, 12000009, "dropped")
                 + defineFrame(10000001, 11999999, "dropped")
                 + defineFrame(10000001, 12000008, "names"));
    QTRY_COMPARE(names.count(), 1);
    QCOMPARE(user.count(), 0);
    QCOMPARE(names.first().first().toByteArray(), QByteArray("names"));
}

void TestKvLocalSocket::badLengthClosesTheConnection_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // Each row starts with a length the client refuses, and a valid verification frame follows it.
    QTest::newRow("oversized") << hex("7FFFFFFF 00989688");
    QTest::newRow("just over the limit") << hex("01000001 00989688");
    QTest::newRow("negative") << hex("FFFFFFF0 00989688");
    // A length under 4 cannot hold the command; a verification needs 8 for its status, and a
    // define needs at least 8 for its type.
    QTest::newRow("shorter than the command") << hex("00000002 0098");
    QTest::newRow("verification without status") << hex("00000004 00989687");
    QTest::newRow("define without type") << hex("00000006 00989681 0000");
}

void TestKvLocalSocket::badLengthClosesTheConnection()
{
    QFETCH(QByteArray, bytes);
    KvLocalSocket &client = KvLocalSocket::instance();
    QSignalSpy verify(&client, &KvLocalSocket::verifyReady);
    QSignalSpy notification(&client, &KvLocalSocket::notificationReady);
    const int boxesBefore = m_boxes->requests().size();

    // The trailing verification must not be emitted: the client stops at the bad length instead of
    // skipping past it.
    sendToClient(bytes + hex("00000008 00989687 00000001"));

    // Both ends end up unconnected, and the loss is reported with exactly one warning box.
    QTRY_COMPARE(client.state(), QAbstractSocket::UnconnectedState);
    QTRY_COMPARE(m_peer->state(), QAbstractSocket::UnconnectedState);
    QCOMPARE(verify.count(), 0);
    QCOMPARE(notification.count(), 0);
    QCOMPARE(m_boxes->requests().size(), boxesBefore + 1);
    QCOMPARE(m_boxes->last().title, QStringLiteral("Quillon"));
    QCOMPARE(m_boxes->last().text,
             QStringLiteral("Lost connection. The application will quit right now!"));
    QCOMPARE(m_boxes->last().icon, QMessageBox::Warning);
}

KV_TEST_MAIN(TestKvLocalSocket)
#include "TestKvLocalSocket.moc"
