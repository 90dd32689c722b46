/*
 * Runs the real program against an HTTP server started inside the test and checks how it reacts to
 * the version that server reports. Before each case, init makes a fresh temporary root with
 * private home and runtime folders. makeProgramFolder then fills a copied program folder with an
 * updater script that writes a marker file, a local version of 1.0.0 and an updater configuration
 * aimed at the server. It must succeed before start launches the program. The helpers then read
 * the key values the run reports: whether a window and a prompt appeared, whether the program
 * closed, and whether the marker was written.
 */
#include "KvProgramRun.h"
#include "KvThreadedHttpServer.h"
#include "LoopbackHttpServer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "KvTestRegistry.h"

namespace {

// Creates the parent folders, writes the content and then applies the permissions, returning false
// when opening fails, the write comes up short or the permissions cannot be set; thanks to
// short-circuiting, permissions are only set after a complete write.
bool writeFile(const QString &path, const QByteArray &content,
               QFileDevice::Permissions permissions = QFileDevice::ReadOwner
                                                      | QFileDevice::WriteOwner)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size()
           && file.setPermissions(permissions);
}

// Returns an empty list when the file cannot be opened; empty lines are dropped, so "a\n\nb\n"
// gives {"a", "b"} and a trailing newline adds no empty entry.
QStringList readLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

// The update road of the real program under Xvfb: its own program folder with the updater
// configuration, a version server started here and a stand-in updater that leaves a marker.
class TestQuillonUpdate : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void acceptedUpdateClosesAndStartsUpdater();
    void declinedUpdateKeepsRunning();
    void olderVersionAsksNothing();

private:
    //! The program folder with a configuration that asks \a server and installed version
    //! 1.0.0; the program's path.
    QString makeProgramFolder(const KvThreadedHttpServer &server);
    std::unique_ptr<KvProgramRun> start(const QString &program,
                                        const QStringList &environment = QStringList());
    //! Waits for the main window, then for the prompt.
    void expectPrompt(KvProgramRun &run);
    void closeNormally(KvProgramRun &run);

    // Replaced in every init, which destroys the previous temporary root, so each test case starts
    // without the marker or program folder of the one before.
    std::unique_ptr<QTemporaryDir> m_root;
    QString m_folder;
    QString m_marker;
};

