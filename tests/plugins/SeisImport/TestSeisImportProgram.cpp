#include "KvProgramRun.h"
#include "KvSurvey.h"
#include "OryxData.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <algorithm>

#include "KvTestRegistry.h"

//! The tool in the real program, as a user reaches it from the pick page's menu. Under Xvfb
//! (the test run gives a display) the pictures show the real windows.
class TestSeisImportProgram : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pickMenuRunsTheJob();

private:
    static bool answered(KvProgramRun &run, const QString &command, const QString &key,
                         const QString &value);
    static QString artifact(const QString &name);
    //! The lines of the project's conversion log once it holds its closing line.
    static QStringList finishedLog(const QString &logFolder, int timeoutMs);

    QString m_program;
};

void TestSeisImportProgram::initTestCase()
{
    m_program = qEnvironmentVariable("KV_BIN_DIR") + QStringLiteral("/quillon");
    QVERIFY2(QFile::exists(m_program), qPrintable(m_program));
    QVERIFY(QFile::exists(qEnvironmentVariable("KV_BIN_DIR")
                          + QStringLiteral("/plugins/modules/pick/libSeisImport.so")));
}

bool TestSeisImportProgram::answered(KvProgramRun &run, const QString &command,
                                     const QString &key, const QString &value)
{
    run.send(command);
    return run.waitForLine(key, value);
}

QString TestSeisImportProgram::artifact(const QString &name)
{
    const QString folder = qEnvironmentVariable("KV_BIN_DIR") + QStringLiteral("/../artifacts");
    QDir().mkpath(folder);
    return QDir(folder).absoluteFilePath(name);
}

QStringList TestSeisImportProgram::finishedLog(const QString &logFolder, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        const QStringList logs =
            QDir(logFolder).entryList({QStringLiteral("SeisImport_*.txt")}, QDir::Files);
        if (!logs.isEmpty()) {
            QFile file(QDir(logFolder).filePath(logs.first()));
            if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
                const QStringList lines = QTextStream(&file).readAll().split(QLatin1Char('\n'));
                if (lines.contains(QStringLiteral("The jobs of transforming Segy to YDF"
                                                  " finished.")))
                    return lines;
            }
        }
        QTest::qWait(100);
    }
    return QStringList();
}

