/*
 * Drives the built program end to end as a separate process. It creates a project, opens the SE&GY
 * menu, runs Seis Lock on a three-shot fixture, then runs Seis Summary on that file and on an
 * empty one. Each step sends a text command through KvProgramRun and waits for a reply line with a
 * given key and value, so each check relies on the previous reply having arrived. File dialogs
 * inside the program are answered in order from the KV_HOOK_FILES list, which ties the order of
 * tool runs to the order of paths there. Pictures of the menu and both dialogs go to the artifacts
 * folder.
 */
#include "KvProgramRun.h"
#include "SeisLockFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include "KvTestRegistry.h"

//! The two tools in the real program, as a user reaches them from the SEG-Y page's menu.
//! Under Xvfb (the test run gives a display) the pictures show the real dialogs.
class TestSeisLockProgram : public QObject
{
    Q_OBJECT

private slots:
    // If the program or either plugin library is missing from KV_BIN_DIR, this fails, and QTest
    // then runs no test function.
    void initTestCase();
    void segyMenuRunsBothTools();

private:
    bool answered(KvProgramRun &run, const QString &command, const QString &key,
                  const QString &value);
    static QString artifact(const QString &name);

    QString m_program;
};

void TestSeisLockProgram::initTestCase()
{
    m_program = qEnvironmentVariable("KV_BIN_DIR") + QStringLiteral("/quillon");
    QVERIFY2(QFile::exists(m_program), qPrintable(m_program));
    for (const char *plugin : {"libSeisLock.so", "libSeisSummary.so"}) {
        QVERIFY(QFile::exists(qEnvironmentVariable("KV_BIN_DIR")
                              + QStringLiteral("/plugins/modules/segy/") + QLatin1String(plugin)));
    }
}

// Sends one command and returns the result of waiting for a line with exactly this key and value.
bool TestSeisLockProgram::answered(KvProgramRun &run, const QString &command,
                                   const QString &key, const QString &value)
{
    run.send(command);
    return run.waitForLine(key, value);
}

// Builds an absolute path in an artifacts folder beside KV_BIN_DIR, creating the folder first so
// the program's grab commands have somewhere to write.
QString TestSeisLockProgram::artifact(const QString &name)
{
    const QString folder = qEnvironmentVariable("KV_BIN_DIR") + QStringLiteral("/../artifacts");
    QDir().mkpath(folder);
    return QDir(folder).absoluteFilePath(name);
}