void TestQuillonUpdate::init()
{
    // Qt Test calls init before each test slot, so every case gets its own root.
    m_root = std::make_unique<QTemporaryDir>();
    QVERIFY(m_root->isValid());
    m_folder = m_root->filePath(QStringLiteral("program"));
    m_marker = m_root->filePath(QStringLiteral("marker"));
    for (const char *folder : {"home", "runtime"})
        QVERIFY(QDir().mkpath(m_root->filePath(QLatin1String(folder))));
    // Limits the runtime folder to its owner, so the program finds a runtime folder private to the
    // user; the return value is not checked.
    QFile::setPermissions(m_root->filePath(QStringLiteral("runtime")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner
                              | QFileDevice::ExeOwner);
}

QString TestQuillonUpdate::makeProgramFolder(const KvThreadedHttpServer &server)
{
    const QString program = KvProgramRun::copyProgram(m_folder, true);
    // Encoded with the local file name encoding so the script names the same file the test later
    // looks for.
    const QByteArray marker = QFile::encodeName(m_marker);
    // Writes its working folder, then each argument a line; renamed into place whole.
    const QByteArray updater = "#!/bin/sh\n"
                               "{ pwd; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > '"
                               + marker + ".tmp' && mv '" + marker + ".tmp' '" + marker + "'\n";
    // Short-circuiting stops at the first failed write; the local version 1.0.0 is what the served
    // versions are compared against in the three cases.
    const bool written =
        writeFile(m_folder + QStringLiteral("/updater/update.sh"), updater,
                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner)
        && writeFile(m_folder + QStringLiteral("/version.json"), "{\"version\": \"1.0.0\"}")
        && writeFile(m_folder + QStringLiteral("/SkarnUpdaterConfig.txt"),
                     "# Pellow updater\n"
                     "VANTEV_VERSION_URL = " + server.url(QStringLiteral("/version")).toEncoded()
                         + "\n"
                           "LOCAL_VERSION_PATH = ./version.json\n"
                           "APP_PATH = /updater/update.sh\n");
    // An empty path signals failure, and every caller checks for it before starting the program.
    return written ? program : QString();
}

std::unique_ptr<KvProgramRun> TestQuillonUpdate::start(const QString &program,
                                                       const QStringList &environment)
{
    // The program gets the test's private home and runtime folders plus any extra environment
    // entries, such as the prompt answer used by declinedUpdateKeepsRunning.
    return std::make_unique<KvProgramRun>(program, m_root->filePath(QStringLiteral("home")),
                                          m_root->filePath(QStringLiteral("runtime")),
                                          environment);
}

void TestQuillonUpdate::expectPrompt(KvProgramRun &run)
{
    // A missing window usually means the program failed to start, so its error output is printed
    // with the failure.
    QVERIFY2(run.waitForKey(QStringLiteral("window")), qPrintable(run.errorOutput()));
    QVERIFY(run.waitForKey(QStringLiteral("box")));
    // The box value is "title|text", the same layout the start probe prints for message boxes.
    QCOMPARE(run.value(QStringLiteral("box")),
             QStringLiteral("Update|There is a new version ready, do you want to update now?"));
    QCOMPARE(run.value(QStringLiteral("buttons")), QStringLiteral("OK|Cancel"));
}

void TestQuillonUpdate::closeNormally(KvProgramRun &run)
{
    // After "close", the program must report closed=1 and then exit without crashing and with code
    // 0.
    run.send(QStringLiteral("close"));
    QVERIFY(run.waitForKey(QStringLiteral("closed")));
    QCOMPARE(run.value(QStringLiteral("closed")), QStringLiteral("1"));
    QVERIFY(run.waitForEnd());
    QVERIFY(!run.crashed());
    QCOMPARE(run.exitCode(), 0);
}

void TestQuillonUpdate::acceptedUpdateClosesAndStartsUpdater()
{
    KvThreadedHttpServer server([](LoopbackHttpServer &http) {
        // 1.2.3 is newer than the local 1.0.0, so a prompt is expected; the trailing CRLF checks
        // that the program accepts the version with a line ending.
        http.serve(QStringLiteral("/version"), 200, "1.2.3\r\n");
    });
    const QString program = makeProgramFolder(server);
    QVERIFY(!program.isEmpty());

    // The prompt is answered as Enter would: with "OK".
    std::unique_ptr<KvProgramRun> run = start(program);
    expectPrompt(*run);
    // Accepting must end the program by itself, with no close being sent.
    QVERIFY(run->waitForEnd());
    QVERIFY(!run->crashed());
    QCOMPARE(run->exitCode(), 0);
    // The window went through its own close, not only through its deletion at the end.
    QCOMPARE(run->value(QStringLiteral("closing")), QStringLiteral("Pellow"));
    // Exactly one version request per start.
    QCOMPARE(server.requestCount(), 1);

    // The updater script may finish only after the program has ended, so the marker is polled for
    // up to ten seconds.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(m_marker), 10000);
    // Started from its own folder, without arguments.
    QCOMPARE(readLines(m_marker),
             QStringList{QDir(m_folder + QStringLiteral("/updater")).canonicalPath()});
}

void TestQuillonUpdate::declinedUpdateKeepsRunning()
{
    KvThreadedHttpServer server([](LoopbackHttpServer &http) {
        http.serve(QStringLiteral("/version"), 200, "1.2.3\r\n");
    });
    const QString program = makeProgramFolder(server);
    QVERIFY(!program.isEmpty());

    // With the answer set to No, the prompt is declined instead of confirmed.
    std::unique_ptr<KvProgramRun> run = start(program, {QStringLiteral("KV_HOOK_ANSWERS=No")});
    expectPrompt(*run);
    // Leaves time for a wrongly started close to show up before the run is checked.
    QTest::qWait(300);
    QVERIFY(run->isRunning());
    QVERIFY(run->value(QStringLiteral("closing")).isNull());
    closeNormally(*run);
    // A declined update must never run the updater script.
    QVERIFY(!QFile::exists(m_marker));
}

void TestQuillonUpdate::olderVersionAsksNothing()
{
    KvThreadedHttpServer server([](LoopbackHttpServer &http) {
        // 0.9.12 is older than 1.0.0 because its first component 0 is below 1, so no prompt may
        // appear.
        http.serve(QStringLiteral("/version"), 200, "0.9.12\r\n");
    });
    const QString program = makeProgramFolder(server);
    QVERIFY(!program.isEmpty());

    std::unique_ptr<KvProgramRun> run = start(program);
    QVERIFY2(run->waitForKey(QStringLiteral("window")), qPrintable(run->errorOutput()));
    // Waits until the version has actually been fetched, so the silence checked next follows the
    // answer rather than a request still pending.
    QTRY_COMPARE_WITH_TIMEOUT(server.requestCount(), 1, 10000);
    // Time for an answer to reach the prompt, which must stay silent.
    QTest::qWait(500);
    QVERIFY(run->value(QStringLiteral("box")).isNull());
    closeNormally(*run);
    QVERIFY(!QFile::exists(m_marker));
}

KV_TEST_MAIN(TestQuillonUpdate)
#include "TestQuillonUpdate.moc"
