/*
 * Runs the built program end to end and checks that the SEG-Y menu's export tool writes a correct
 * subset. initTestCase finds the executable and the plugin library under KV_BIN_DIR.
 * segyMenuRunsTheTool then creates a project on a temporary data folder, opens the export dialog
 * and answers its file dialogs through the KV_HOOK_FILES list. It compares the written file and
 * its index with TraceWriterFixture's expectations. Each step sends one text command and waits for
 * a keyed reply line, so a step only starts after the program has acknowledged the previous one.
 */
#include "KvProgramRun.h"
#include "TraceWriterFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include "KvTestRegistry.h"

//! The tool in the real program, as a user reaches it from the SEG-Y page's menu. Under Xvfb
//! (the test run gives a display) the picture shows the real dialog.
class TestTraceWriterProgram : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void segyMenuRunsTheTool();

private:
    // Sends one command and returns what waitForLine reports for the expected key and value, so a
    // QVERIFY around it stops the test at the first command whose reply is not seen.
    bool answered(KvProgramRun &run, const QString &command, const QString &key,
                  const QString &value);
    // Returns an absolute path in the artifacts folder beside KV_BIN_DIR, creating the folder
    // first; mkpath's result is not checked.
    static QString artifact(const QString &name);

    // Executable path set once in initTestCase and started by each KvProgramRun.
    QString m_program;
};

void TestTraceWriterProgram::initTestCase()
{
    // When KV_BIN_DIR is unset, qEnvironmentVariable gives an empty string and the path is just
    // /quillon; the check below then prints that path as its message.
    m_program = qEnvironmentVariable("KV_BIN_DIR") + QStringLiteral("/quillon");
    QVERIFY2(QFile::exists(m_program), qPrintable(m_program));
    // Checks the plugin library as well, so a missing plugin build fails here rather than later at
    // the menu step.
    QVERIFY(QFile::exists(qEnvironmentVariable("KV_BIN_DIR")
                          + QStringLiteral("/plugins/modules/segy/libTraceWriter.so")));
}

bool TestTraceWriterProgram::answered(KvProgramRun &run, const QString &command,
                                      const QString &key, const QString &value)
{
    run.send(command);
    return run.waitForLine(key, value);
}

QString TestTraceWriterProgram::artifact(const QString &name)
{
    const QString folder = qEnvironmentVariable("KV_BIN_DIR") + QStringLiteral("/../artifacts");
    QDir().mkpath(folder);
    return QDir(folder).absoluteFilePath(name);
}

