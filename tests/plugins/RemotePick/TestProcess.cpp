#include "Process.h"

#include "KvTestDatabase.h"
#include "KvTranslator.h"
#include "RemotePickCase.h"
#include "StandInLog.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "KvTestRegistry.h"

using namespace RemotePickCase;

class TestProcess : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void answeredShowSendsLanguageAndFolder();
    void silentHelperIsAskedAboutOnceASecond();
    void lateAnswerIsAFailureAndRetried();
    void languageSwitchSendsTheLocaleAtOnce();
    void endedHelperIsNotStartedAgain();
    void destroyingEndsTheHelperAndTheWindow();
    void startsFromAProgramFolderWithABlank();

private:
    //! A Process whose helper logs to \a log; waits for the helper's start line.
    void startProcess(const StandInLog &log);

    QScopedPointer<KvTestDatabase> m_database;
    QScopedPointer<Process> m_process;
};

void TestProcess::init()
{
    QVERIFY2(portIsFree(), "a helper from elsewhere holds the port");
    KvTranslator::instance().setLanguageType(KvTranslator::English);
    m_database.reset(new KvTestDatabase);
}

void TestProcess::cleanup()
{
    m_process.reset();
    KvTestDatabase::endSession();
    m_database.reset();
    KvTranslator::instance().setLanguageType(KvTranslator::English);
}

void TestProcess::startProcess(const StandInLog &log)
{
    log.apply();
    m_process.reset(new Process);
    // On a loaded machine a Qt program may take a while to start.
    QTRY_COMPARE_WITH_TIMEOUT(log.starts().size(), 1, 20000);
}

