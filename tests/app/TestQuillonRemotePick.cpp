#include "KvProgramRun.h"
#include "StandInLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "KvTestRegistry.h"

// The real program asks its remote-picking helper to show itself: a copy of the program
// folder holds the stand-in helper where the real one is installed.
class TestQuillonRemotePick : public QObject
{
    Q_OBJECT

private slots:
    // Checks the port, then makes fresh user folders and the program folder for each test.
    void init();

    void pickMenuAsksTheHelper();
    void waitingWindowWhileTheHelperIsSilent();

private:
    //! The program of the folder, with the stand-in of \a log, its main window up.
    std::unique_ptr<KvProgramRun> start(const StandInLog &log);
    bool answered(KvProgramRun &run, const QString &command, const QString &key,
                  const QString &value);
    //! A new project with the data folder \a data, through the program's own dialog.
    void newProject(KvProgramRun &run, const QString &data);
    void closeNormally(KvProgramRun &run);
    static bool portIsFree();

    std::unique_ptr<QTemporaryDir> m_root;
    QString m_home;
    QString m_runtime;
    QString m_program;
};

void TestQuillonRemotePick::init()
{
    // Done first, so a port held by anything else stops the test before a run starts.
    QVERIFY2(portIsFree(), "a helper from elsewhere holds the port");
    m_root = std::make_unique<QTemporaryDir>();
    QVERIFY(m_root->isValid());
    QVERIFY(KvProgramRun::makeUserFolders(m_root->path(), m_home, m_runtime));

    // The built plugins, and the helper in its folder beside the program.
    const QString folder = m_root->filePath(QStringLiteral("program folder"));
    m_program = KvProgramRun::copyProgram(folder, true);
    QVERIFY(!m_program.isEmpty());
    QVERIFY(QFile::link(qEnvironmentVariable("KV_BIN_DIR") + QStringLiteral("/plugins"),
                        folder + QStringLiteral("/plugins")));
    const QString helper = folder + QStringLiteral("/remotepick-plugin-win32-x64");
    QVERIFY(QDir().mkpath(helper));
    QVERIFY(QFile::copy(QStringLiteral(REMOTEPICK_STANDIN),
                        helper + QStringLiteral("/remotepick-plugin.exe")));
}

std::unique_ptr<KvProgramRun> TestQuillonRemotePick::start(const StandInLog &log)
{
    // log.environment() gives the extra environment entries for the run.
    auto run = std::make_unique<KvProgramRun>(m_program, m_home, m_runtime, log.environment());
    // The run is returned even when the desktop line never comes. The error output is printed so
    // the checks that then fail have context.
    if (!run->waitForKey(QStringLiteral("desktop")))
        qWarning().noquote() << run->errorOutput();
    return run;
}

bool TestQuillonRemotePick::answered(KvProgramRun &run, const QString &command,
                                     const QString &key, const QString &value)
{
    run.send(command);
    return run.waitForLine(key, value);
}

// Its QVERIFYs return only from this helper, so callers check QTest::currentTestFailed() right
// after.
void TestQuillonRemotePick::newProject(KvProgramRun &run, const QString &data)
{
    QVERIFY(QDir().mkpath(data));
    QVERIFY(answered(run, QStringLiteral("trigger action_New_Project"),
                     QStringLiteral("dialog"), QStringLiteral("KvProjectCreateDlg|New Project")));
    QVERIFY(answered(run, QStringLiteral("set txtProjectName Remote"), QStringLiteral("set"),
                     QStringLiteral("txtProjectName")));
    QVERIFY(answered(run, QStringLiteral("set txtDataPath ") + data, QStringLiteral("set"),
                     QStringLiteral("txtDataPath")));
    QVERIFY(answered(run, QStringLiteral("click btnOk"), QStringLiteral("clicked"),
                     QStringLiteral("btnOk")));
    QVERIFY2(run.waitForLine(QStringLiteral("project"), QStringLiteral("Remote")),
             qPrintable(run.errorOutput()));
}