void TestSeisImportProgram::pickMenuRunsTheJob()
{
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString home = root.filePath(QStringLiteral("home"));
    const QString runtime = root.filePath(QStringLiteral("runtime"));
    const QString data = root.filePath(QStringLiteral("line 7"));
    for (const QString &folder : {home, runtime, data})
        QVERIFY(QDir().mkpath(folder));
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                       | QFileDevice::ExeOwner);
    const QString segy = data + QStringLiteral("/shot7.sgy");
    const QString missing = data + QStringLiteral("/gone.sgy");
    KvSurvey survey;
    survey.format = 1;
    survey.intervalUs = 2000;
    survey.samples = 400;
    QVERIFY(survey.write(segy));

    // The two Add clicks are answered with one file each.
    KvProgramRun run(m_program, home, runtime,
                     {QStringLiteral("KV_HOOK_FILES=") + segy + QLatin1Char('|') + missing});
    QVERIFY2(run.waitForKey(QStringLiteral("desktop")), qPrintable(run.errorOutput()));
    QVERIFY(answered(run, QStringLiteral("trigger action_New_Project"),
                     QStringLiteral("dialog"), QStringLiteral("KvProjectCreateDlg|New Project")));
    QVERIFY(answered(run, QStringLiteral("set txtProjectName Line 7"), QStringLiteral("set"),
                     QStringLiteral("txtProjectName")));
    QVERIFY(answered(run, QStringLiteral("set txtDataPath ") + data, QStringLiteral("set"),
                     QStringLiteral("txtDataPath")));
    QVERIFY(answered(run, QStringLiteral("click btnOk"), QStringLiteral("clicked"),
                     QStringLiteral("btnOk")));
    QVERIFY2(run.waitForLine(QStringLiteral("project"), QStringLiteral("Line 7")),
             qPrintable(run.errorOutput()));

    QVERIFY(answered(run, QStringLiteral("menu &Pick|Segy to YDF"), QStringLiteral("triggered"),
                     QStringLiteral("&Pick|Segy to YDF")));
    QVERIFY2(run.waitForLine(QStringLiteral("dialog"),
                             QStringLiteral("SeisImportDialog|Segy to YDF")),
             qPrintable(run.errorOutput()));
    for (int i = 0; i < 2; ++i) {
        QVERIFY(answered(run, QStringLiteral("click addButton"), QStringLiteral("clicked"),
                         QStringLiteral("addButton")));
        // Both chooser lines read alike: count them, reading the program's output meanwhile.
        for (int wait = 0; wait < 100 && run.values(QStringLiteral("file")).size() <= i; ++wait)
            run.waitForKey(QStringLiteral("unsent"), 100);
        QCOMPARE(run.values(QStringLiteral("file")).size(), i + 1);
    }
    QCOMPARE(run.value(QStringLiteral("file")), QStringLiteral("Add(multiSelect)|") + data);
    // The missing file is red and keeps OK disabled.
    QVERIFY(answered(run, QStringLiteral("click okButton"), QStringLiteral("refused"),
                     QStringLiteral("click okButton")));
    const QString dialog = artifact(QStringLiteral("quillon_seisimport_dialog.png"));
    QVERIFY(answered(run, QStringLiteral("grab ") + dialog, QStringLiteral("grabbed"), dialog));

    QVERIFY(answered(run, QStringLiteral("selectrow segyTableView 1"), QStringLiteral("selected"),
                     QStringLiteral("segyTableView|1")));
    QVERIFY(answered(run, QStringLiteral("click deleteButton"), QStringLiteral("clicked"),
                     QStringLiteral("deleteButton")));
    QTest::qWait(200);
    QVERIFY(answered(run, QStringLiteral("click okButton"), QStringLiteral("clicked"),
                     QStringLiteral("okButton")));

    const QStringList log = finishedLog(data + QStringLiteral("/log"), 60000);
    QVERIFY2(!log.isEmpty(), qPrintable(run.errorOutput()));
    QVERIFY(log.contains(QStringLiteral("Create geometry file, please wait ...")));
    QVERIFY(log.contains(QStringLiteral("Number of job cards: 1")));
    QVERIFY(!log.join(QLatin1Char('\n')).contains(missing));
    QVERIFY(QFile::exists(segy + QStringLiteral(".index")));
    QVERIFY(QFile::exists(segy + QStringLiteral(".geo")));
    QVERIFY(run.value(QStringLiteral("box")).isNull());
    // The card writes its YDF file and closes with its summary block.
    const QString ydfPath = segy + QStringLiteral("_o0-3500_8ms_1byte.ydf");
    const QString summaryLine = QStringLiteral("Output YDF File: ") + ydfPath;
    QVERIFY2(std::any_of(log.begin(), log.end(),
                         [&](const QString &line) { return line.trimmed() == summaryLine; }),
             qPrintable(log.join(QLatin1Char('\n'))));
    QFile ydf(ydfPath);
    QVERIFY(ydf.open(QIODevice::ReadOnly));
    OryxData reader(&ydf);
    QVERIFY(reader.isValid());
    QCOMPARE(reader.sources(), survey.shots);
    QCOMPARE(reader.totalTrs(), survey.traceCount());
    QCOMPARE(int(reader.samRate()), 8000);

    const QString task = QStringLiteral("SeisImport: ") + segy
                         + QStringLiteral("_o0-3500_8ms_1byte.ydf ...");
    run.send(QStringLiteral("task 0"));
    QVERIFY2(run.waitForKey(QStringLiteral("task")), qPrintable(run.errorOutput()));
    QVERIFY2(run.value(QStringLiteral("task")).contains(task),
             qPrintable(run.value(QStringLiteral("task"))));
    QTest::qWait(500);
    const QString report = artifact(QStringLiteral("quillon_seisimport_report.png"));
    QVERIFY(answered(run, QStringLiteral("grab ") + report, QStringLiteral("grabbed"), report));

    run.send(QStringLiteral("close"));
    QVERIFY(run.waitForKey(QStringLiteral("closed")));
    QCOMPARE(run.value(QStringLiteral("closed")), QStringLiteral("1"));
    QVERIFY(run.waitForEnd());
    QVERIFY(!run.crashed());
}

KV_TEST_MAIN(TestSeisImportProgram)
#include "TestSeisImportProgram.moc"