void TestProcess::answeredShowSendsLanguageAndFolder()
{
    QTemporaryDir top;
    const QString dataPath = top.filePath(awkwardName());
    QVERIFY(QDir().mkpath(dataPath));
    StandInLog log(QStringLiteral("answer"));
    // No project yet, as when the pick page loads its tools at start.
    startProcess(log);
    QVERIFY(!QTest::currentTestFailed());
    Process *process = m_process.data();
    QVERIFY(openProject(*m_database, dataPath));

    const QJsonObject start = log.starts().first();
    QCOMPARE(start.value(QStringLiteral("listening")).toBool(), true);
    QCOMPARE(start.value(QStringLiteral("WORK_DIR")).toString(QStringLiteral("unset")), QString());
    QCOMPARE(start.value(QStringLiteral("LOCALE_DEFAULT")).toString(), QStringLiteral("en_US"));
    QCOMPARE(start.value(QStringLiteral("MAIN_PROGRESS")).toString(), QStringLiteral("1"));
    QCOMPARE(QDir(start.value(QStringLiteral("cwd")).toString()).canonicalPath(),
             QDir(helperFolder()).canonicalPath());

    process->requestShow();
    QWidget *loading = loadingWindow();
    QVERIFY(loading);
    QVERIFY(loading->isVisible());
    QVERIFY(loading->windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(loading->windowTitle(), QStringLiteral("Form"));
    QCOMPARE(loading->findChild<QLabel *>(QStringLiteral("label"))->text(),
             QStringLiteral("remote pick loading..."));

    QTRY_COMPARE_WITH_TIMEOUT(log.count(QStringLiteral("PUT /workdir")), 1, 10000);
    QTRY_VERIFY(!loading->isVisible());
    // On a loaded machine an answer may come late and the show request be retried. Both
    // follow-ups go at once, each on a connection of its own, so the service may see them
    // in either order.
    QStringList requests = log.requests();
    while (requests.size() > 2 && requests.first() == QStringLiteral("POST /show"))
        requests.removeFirst();
    requests.sort();
    QCOMPARE(requests, QStringList({QStringLiteral("GET /locale/en_US"),
                                    QStringLiteral("PUT /workdir")}));
    QCOMPARE(log.body(QStringLiteral("POST /show")), QByteArray());
    QJsonParseError error;
    const QJsonDocument body = QJsonDocument::fromJson(log.body(QStringLiteral("PUT /workdir")),
                                                       &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    QCOMPARE(body.object().keys(), QStringList{QStringLiteral("workdir")});
    QCOMPARE(body.object().value(QStringLiteral("workdir")).toString(), dataPath);
}

void TestProcess::silentHelperIsAskedAboutOnceASecond()
{
    StandInLog log(QStringLiteral("silent"));
    startProcess(log);
    QVERIFY(!QTest::currentTestFailed());
    Process *process = m_process.data();

    // 500 ms time-out and 500 ms pause: about one request a second.
    const QString show = QStringLiteral("POST /show");
    process->requestShow();
    QTest::qWait(4200);
    const int alone = log.count(show);
    QVERIFY2(alone >= 3 && alone <= 6, qPrintable(QString::number(alone)));
    QVERIFY(loadingWindow()->isVisible());

    // Just after a retry went out, the next is a second away: a trigger now adds a request
    // beside the one under way.
    const int before = log.count(show);
    QTRY_VERIFY_WITH_TIMEOUT(log.count(show) > before, 3000);
    const int underWay = log.count(show);
    process->requestShow();
    QTRY_COMPARE_WITH_TIMEOUT(log.count(show), underWay + 1, 450);
    // Both failures start the one retry timer, so the asking goes on at the same pace.
    QTest::qWait(4200);
    const int after = log.count(show) - underWay - 1;
    QVERIFY2(after >= 3 && after <= 6, qPrintable(QString::number(after)));
    QVERIFY(loadingWindow()->isVisible());
    QCOMPARE(log.count(QStringLiteral("PUT /workdir")), 0);
}

void TestProcess::lateAnswerIsAFailureAndRetried()
{
    StandInLog log(QStringLiteral("slow"));
    startProcess(log);
    QVERIFY(!QTest::currentTestFailed());
    Process *process = m_process.data();

    process->requestShow();
    QTRY_VERIFY_WITH_TIMEOUT(log.count(QStringLiteral("POST /show")) >= 3, 10000);
    QCOMPARE(log.requests().filter(QStringLiteral("/locale/")), QStringList());
    QCOMPARE(log.count(QStringLiteral("PUT /workdir")), 0);
    QVERIFY(loadingWindow()->isVisible());
}

void TestProcess::languageSwitchSendsTheLocaleAtOnce()
{
    StandInLog log(QStringLiteral("answer"));
    startProcess(log);
    QVERIFY(!QTest::currentTestFailed());

    // No show request before: the locale goes whether the helper is known to run or not.
    KvTranslator::instance().setLanguageType(KvTranslator::Chinese);
    QTRY_COMPARE(log.requests(), QStringList{QStringLiteral("GET /locale/zh_CN")});
    KvTranslator::instance().setLanguageType(KvTranslator::English);
    QTRY_COMPARE(log.requests(), QStringList({QStringLiteral("GET /locale/zh_CN"),
                                              QStringLiteral("GET /locale/en_US")}));
}

void TestProcess::endedHelperIsNotStartedAgain()
{
    StandInLog log(QStringLiteral("exit"));
    startProcess(log);
    QVERIFY(!QTest::currentTestFailed());
    Process *process = m_process.data();

    process->requestShow();
    QTest::qWait(2500);
    QCOMPARE(log.starts().size(), 1);
    QCOMPARE(log.requests(), QStringList());
    QVERIFY(loadingWindow()->isVisible());
}

void TestProcess::destroyingEndsTheHelperAndTheWindow()
{
    StandInLog log(QStringLiteral("silent"));
    startProcess(log);
    QVERIFY(!QTest::currentTestFailed());
    Process *process = m_process.data();

    process->requestShow();
    QTRY_COMPARE(log.count(QStringLiteral("POST /show")), 1);
    m_process.reset();
    QVERIFY(!loadingWindow());
    QVERIFY(portIsFree());
    // The request under way ends after the object: its failure must not reach it.
    QTest::qWait(1000);
    QCOMPARE(log.count(QStringLiteral("POST /show")), 1);
}

void TestProcess::startsFromAProgramFolderWithABlank()
{
    QTemporaryDir top;
    const QString folder = top.filePath(QStringLiteral("program folder"));
    const QString helper = folder + QStringLiteral("/remotepick-plugin-win32-x64");
    QVERIFY(QDir().mkpath(helper));
    const QString program = folder + QLatin1Char('/')
                            + QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), program));
    QVERIFY(QFile::copy(helperFolder() + QStringLiteral("/remotepick-plugin.exe"),
                        helper + QStringLiteral("/remotepick-plugin.exe")));

    // The copy runs the case that checks the helper's working folder against its own.
    QProcess copy;
    copy.setProcessChannelMode(QProcess::MergedChannels);
    copy.start(program, {QStringLiteral("TestProcess"),
                         QStringLiteral("answeredShowSendsLanguageAndFolder")});
    QVERIFY2(copy.waitForFinished(120000), qPrintable(copy.errorString()));
    const QByteArray output = copy.readAll();
    QVERIFY2(copy.exitStatus() == QProcess::NormalExit && copy.exitCode() == 0,
             output.constData());
    QVERIFY2(output.contains("PASS   : TestProcess::answeredShowSendsLanguageAndFolder()"),
             output.constData());
}

KV_TEST_MAIN(TestProcess)
#include "TestProcess.moc"