void TestQuillonRemotePick::closeNormally(KvProgramRun &run)
{
    run.send(QStringLiteral("close"));
    QVERIFY(run.waitForLine(QStringLiteral("closed"), QStringLiteral("1")));
    QVERIFY(run.waitForEnd());
    QVERIFY(!run.crashed());
    QCOMPARE(run.exitCode(), 0);
}

bool TestQuillonRemotePick::portIsFree()
{
    // Listening succeeds only when no other socket holds the port. The probe's destructor closes
    // it again.
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHost, 9688);
}

void TestQuillonRemotePick::pickMenuAsksTheHelper()
{
    StandInLog log(QStringLiteral("answer"));
    std::unique_ptr<KvProgramRun> run = start(log);
    // The pick page loads its tools at start, and the tool starts its helper.
    QTRY_COMPARE_WITH_TIMEOUT(log.starts().size(), 1, 30000);
    const QJsonObject started = log.starts().first();
    // The "unset" default comes back only when the key is absent, so this requires WORK_DIR to be
    // present and empty.
    QCOMPARE(started.value(QStringLiteral("WORK_DIR")).toString(QStringLiteral("unset")),
             QString());
    QCOMPARE(started.value(QStringLiteral("LOCALE_DEFAULT")).toString(), QStringLiteral("en_US"));
    QCOMPARE(started.value(QStringLiteral("MAIN_PROGRESS")).toString(), QStringLiteral("1"));
    QVERIFY(answered(*run, QStringLiteral("menu Pick|Remote Pick"), QStringLiteral("refused"),
                     QStringLiteral("menu Pick|Remote Pick")));

    // A data path with quotes, a backslash and spaces must reach the helper unchanged in the JSON
    // body.
    const QString data = m_home + QStringLiteral("/say \"pick\" \\ now");
    newProject(*run, data);
    QVERIFY(!QTest::currentTestFailed());
    QVERIFY(answered(*run, QStringLiteral("menu Pick|Remote Pick"), QStringLiteral("triggered"),
                     QStringLiteral("Pick|Remote Pick")));
    // The wait ends once the work folder has been sent. The first request must have been POST
    // /show.
    QTRY_COMPARE_WITH_TIMEOUT(log.count(QStringLiteral("PUT /workdir")), 1, 10000);
    QCOMPARE(log.requests().first(), QStringLiteral("POST /show"));
    QVERIFY(log.requests().contains(QStringLiteral("GET /locale/en_US")));
    const QJsonObject body =
        QJsonDocument::fromJson(log.body(QStringLiteral("PUT /workdir"))).object();
    QCOMPARE(body.value(QStringLiteral("workdir")).toString(), data);

    closeNormally(*run);
    // The tool ends its helper as the program ends.
    QVERIFY(portIsFree());
}

void TestQuillonRemotePick::waitingWindowWhileTheHelperIsSilent()
{
    StandInLog log(QStringLiteral("silent"));
    std::unique_ptr<KvProgramRun> run = start(log);
    QTRY_COMPARE_WITH_TIMEOUT(log.starts().size(), 1, 30000);
    newProject(*run, m_home + QStringLiteral("/line 20"));
    QVERIFY(!QTest::currentTestFailed());
    QVERIFY(answered(*run, QStringLiteral("menu Pick|Remote Pick"), QStringLiteral("triggered"),
                     QStringLiteral("Pick|Remote Pick")));
    QTRY_VERIFY_WITH_TIMEOUT(log.count(QStringLiteral("POST /show")) >= 2, 10000);

    const QString folder = qEnvironmentVariable("KV_BIN_DIR") + QStringLiteral("/../artifacts");
    QVERIFY(QDir().mkpath(folder));
    const QString picture = QDir(folder).absoluteFilePath(QStringLiteral("remotepick_loading.png"));
    QVERIFY(answered(*run, QStringLiteral("grab ") + picture, QStringLiteral("grabbed"), picture));
    // While the helper stays silent, no work folder is sent.
    QCOMPARE(log.count(QStringLiteral("PUT /workdir")), 0);
    // The waiting window, still shown, does not keep the program from ending.
    closeNormally(*run);
    // The helper's port is free again after the program ends.
    QVERIFY(portIsFree());
}

KV_TEST_MAIN(TestQuillonRemotePick)
#include "TestQuillonRemotePick.moc"
