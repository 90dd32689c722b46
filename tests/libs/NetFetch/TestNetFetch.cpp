/*
 * Tests the blocking HTTP fetch against a loopback server that can serve fixed responses, raw
 * bytes, a hang-up or silence. getSync returns the decoded body only for a complete response with
 * a status from 200 to 299. It returns an empty string for any other status, a broken response, a
 * scheme other than HTTP, a refused connection, a hang-up or a time-out. Redirects with a Location
 * header are followed. The time-out is taken from a class-wide default when the object is built.
 * The tests also check that an object works on a worker thread and can fetch again after a
 * failure.
 */
#include "NetFetch.h"

#include "LoopbackHttpServer.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <memory>

#include "KvTestRegistry.h"

class TestNetFetch : public QObject
{
    Q_OBJECT

private slots:
    void returnsBodyOfSuccess_data();
    void returnsBodyOfSuccess();
    void emptyOnFailureStatus_data();
    void emptyOnFailureStatus();
    void emptyOnBrokenResponse_data();
    void emptyOnBrokenResponse();
    void followsRedirect();
    void refusesOtherSchemes_data();
    void refusesOtherSchemes();
    void emptyWhenNobodyListens();
    void emptyWhenPeerHangsUp();
    void timesOut();
    void defaultTimeoutAppliesToNewObjects();
    void worksOnWorkerThread();
    void objectCanFetchAgain();
};

// 200 and 299 mark the ends of the accepted range. The body is returned exactly as sent, line
// breaks included, and decoded as UTF-8. A 204 with no body gives an empty string.
void TestNetFetch::returnsBodyOfSuccess_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("expected");

    QTest::newRow("line breaks kept") << 200 << QByteArray("1.2.3\r\n") << "1.2.3\r\n";
    QTest::newRow("utf-8") << 200 << QByteArray("Gr\xC3\xBC\xC3\x9F" "e") << QString::fromUtf8("Grüße");
    QTest::newRow("created") << 201 << QByteArray("2.0") << "2.0";
    QTest::newRow("no content") << 204 << QByteArray() << "";
    QTest::newRow("last of range") << 299 << QByteArray("x") << "x";
}

void TestNetFetch::returnsBodyOfSuccess()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, expected);

    LoopbackHttpServer server;
    server.serve(QStringLiteral("/version"), status, body);
    NetFetch fetch;
    QCOMPARE(fetch.getSync(server.url()), expected);
    QCOMPARE(server.requestCount(), 1);
}

void TestNetFetch::emptyOnFailureStatus_data()
{
    QTest::addColumn<int>("status");

    // Covers statuses just outside the range (199 and 600), 3xx codes that cannot be followed, and
    // common errors.
    QTest::newRow("not found") << 404;
    QTest::newRow("forbidden") << 403;
    QTest::newRow("server error") << 500;
    QTest::newRow("unavailable") << 503;
    QTest::newRow("redirect without location") << 302;
    QTest::newRow("not modified") << 304;
    QTest::newRow("below range") << 199;
    QTest::newRow("above range") << 600;
}

void TestNetFetch::emptyOnFailureStatus()
{
    QFETCH(int, status);

    // A body that looks like a version must not leak through an error page.
    LoopbackHttpServer server;
    // The body looks like a valid answer, so an empty result shows the status alone rejected it.
    server.serve(QStringLiteral("/version"), status, "1.2.3");
    NetFetch fetch;
    QCOMPARE(fetch.getSync(server.url()), QString());
    QCOMPARE(server.requestCount(), 1);
}

void TestNetFetch::emptyOnBrokenResponse_data()
{
    QTest::addColumn<QByteArray>("response");

    // Each response is either incomplete or not a final HTTP response. For example, the first row
    // announces ten bytes but sends only three.
    QTest::newRow("body cut short")
        << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 10\r\nConnection: close\r\n\r\n1.2");
    QTest::newRow("head cut short") << QByteArray("HTTP/1.1 200 OK\r\nContent-Len");
    QTest::newRow("not http") << QByteArray("1.2.3\r\n");
    QTest::newRow("informational only")
        << QByteArray("HTTP/1.1 100 Continue\r\n\r\n");
}

void TestNetFetch::emptyOnBrokenResponse()
{
    QFETCH(QByteArray, response);

    LoopbackHttpServer server;
    server.serveRaw(QStringLiteral("/version"), response);
    NetFetch fetch;
    // The short time-out keeps rows that leave the connection open from making the test slow.
    fetch.setTimeout(2000);
    QCOMPARE(fetch.getSync(server.url()), QString());
}

