/*
 * Tests CheckVersionAsync, a thread that reads the version-check configuration from its program
 * folder, fetches the newest version over HTTP and emits Update with whether an update is offered.
 * init gives each case a fresh temporary folder, and the case writes SkarnUpdaterConfig.txt and,
 * where needed, version.json there. runCheck runs the check, waits for the thread to finish and
 * insists on exactly one Update. The LoopbackHttpServer lives in the test's own thread, so it
 * answers while QSignalSpy::wait spins the event loop.
 */
#include "CheckVersionAsync.h"

#include "LoopbackHttpServer.h"
#include "NetFetch.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "KvTestRegistry.h"

namespace {

bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    // The result is true only when the whole content was written.
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

} // namespace

class TestCheckVersionAsync : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    // First: the configuration is process-wide and keeps what a file once set.
    void missingConfigurationOffersNothing();
    void check_data();
    void check();
    void checksOnItsOwnThread();
    void localVersionPath_data();
    void localVersionPath();

private:
    //! Runs one check over the program folder; the result of its one Update signal.
    bool runCheck(bool *ok);
    void configure(const QByteArray &url, const QByteArray &localPath);

    // A new folder is made in init, so no case sees files that an earlier case wrote.
    std::unique_ptr<QTemporaryDir> m_folder;
};

void TestCheckVersionAsync::initTestCase()
{
    // An unreachable server must not hold a case for the ten seconds of the default.
    NetFetch::setDefaultTimeout(2000);
}

void TestCheckVersionAsync::cleanupTestCase()
{
    // Restores the library default for any later test in the same process.
    NetFetch::setDefaultTimeout(NetFetch::DefaultTimeout);
}

void TestCheckVersionAsync::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
}

void TestCheckVersionAsync::configure(const QByteArray &url, const QByteArray &localPath)
{
    // The keys carry spaces around '=' and follow a '#' comment line, so the parser has to skip
    // comments and trim values.
    QVERIFY(writeFile(m_folder->filePath(QStringLiteral("SkarnUpdaterConfig.txt")),
                      "# where the newest version is told\n"
                      "VANTEV_VERSION_URL = " + url + "\n"
                      "LOCAL_VERSION_PATH = " + localPath + "\n"));
}

bool TestCheckVersionAsync::runCheck(bool *ok)
{
    *ok = false;
    auto *check = new CheckVersionAsync;
    check->setProgramFolder(m_folder->path());
    // The check deletes itself once its thread finishes.
    connect(check, &QThread::finished, check, &QObject::deleteLater);
    // Both spies are attached before start, so a fast thread cannot emit unseen.
    QSignalSpy updates(check, &CheckVersionAsync::Update);
    QSignalSpy finished(check, &QThread::finished);
    check->start();
    if (!finished.wait(10000))
        return false;
    *ok = updates.size() == 1;
    // ok is set only when exactly one Update came, and the result is that signal's first argument.
    return *ok && updates.at(0).at(0).toBool();
}

// version.json exists but no configuration file does, so the check must still emit its single
// Update, with false.
void TestCheckVersionAsync::missingConfigurationOffersNothing()
{
    QVERIFY(writeFile(m_folder->filePath(QStringLiteral("version.json")),
                      "{\"version\": \"1.0\"}"));
    bool ok;
    QCOMPARE(runCheck(&ok), false);
    QVERIFY(ok);
}

void TestCheckVersionAsync::check_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("localFile");
    QTest::addColumn<bool>("offered");

    const QByteArray installed("{\"name\": \"Pellow\", \"version\": \"1.2.3\"}");
    QTest::newRow("same version, line end") << 200 << QByteArray("1.2.3\r\n") << installed
                                            << false;
    QTest::newRow("larger") << 200 << QByteArray("1.10.0\r\n") << installed << true;
    QTest::newRow("larger in a later number") << 200 << QByteArray("1.2.4") << installed
                                              << true;
    QTest::newRow("smaller") << 200 << QByteArray("1.2.2\r\n") << installed << false;
    QTest::newRow("smaller though longer text") << 200 << QByteArray("1.1.99") << installed
                                                << false;
    QTest::newRow("same value, more numbers") << 200 << QByteArray("1.2.3.0") << installed
                                              << false;
    QTest::newRow("not found") << 404 << QByteArray("9.9.9\r\n") << installed << false;
    QTest::newRow("garbage") << 200 << QByteArray("<html>maintenance</html>\r\n") << installed
                             << false;
    QTest::newRow("empty body") << 200 << QByteArray() << installed << false;
    QTest::newRow("no installed version") << 200 << QByteArray("1.2.3\r\n") << QByteArray()
                                          << true;
    QTest::newRow("installed version unreadable") << 200 << QByteArray("1.2.3")
                                                  << QByteArray("{\"version\": 5}") << true;
}

void TestCheckVersionAsync::check()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, localFile);
    QFETCH(bool, offered);

    LoopbackHttpServer server;
    server.serve(QStringLiteral("/version"), status, body);
    configure(server.url().toEncoded(), "./version.json");
    if (!localFile.isEmpty())
        QVERIFY(writeFile(m_folder->filePath(QStringLiteral("version.json")), localFile));

    bool ok;
    QCOMPARE(runCheck(&ok), offered);
    QVERIFY(ok);
    // Exactly one request is made per case, also when the answer is refused or the local file is
    // missing.
    QCOMPARE(server.requestCount(), 1);
}

void TestCheckVersionAsync::checksOnItsOwnThread()
{
    // A port is taken and released at once, so nothing listens there and the connection is refused
    // rather than waiting out the timeout.
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    const QByteArray url = "http://127.0.0.1:" + QByteArray::number(closed.serverPort())
                           + "/version";
    closed.close();
    configure(url, "./version.json");

    CheckVersionAsync check;
    check.setProgramFolder(m_folder->path());
    QThread *emitter = nullptr;
    // A direct connection runs the slot on whichever thread emits. QVERIFY(emitter) also demands
    // an Update after a failed fetch.
    connect(&check, &CheckVersionAsync::Update, this,
            [&emitter] { emitter = QThread::currentThread(); }, Qt::DirectConnection);
    check.start();
    QVERIFY(check.wait(10000));
    QVERIFY(emitter);
    QVERIFY(emitter != QThread::currentThread());
    QVERIFY(emitter != thread());
}

void TestCheckVersionAsync::localVersionPath_data()
{
    QTest::addColumn<QString>("configured");
    QTest::addColumn<QString>("expected");

    // Only a leading "./" is replaced by the program folder: "./data/./v.json" becomes
    // "/opt/pellow/data/./v.json". "../" paths, absolute paths and the empty string pass through
    // unchanged.
    QTest::newRow("beside the program") << "./version.json" << "/opt/pellow/version.json";
    QTest::newRow("in a subfolder") << "./data/./v.json" << "/opt/pellow/data/./v.json";
    QTest::newRow("parent folder") << "../v.json" << "../v.json";
    QTest::newRow("without ./") << "/etc/pellow/version.json" << "/etc/pellow/version.json";
    QTest::newRow("empty") << "" << "";
}

void TestCheckVersionAsync::localVersionPath()
{
    QFETCH(QString, configured);
    QFETCH(QString, expected);
    QCOMPARE(CheckVersionAsync::localVersionPath(configured, QStringLiteral("/opt/pellow")),
             expected);
}

KV_TEST_MAIN(TestCheckVersionAsync)
#include "TestCheckVersionAsync.moc"