void TestTraceWriterProgram::segyMenuRunsTheTool()
{
    // Everything below, including the exported output and its log folder, lives in this folder and
    // is removed when root goes out of scope.
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString home = root.filePath(QStringLiteral("home"));
    const QString runtime = root.filePath(QStringLiteral("runtime"));
    // The folder name holds a blank, so every command that carries the data path carries a blank
    // too.
    const QString data = root.filePath(QStringLiteral("line 5"));
    QVERIFY(QDir().mkpath(home));
    QVERIFY(QDir().mkpath(runtime));
    QVERIFY(QDir().mkpath(data));
    // Restricts the runtime folder to the owner (read, write and execute only).
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                       | QFileDevice::ExeOwner);
    const QString input = data + QStringLiteral("/shots.sgy");
    // Three shots of 12 traces each, format code 1, 2000 us interval: 36 input traces in all.
    QVERIFY(TraceWriterFixture::threeShots(1, 2000).write(input));
    // This file is never created; it is only the answer to the second Add.
    const QString missing = data + QStringLiteral("/gone.sgy");

    // The three Adds are answered with the input, a missing file, and the input again.
    KvProgramRun run(m_program, home, runtime,
                     {QStringLiteral("KV_HOOK_FILES=") + input + QLatin1Char('|') + missing
                      + QLatin1Char('|') + input});
    // On failure the message shows the program's error output, which is the only clue when startup
    // goes wrong.
    QVERIFY2(run.waitForKey(QStringLiteral("desktop")), qPrintable(run.errorOutput()));
    QVERIFY(answered(run, QStringLiteral("trigger action_New_Project"), QStringLiteral("dialog"),
                     QStringLiteral("KvProjectCreateDlg|New Project")));
    QVERIFY(answered(run, QStringLiteral("set txtProjectName Line 5"), QStringLiteral("set"),
                     QStringLiteral("txtProjectName")));
    QVERIFY(answered(run, QStringLiteral("set txtDataPath ") + data, QStringLiteral("set"),
                     QStringLiteral("txtDataPath")));
    QVERIFY(answered(run, QStringLiteral("click btnOk"), QStringLiteral("clicked"),
                     QStringLiteral("btnOk")));
    // The project must be open before the SEG-Y menu is used, since its data path becomes the file
    // dialogs' start folder checked below.
    QVERIFY2(run.waitForLine(QStringLiteral("project"), QStringLiteral("Line 5")),
             qPrintable(run.errorOutput()));

    // The & marks a menu mnemonic; the same string is both the command's argument and the expected
    // reply value.
    const QString entry = QStringLiteral("SE&GY|Export SEGY");
    QVERIFY(answered(run, QStringLiteral("menu ") + entry, QStringLiteral("triggered"), entry));
    QVERIFY2(run.waitForLine(QStringLiteral("dialog"),
                             QStringLiteral("TraceWriterDialog|Export SEGY")),
             qPrintable(run.errorOutput()));
    QVERIFY(answered(run, QStringLiteral("click addButton"), QStringLiteral("clicked"),
                     QStringLiteral("addButton")));
    QVERIFY(answered(run, QStringLiteral("click addButton"), QStringLiteral("clicked"),
                     QStringLiteral("addButton")));
    // A click runs later from the program's event loop: wait for both file dialogs.
    for (int i = 0; i < 300 && run.values(QStringLiteral("file")).size() < 2; ++i)
        run.waitForKey(QStringLiteral("none"), 100);
    // The loop above polls up to 300 times at 100 ms, about 30 s, for two file lines; both dialogs
    // must have opened in multi-select mode on the project's data folder.
    QCOMPARE(run.values(QStringLiteral("file")),
             (QStringList{QStringLiteral("Open(multiSelect)|") + data,
                          QStringLiteral("Open(multiSelect)|") + data}));
    // A red file keeps OK disabled.
    QVERIFY(answered(run, QStringLiteral("click okButton"), QStringLiteral("refused"),
                     QStringLiteral("click okButton")));
    // Gives the program 300 ms before the picture is grabbed.
    QTest::qWait(300);
    const QString picture = artifact(QStringLiteral("quillon_tracewriter_dialog.png"));
    QVERIFY(answered(run, QStringLiteral("grab ") + picture, QStringLiteral("grabbed"), picture));

    // Clearing empties the list, so the third Add, answered with the input again, leaves only a
    // readable file and OK can be used.
    QVERIFY(answered(run, QStringLiteral("click clearButton"), QStringLiteral("clicked"),
                     QStringLiteral("clearButton")));
    QVERIFY(answered(run, QStringLiteral("click addButton"), QStringLiteral("clicked"),
                     QStringLiteral("addButton")));
    // No check follows this wait; if the third dialog is not seen, the later steps fail instead.
    for (int i = 0; i < 300 && run.values(QStringLiteral("file")).size() < 3; ++i)
        run.waitForKey(QStringLiteral("none"), 100);
    // With custom text sub, the output name becomes shots_sub.sgy, as composeOutputFiles does in
    // the settings tests.
    QVERIFY(answered(run, QStringLiteral("set customStr sub"), QStringLiteral("set"),
                     QStringLiteral("customStr")));
    QVERIFY(answered(run, QStringLiteral("click okButton"), QStringLiteral("clicked"),
                     QStringLiteral("okButton")));
    const QString output = data + QStringLiteral("/shots_sub.sgy");
    // Index records are 16 bytes, so 36 * 16 = 576 means every input trace has been written; the
    // export runs after OK, hence the polling of up to 60 s.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(output + QStringLiteral(".index")).size() == 36 * 16,
                             60000);
    // The defaults: every trace, trimmed to one sample.
    const QByteArray in = TraceWriterFixture::readAll(input);
    TraceWriterFixture::Expected e;
    // Shots 1 to 3 with both offsets 0 select every trace, since expectedTraces only filters when
    // either offset is nonzero.
    e.traces = TraceWriterFixture::expectedTraces(in, {1, 2, 3}, 0, 0);
    // Trimming to length 0 keeps one sample a trace.
    e.samples = 1;
    // check returns an empty string on a match, so any failure shows the first difference it
    // found.
    QCOMPARE(TraceWriterFixture::check(in, TraceWriterFixture::readAll(output),
                                       TraceWriterFixture::readAll(output + ".index"), e),
             QString());
    // The log is closed after the outputs are committed.
    QTRY_VERIFY_WITH_TIMEOUT(
        QDir(data + QStringLiteral("/log")).entryList({QStringLiteral("ExportSegy_*")}).size() == 1,
        60000);
    // No box line was reported, so no message box came up during the export, and the program is
    // still running.
    QVERIFY(run.value(QStringLiteral("box")).isNull());
    QVERIFY(run.isRunning());
}

KV_TEST_MAIN(TestTraceWriterProgram)
#include "TestTraceWriterProgram.moc"