void TestNetFetch::followsRedirect()
{
    LoopbackHttpServer server;
    // The redirect target is relative to the same server, and two requests show the redirect was
    // actually followed.
    server.serve(QStringLiteral("/old"), 302, QByteArray(), "Location: /version\r\n");
    server.serve(QStringLiteral("/version"), 200, "3.1");
    NetFetch fetch;
    QCOMPARE(fetch.getSync(server.url(QStringLiteral("/old"))), QStringLiteral("3.1"));
    QCOMPARE(server.requestCount(), 2);
}

void TestNetFetch::refusesOtherSchemes_data()
{
    QTest::addColumn<QString>("address");

    // The placeholder in the local-file row is later replaced with the path of a real file holding
    // a version-like body.
    QTest::newRow("local file") << "file://%1";
    QTest::newRow("data") << "data:text/plain,1.2.3";
    QTest::newRow("ftp") << "ftp://127.0.0.1/version";
    QTest::newRow("relative") << "version.txt";
    QTest::newRow("empty") << "";
}

void TestNetFetch::refusesOtherSchemes()
{
    QFETCH(QString, address);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile file(dir.filePath(QStringLiteral("version.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("1.2.3");
    file.close();

    NetFetch fetch;
    // Only the row with the placeholder gets the file path filled in. The other addresses are used
    // as written.
    const bool local = address.contains(QLatin1String("%1"));
    QCOMPARE(fetch.getSync(QUrl(local ? address.arg(file.fileName()) : address)), QString());
}

void TestNetFetch::emptyWhenNobodyListens()
{
    QUrl url;
    {
        LoopbackHttpServer server;
        // The server is destroyed at the end of this block, so the saved URL points at a port
        // nobody listens on.
        url = server.url();
    }
    NetFetch fetch;
    QCOMPARE(fetch.getSync(url), QString());
}

void TestNetFetch::emptyWhenPeerHangsUp()
{
    LoopbackHttpServer server;
    server.setMode(LoopbackHttpServer::Mode::Hangup);
    NetFetch fetch;
    QCOMPARE(fetch.getSync(server.url()), QString());
    // At least one request reached the server before it hung up.
    QVERIFY(server.requestCount() >= 1);
}

void TestNetFetch::timesOut()
{
    LoopbackHttpServer server;
    server.setMode(LoopbackHttpServer::Mode::Silent);
    NetFetch fetch;
    fetch.setTimeout(300);

    QElapsedTimer clock;
    clock.start();
    QCOMPARE(fetch.getSync(server.url()), QString());
    // Bounds only prove that the time-out, and not some other error, ended the call.
    QVERIFY2(clock.elapsed() >= 250, qPrintable(QString::number(clock.elapsed())));
    QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(server.requestCount(), 1);
}

void TestNetFetch::defaultTimeoutAppliesToNewObjects()
{
    QCOMPARE(NetFetch::defaultTimeout(), int(NetFetch::DefaultTimeout));
    NetFetch before;
    // The object built before the change keeps the old value, because the default is read at
    // construction. The default is then restored so later tests are not affected.
    NetFetch::setDefaultTimeout(1234);
    NetFetch after;
    NetFetch::setDefaultTimeout(NetFetch::DefaultTimeout);

    QCOMPARE(before.timeout(), int(NetFetch::DefaultTimeout));
    QCOMPARE(after.timeout(), 1234);
}

void TestNetFetch::worksOnWorkerThread()
{
    // The server stays in this thread, whose event loop QTRY_COMPARE keeps turning.
    LoopbackHttpServer server;
    server.serve(QStringLiteral("/version"), 200, "4.5.6\n");
    const QUrl url = server.url();
    QString body;
    // The lambda writes the body by reference. The test reads it only after the thread has
    // finished, so the two never touch it at the same time.
    std::unique_ptr<QThread> worker(QThread::create([&body, url] {
        NetFetch fetch;
        body = fetch.getSync(url);
    }));
    worker->start();
    // Waiting until the thread finishes also ensures the unique_ptr destroys a stopped thread.
    QTRY_VERIFY_WITH_TIMEOUT(worker->isFinished(), 10000);
    QCOMPARE(body, QStringLiteral("4.5.6\n"));
}

void TestNetFetch::objectCanFetchAgain()
{
    LoopbackHttpServer server;
    server.serve(QStringLiteral("/a"), 200, "first");
    server.serve(QStringLiteral("/b"), 200, "second");
    NetFetch fetch;
    QCOMPARE(fetch.getSync(server.url(QStringLiteral("/a"))), QStringLiteral("first"));
    // A failed fetch in between must not stop the same object from succeeding afterwards.
    QCOMPARE(fetch.getSync(server.url(QStringLiteral("/missing"))), QString());
    QCOMPARE(fetch.getSync(server.url(QStringLiteral("/b"))), QStringLiteral("second"));
}

KV_TEST_MAIN(TestNetFetch)
#include "TestNetFetch.moc"
