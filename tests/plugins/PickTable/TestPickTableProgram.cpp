/*
 * Runs the built program as its own process with fresh home and runtime folders and drives it
 * through KvProgramRun text commands: it creates a project whose data folder holds an FB file,
 * opens Pick Table from the Edit menu, sets the file name, presses OK, and grabs pictures of the
 * dialog and the table. Each step sends a command and waits for the matching key and value line
 * from the program, so a step that never happens fails its check rather than hanging on to the
 * next step. At the end no message box has been reported and the program is still running.
 */
#include "KvFbFile.h"
#include "KvProgramRun.h"
#include "KvQuillonTestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "KvTestRegistry.h"

//! The tool in the real program, as a user reaches it from the edit page's menu. Under Xvfb
//! (the test run gives a display) the pictures show the real windows.
class TestPickTableProgram : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void editMenuOpensDialogAndTable();

private:
    bool answered(KvProgramRun &run, const QString &command, const QString &key,
                  const QString &value);

    QString m_program;
};

void TestPickTableProgram::initTestCase()
{
    // The program's folder comes from the KV_BIN_DIR environment variable.
    m_program = qEnvironmentVariable("KV_BIN_DIR") + QStringLiteral("/quillon");
    QVERIFY2(QFile::exists(m_program), qPrintable(m_program));
    // The Pick Table plugin library must sit under that folder, or the Edit menu entry would not
    // be there to trigger.
    QVERIFY(QFile::exists(qEnvironmentVariable("KV_BIN_DIR")
                          + QStringLiteral("/plugins/modules/edit/libPickTable.so")));
}

bool TestPickTableProgram::answered(KvProgramRun &run, const QString &command,
                                    const QString &key, const QString &value)
{
    // The command is sent before waiting, so the answering line cannot be missed.
    run.send(command);
    return run.waitForLine(key, value);
}

void TestPickTableProgram::editMenuOpensDialogAndTable()
{
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString home = root.filePath(QStringLiteral("home"));
    const QString runtime = root.filePath(QStringLiteral("runtime"));
    // The data folder's name holds a space, so every path sent in a set command carries one.
    const QString data = root.filePath(QStringLiteral("line 8"));
    for (const QString &folder : {home, runtime, data})
        QVERIFY(QDir().mkpath(folder));
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                       | QFileDevice::ExeOwner);
    // 240 records, 24 a shot, with header polarity 1 and offsets 25 to 600.
    KvFbFile picks = KvFbFile::regular(240, 24);
    picks.polarity = 1;
    picks.minOff = 25;
    picks.maxOff = 600;
    for (int i = 0; i < picks.records.size(); ++i)
        picks.records[i].status = i % 7 == 0 ? 2 : (i % 5 == 0 ? 1 : 0);
    // One record's source x differs by 0.5 from the value regular gave it.
    picks.records[30].source_x += 0.5f;
    const QString fbName = data + QStringLiteral("/line8.cal");
    QVERIFY(picks.write(fbName));

    KvProgramRun run(m_program, home, runtime);
    QVERIFY2(run.waitForKey(QStringLiteral("desktop")), qPrintable(run.errorOutput()));
    // Creating a project through the New Project dialog makes the data folder, and with it the FB
    // file, the project's data path.
    QVERIFY(answered(run, QStringLiteral("trigger action_New_Project"), QStringLiteral("dialog"),
                     QStringLiteral("KvProjectCreateDlg|New Project")));
    QVERIFY(answered(run, QStringLiteral("set txtProjectName Line 8"), QStringLiteral("set"),
                     QStringLiteral("txtProjectName")));
    QVERIFY(answered(run, QStringLiteral("set txtDataPath ") + data, QStringLiteral("set"),
                     QStringLiteral("txtDataPath")));
    QVERIFY(answered(run, QStringLiteral("click btnOk"), QStringLiteral("clicked"),
                     QStringLiteral("btnOk")));
    // The tool is only reached after the program reports the project as open.
    QVERIFY2(run.waitForLine(QStringLiteral("project"), QStringLiteral("Line 8")),
             qPrintable(run.errorOutput()));

    const QString entry = QStringLiteral("Edit|Pick Table");
    QVERIFY(answered(run, QStringLiteral("menu ") + entry, QStringLiteral("triggered"), entry));
    // Opening the menu entry must bring up the dialog with the title "Pick Table".
    QVERIFY2(run.waitForLine(QStringLiteral("dialog"), QStringLiteral("PickTableDialog|Pick Table")),
             qPrintable(run.errorOutput()));
    QVERIFY(answered(run, QStringLiteral("set fbName ") + fbName, QStringLiteral("set"),
                     QStringLiteral("fbName")));
    QTest::qWait(300);
    const QString dialog = KvQuillonTestSupport::artifact(QStringLiteral("quillon_picktable_dialog.png"));
    QVERIFY(answered(run, QStringLiteral("grab ") + dialog, QStringLiteral("grabbed"), dialog));

    // OK must open the table dialog, with the same title.
    QVERIFY(answered(run, QStringLiteral("click okButton"), QStringLiteral("clicked"),
                     QStringLiteral("okButton")));
    QVERIFY2(run.waitForLine(QStringLiteral("dialog"), QStringLiteral("fbTableDialog|Pick Table")),
             qPrintable(run.errorOutput()));
    QTest::qWait(500);
    const QString table = KvQuillonTestSupport::artifact(QStringLiteral("quillon_picktable_table.png"));
    QVERIFY(answered(run, QStringLiteral("grab ") + table, QStringLiteral("grabbed"), table));
    // A message box would show as a value under "box"; none must have appeared.
    QVERIFY(run.value(QStringLiteral("box")).isNull());
    QVERIFY(run.isRunning());
}

KV_TEST_MAIN(TestPickTableProgram)
#include "TestPickTableProgram.moc"