void TestSeisLockProgram::segyMenuRunsBothTools()
{
    QTemporaryDir root;
    QVERIFY(root.isValid());
    QString home;
    QString runtime;
    QVERIFY(KvProgramRun::makeUserFolders(root.path(), home, runtime));
    // The data folder's name holds a space, so every path the program receives and reports back
    // contains one.
    const QString data = root.filePath(QStringLiteral("line 9"));
    QVERIFY(QDir().mkpath(data));
    const QString input = data + QStringLiteral("/shots.sgy");
    QVERIFY(SeisLockFixture::threeShots(SeisLockFixture::Layout()).write(input));
    const QString empty = data + QStringLiteral("/empty.sgy");
    QFile emptyFile(empty);
    QVERIFY(emptyFile.open(QIODevice::WriteOnly));
    emptyFile.close();

    // Add, then the two summaries, are answered with the input, the input and the empty file.
    KvProgramRun run(m_program, home, runtime,
                     {QStringLiteral("KV_HOOK_FILES=") + input + QLatin1Char('|') + input
                      + QLatin1Char('|') + empty});
    // Commands are only sent once the program reports its desktop; if it never does, its error
    // output is shown.
    QVERIFY2(run.waitForKey(QStringLiteral("desktop")), qPrintable(run.errorOutput()));
    QVERIFY(answered(run, QStringLiteral("trigger action_New_Project"), QStringLiteral("dialog"),
                     QStringLiteral("KvProjectCreateDlg|New Project")));
    QVERIFY(answered(run, QStringLiteral("set txtProjectName Line 9"), QStringLiteral("set"),
                     QStringLiteral("txtProjectName")));
    QVERIFY(answered(run, QStringLiteral("set txtDataPath ") + data, QStringLiteral("set"),
                     QStringLiteral("txtDataPath")));
    QVERIFY(answered(run, QStringLiteral("click btnOk"), QStringLiteral("clicked"),
                     QStringLiteral("btnOk")));
    // The project line confirms the project exists before the menu is opened; the ampersand in
    // SE&GY marks the menu's mnemonic letter.
    QVERIFY2(run.waitForLine(QStringLiteral("project"), QStringLiteral("Line 9")),
             qPrintable(run.errorOutput()));

    run.send(QStringLiteral("menubar SE&GY"));
    QVERIFY(run.waitForKey(QStringLiteral("menubar")));
    // The reply lists the menu's entries separated by '|'; the ordering checks below compare the
    // final occurrence of each title.
    const QStringList entries = run.value(QStringLiteral("menubar")).split(QLatin1Char('|'));
    QVERIFY2(entries.contains(QStringLiteral("Seis Lock"))
                 && entries.contains(QStringLiteral("Seis Summary")),
             qPrintable(entries.join(QLatin1Char('|'))));
    // The plugins' entries follow the page's own (hidden ones included), by their ids.
    QVERIFY(entries.lastIndexOf(QStringLiteral("Export SEGY"))
            < entries.lastIndexOf(QStringLiteral("Seis Lock")));
    QVERIFY(entries.lastIndexOf(QStringLiteral("Seis Lock"))
            < entries.lastIndexOf(QStringLiteral("Seis Summary")));
    const QString menu = artifact(QStringLiteral("quillon_segy_menu.png"));
    QVERIFY(answered(run, QStringLiteral("grab ") + menu, QStringLiteral("grabbed"), menu));
    // A bare menubar command is answered with an empty value, and that reply must come back before
    // the tool is triggered.
    run.send(QStringLiteral("menubar"));
    QVERIFY(run.waitForLine(QStringLiteral("menubar"), QString()));

    const QString lock = QStringLiteral("SE&GY|Seis Lock");
    QVERIFY(answered(run, QStringLiteral("menu ") + lock, QStringLiteral("triggered"), lock));
    QVERIFY2(run.waitForLine(QStringLiteral("dialog"), QStringLiteral("SeisLockDialog|Seis Lock")),
             qPrintable(run.errorOutput()));
    QVERIFY(answered(run, QStringLiteral("click addButton"), QStringLiteral("clicked"),
                     QStringLiteral("addButton")));
    // Polls up to 300 times, waiting 100 ms each time for a key the test does not expect, about 30
    // seconds in all, until the Add button's file request is recorded.
    for (int i = 0; i < 300 && run.values(QStringLiteral("file")).isEmpty(); ++i)
        run.waitForKey(QStringLiteral("none"), 100);
    // The recorded request is a multi-select dialog opened in the data folder, and the first hook
    // answer gives it the input file.
    QCOMPARE(run.values(QStringLiteral("file")),
             QStringList{QStringLiteral("Add(multiSelect)|") + data});
    // QTest::qWait processes events for 300 ms, so pending painting runs before the grab.
    QTest::qWait(300);
    const QString picture = artifact(QStringLiteral("quillon_seislock_dialog.png"));
    QVERIFY(answered(run, QStringLiteral("grab ") + picture, QStringLiteral("grabbed"), picture));
    QVERIFY(answered(run, QStringLiteral("click okButton"), QStringLiteral("clicked"),
                     QStringLiteral("okButton")));
    const QString output = data + QStringLiteral("/shots_Encrypted.sgy");
    // The result appears asynchronously: the test allows up to a minute for exactly one SeisLock_
    // log in the data folder's log folder and for the output's .index file to reach 36 × 16 bytes.
    QTRY_VERIFY_WITH_TIMEOUT(
        QDir(data + QStringLiteral("/log")).entryList({QStringLiteral("SeisLock_*")}).size() == 1,
        60000);
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(output + QStringLiteral(".index")).size() == 36 * 16,
                             60000);
    // The fixture check returns an empty string when the encrypted output passes against the
    // input.
    QCOMPARE(SeisLockFixture::check(SeisLockFixture::readAll(input),
                                    SeisLockFixture::readAll(output), KvTraceHeaderDefine()),
             QString());

    const QString summary = QStringLiteral("SE&GY|Seis Summary");
    QVERIFY(answered(run, QStringLiteral("menu ") + summary, QStringLiteral("triggered"),
                     summary));
    QVERIFY2(run.waitForLine(QStringLiteral("dialog"),
                             QStringLiteral("SeisSummaryDialog|Seis Summary")),
             qPrintable(run.errorOutput()));
    // The second recorded file request, after the Add one, is the summary's Open dialog in the
    // data folder; the hook answers it with the input again.
    QCOMPARE(run.values(QStringLiteral("file")).value(1), QStringLiteral("Open|") + data);
    QTest::qWait(300);
    const QString shown = artifact(QStringLiteral("quillon_seissummary_dialog.png"));
    QVERIFY(answered(run, QStringLiteral("grab ") + shown, QStringLiteral("grabbed"), shown));
    QVERIFY(answered(run, QStringLiteral("click closeButton"), QStringLiteral("clicked"),
                     QStringLiteral("closeButton")));

    // The third hook answer is the empty file, so this run ends in the error box instead of the
    // dialog, and the program must still be running afterwards.
    QVERIFY(answered(run, QStringLiteral("menu ") + summary, QStringLiteral("triggered"),
                     summary));
    QVERIFY2(run.waitForLine(QStringLiteral("box"),
                             QStringLiteral("Seis file Summary|Error: the SEGY file is empty!")),
             qPrintable(run.errorOutput()));
    QVERIFY(run.isRunning());
}

KV_TEST_MAIN(TestSeisLockProgram)
#include "TestSeisLockProgram.moc"
