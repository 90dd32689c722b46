/*
 * Starts the built quillon program with its own home and runtime folders, and drives it through
 * text commands. It creates a project on a folder whose name holds a space, then chooses the SEG-Y
 * menu entry. It fills the trace-table dialog with a 60-trace file and presses OK. It then expects
 * the header table window, an index of 16 bytes per trace beside the file, no message box and a
 * program still running. Screenshots of the dialog and the table are saved along the way.
 */
#include "KvProgramRun.h"
#include "KvQuillonTestSupport.h"
#include "KvSegyFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include "KvTestRegistry.h"

//! The tool in the real program, as a user reaches it from the SEG-Y page's menu. Under Xvfb
//! (the test run gives a display) the pictures show the real windows.
class TestTraceTableProgram : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void segyMenuOpensDialogAndTable();

private:
    // Sends one command and reports whether the program then prints a line with the given key and
    // value.
    bool answered(KvProgramRun &run, const QString &command, const QString &key,
                  const QString &value);

    QString m_program;
};

void TestTraceTableProgram::initTestCase()
{
    // KV_BIN_DIR must point at the built binaries; both the program and the TraceTable plugin must
    // exist before the run starts.
    m_program = qEnvironmentVariable("KV_BIN_DIR") + QStringLiteral("/quillon");
    QVERIFY2(QFile::exists(m_program), qPrintable(m_program));
    QVERIFY(QFile::exists(qEnvironmentVariable("KV_BIN_DIR")
                          + QStringLiteral("/plugins/modules/segy/libTraceTable.so")));
}

bool TestTraceTableProgram::answered(KvProgramRun &run, const QString &command,
                                     const QString &key, const QString &value)
{
    run.send(command);
    return run.waitForLine(key, value);
}

void TestTraceTableProgram::segyMenuOpensDialogAndTable()
{
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString home = root.filePath(QStringLiteral("home"));
    const QString runtime = root.filePath(QStringLiteral("runtime"));
    const QString data = root.filePath(QStringLiteral("line 7"));
    for (const QString &folder : {home, runtime, data})
        QVERIFY(QDir().mkpath(folder));
    // Owner-only access, as Qt expects of a runtime folder.
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                       | QFileDevice::ExeOwner);
    // Ten traces per shot: offsets step by 25 from -100, and station numbers follow i / 10 and i %
    // 10.
    KvSegyFile segy = KvSegyFile::regular(1, 60, 200);
    for (int i = 0; i < segy.traces.size(); ++i) {
        segy.traces[i].offset(25 * (i % 10) - 100).elevations(300 + i % 10, 310 + i / 10, 4);
        segy.traces[i].source(5000 + 50 * (i / 10), 6000).group(4900 + 25 * (i % 10), 6010);
        segy.traces[i].sourceLineStation(7, 101 + i / 10).groupLineStation(8, 201 + i % 10);
    }
    // Gives one trace a source elevation unlike the rest.
    segy.traces[13].set(KvSegyTrace::SourceElev, 4, 399);
    const QString segyName = data + QStringLiteral("/line7.sgy");
    QVERIFY(segy.write(segyName));

    KvProgramRun run(m_program, home, runtime);
    // The desktop line means the program is up; its error output is shown on failure.
    QVERIFY2(run.waitForKey(QStringLiteral("desktop")), qPrintable(run.errorOutput()));
    QVERIFY(answered(run, QStringLiteral("trigger action_New_Project"), QStringLiteral("dialog"),
                     QStringLiteral("KvProjectCreateDlg|New Project")));
    QVERIFY(answered(run, QStringLiteral("set txtProjectName Line 7"), QStringLiteral("set"),
                     QStringLiteral("txtProjectName")));
    QVERIFY(answered(run, QStringLiteral("set txtDataPath ") + data, QStringLiteral("set"),
                     QStringLiteral("txtDataPath")));
    QVERIFY(answered(run, QStringLiteral("click btnOk"), QStringLiteral("clicked"),
                     QStringLiteral("btnOk")));
    QVERIFY2(run.waitForLine(QStringLiteral("project"), QStringLiteral("Line 7")),
             qPrintable(run.errorOutput()));

    // The shown entry below the page's separator; the page's own one stays hidden.
    const QString entry = QStringLiteral("SEGY|Browse SEGY Header");
    QVERIFY(answered(run, QStringLiteral("menu ") + entry, QStringLiteral("triggered"), entry));
    QVERIFY2(run.waitForLine(QStringLiteral("dialog"),
                             QStringLiteral("TraceTableDialog|Browse Segy Header")),
             qPrintable(run.errorOutput()));
    QVERIFY(answered(run, QStringLiteral("set segyName ") + segyName, QStringLiteral("set"),
                     QStringLiteral("segyName")));
    // A short wait lets the dialog paint before the screenshot.
    QTest::qWait(300);
    const QString dialog = KvQuillonTestSupport::artifact(QStringLiteral("quillon_tracetable_dialog.png"));
    QVERIFY(answered(run, QStringLiteral("grab ") + dialog, QStringLiteral("grabbed"), dialog));

    QVERIFY(answered(run, QStringLiteral("click okButton"), QStringLiteral("clicked"),
                     QStringLiteral("okButton")));
    QVERIFY2(run.waitForLine(QStringLiteral("dialog"),
                             QStringLiteral("ShowHeaderTable|Browse SEGY Header")),
             qPrintable(run.errorOutput()));
    // 60 traces at 16 bytes a record: 960 bytes.
    QCOMPARE(QFileInfo(segyName + QStringLiteral(".index")).size(), qint64(16 * 60));
    QTest::qWait(500);
    const QString table = KvQuillonTestSupport::artifact(QStringLiteral("quillon_tracetable_table.png"));
    QVERIFY(answered(run, QStringLiteral("grab ") + table, QStringLiteral("grabbed"), table));
    // No message box was reported, and the program is still running after the table opens.
    QVERIFY(run.value(QStringLiteral("box")).isNull());
    QVERIFY(run.isRunning());
}

KV_TEST_MAIN(TestTraceTableProgram)
#include "TestTraceTableProgram.moc"
