/*
 * Tests Fetch against a LoopbackHttpServer whose mode makes it answer, stay silent or hang up.
 * watch attaches handlers that count success and failure calls, the HTTP status, the error and its
 * time, and the object's destruction. waitForEnd then waits for the Fetch to delete itself and for
 * Timeout plus 200 ms more, so that late handler calls would show. init gives each test a fresh
 * server that serves only "/show", and resets all counters.
 */
#include "Fetch.h"

#include "LoopbackHttpServer.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTest>

#include "KvTestRegistry.h"

// Lets Mode be a QTest data column and be fetched with QFETCH.
Q_DECLARE_METATYPE(LoopbackHttpServer::Mode)

class TestFetch : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void eachRequestCallsOneHandlerOnce_data();
    void eachRequestCallsOneHandlerOnce();
    void requestsCarryTheirMethodBodyAndType_data();
    void requestsCarryTheirMethodBodyAndType();
    void withoutHandlersTheObjectStillGoes();

private:
    //! Counts the handlers' calls and the end of \a fetch.
    void watch(Fetch *fetch);
    //! Waits until the fetch is gone, then a while longer for late calls.
    void waitForEnd();

    // Created in init and destroyed in cleanup, so no connection or mode carries over between
    // rows.
    QScopedPointer<LoopbackHttpServer> m_server;
    int m_successes = 0;
    int m_failures = 0;
    int m_destroyed = 0;
    int m_status = 0;
    QNetworkReply::NetworkError m_error = QNetworkReply::NoError;
    // Stays -1 until the failure handler runs.
    qint64 m_failedAfter = -1;
    // Started in watch, so m_failedAfter is measured from the moment the request is handed over.
    QElapsedTimer m_clock;
};

void TestFetch::init()
{
    m_server.reset(new LoopbackHttpServer);
    m_server->serve(QStringLiteral("/show"), 200, QByteArrayLiteral("{}"));
    m_successes = m_failures = m_destroyed = m_status = 0;
    m_error = QNetworkReply::NoError;
    m_failedAfter = -1;
}

void TestFetch::cleanup()
{
    m_server.reset();
}

void TestFetch::watch(Fetch *fetch)
{
    m_clock.start();
    // Counts the destroyed signal; waitForEnd requires exactly one.
    connect(fetch, &QObject::destroyed, this, [this] { ++m_destroyed; });
    // onSuccess returns the Fetch, which lets onFailure be chained onto it.
    fetch->onSuccess([this](QNetworkReply *reply) {
              ++m_successes;
              m_status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
          })
        ->onFailure([this](QNetworkReply::NetworkError error) {
            ++m_failures;
            m_error = error;
            // Milliseconds from watch to the failure, which the timeout row checks.
            m_failedAfter = m_clock.elapsed();
        });
}

void TestFetch::waitForEnd()
{
    // Allows up to 10 s for the Fetch to delete itself.
    QTRY_COMPARE_WITH_TIMEOUT(m_destroyed, 1, 10000);
    QTest::qWait(Fetch::Timeout + 200);
    // Still exactly one destruction after the extra wait.
    QCOMPARE(m_destroyed, 1);
}

void TestFetch::eachRequestCallsOneHandlerOnce_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<LoopbackHttpServer::Mode>("mode");
    QTest::addColumn<int>("successes");
    QTest::addColumn<QNetworkReply::NetworkError>("error");

    using Mode = LoopbackHttpServer::Mode;
    QTest::newRow("200") << "/show" << Mode::Answer << 1 << QNetworkReply::NoError;
    // init serves only "/show", so "/missing" gets a 404, which Qt reports as
    // ContentNotFoundError.
    QTest::newRow("404") << "/missing" << Mode::Answer << 0 << QNetworkReply::ContentNotFoundError;
    // The server never answers, so only Fetch's own timeout can end the request.
    QTest::newRow("silence") << "/show" << Mode::Silent << 0 << QNetworkReply::TimeoutError;
    QTest::newRow("hang-up") << "/show" << Mode::Hangup << 0
                             << QNetworkReply::RemoteHostClosedError;
}

void TestFetch::eachRequestCallsOneHandlerOnce()
{
    QFETCH(QString, path);
    QFETCH(LoopbackHttpServer::Mode, mode);
    QFETCH(int, successes);
    QFETCH(QNetworkReply::NetworkError, error);

    m_server->setMode(mode);
    // A POST with an empty body; the row's mode alone decides how it ends.
    watch(Fetch::post(m_server->url(path).toEncoded(), QByteArray()));
    waitForEnd();

    QCOMPARE(m_successes, successes);
    // Exactly one handler runs: for example, the 404 row expects 0 successes and therefore 1
    // failure.
    QCOMPARE(m_failures, 1 - successes);
    QCOMPARE(m_error, error);
    // Qt sends a request once more when the first connection closes unanswered.
    QVERIFY(m_server->requestCount() >= 1);
    if (successes == 1)
        QCOMPARE(m_status, 200);
    if (error == QNetworkReply::TimeoutError)
        QVERIFY2(m_failedAfter >= Fetch::Timeout - 20, qPrintable(QString::number(m_failedAfter)));
}

void TestFetch::requestsCarryTheirMethodBodyAndType_data()
{
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("sent");

    QTest::newRow("get") << QByteArray("GET") << QByteArray("/locale/zh_CN") << QByteArray()
                         << QByteArray("GET /locale/zh_CN HTTP/1.1\r\n");
    QTest::newRow("put") << QByteArray("PUT") << QByteArray("/workdir")
                         << QByteArray("{\"workdir\":\"/a\"}")
                         << QByteArray("PUT /workdir HTTP/1.1\r\n");
    QTest::newRow("post") << QByteArray("POST") << QByteArray("/show") << QByteArray("{}")
                          << QByteArray("POST /show HTTP/1.1\r\n");
    // Read leniently: a blank in the address is sent encoded, not refused.
    QTest::newRow("blank in the path")
        << QByteArray("GET") << QByteArray("/locale/a b") << QByteArray()
        << QByteArray("GET /locale/a%20b HTTP/1.1\r\n");
}

void TestFetch::requestsCarryTheirMethodBodyAndType()
{
    QFETCH(QByteArray, method);
    QFETCH(QByteArray, path);
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, sent);

    // Silent: the whole request arrives before the connection ends.
    m_server->setMode(LoopbackHttpServer::Mode::Silent);
    // RemovePath drops the URL's own path and the raw row path is appended, so "a b" reaches Fetch
    // with its blank still in it.
    const QByteArray url = m_server->url().toEncoded(QUrl::RemovePath) + path;
    Fetch *fetch = method == "GET"   ? Fetch::get(url)
                   : method == "PUT" ? Fetch::put(url, body)
                                     : Fetch::post(url, body);
    watch(fetch);
    // Data can arrive in pieces, so the test first waits for the end of the headers and then for
    // the body right after them.
    QTRY_VERIFY(m_server->lastRequest().contains("\r\n\r\n"));
    QTRY_VERIFY(m_server->lastRequest().endsWith("\r\n\r\n" + body));
    const QByteArray request = m_server->lastRequest();
    QVERIFY2(request.startsWith(sent), request.constData());
    // Lowercasing the whole request makes the header check case-insensitive. Only PUT and POST
    // must carry the JSON content type.
    QCOMPARE(request.toLower().contains("content-type: application/json\r\n"), method != "GET");
    waitForEnd();
    // In silent mode every row ends by timeout, which also confirms that the handlers still fired.
    QCOMPARE(m_error, QNetworkReply::TimeoutError);
}

void TestFetch::withoutHandlersTheObjectStillGoes()
{
    // No handlers are attached, yet for both an answered and an unanswered request the Fetch must
    // delete itself.
    for (const LoopbackHttpServer::Mode mode :
         {LoopbackHttpServer::Mode::Answer, LoopbackHttpServer::Mode::Silent}) {
        m_server->setMode(mode);
        QPointer<Fetch> fetch = Fetch::get(m_server->url(QStringLiteral("/show")).toEncoded());
        // QPointer becomes null once the Fetch is deleted; the test waits up to 10 s for that.
        QTRY_VERIFY_WITH_TIMEOUT(fetch.isNull(), 10000);
    }
}

KV_TEST_MAIN(TestFetch)
#include "TestFetch.moc"
