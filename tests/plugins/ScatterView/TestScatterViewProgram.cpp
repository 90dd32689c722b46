/*
 * Starts the built quillon program as its own process through KvProgramRun, with a fresh home and
 * runtime folder, and drives it with one-line text commands, each checked against the reply line
 * it produces. The test opens the Offset-FB ScatterView entry from the Tools menu, fills the
 * dialog with a two-refractor FB fixture, grabs the dialog, presses OK and grabs the window that
 * opens. KV_BIN_DIR must name the folder holding the program and its ScatterView plugin.
 */
#include "KvProgramRun.h"
#include "ScatterViewFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "KvTestRegistry.h"

//! The tool in the real program, as a user reaches it from the Tools menu. Under Xvfb (the
//! test run gives a display) the pictures show the real windows.
class TestScatterViewProgram : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void toolsMenuOpensDialogAndWindow();

private:
    // Sends a command and waits for a reply with this key and value; false when none comes.
    bool answered(KvProgramRun &run, const QString &command, const QString &key,
                  const QString &value);
    // Pictures go to an artifacts folder beside KV_BIN_DIR, made if missing; the path is returned
    // even if mkpath fails.
    static QString artifact(const QString &name);

    QString m_program;
};

void TestScatterViewProgram::initTestCase()
{
    // Without KV_BIN_DIR the path becomes /quillon and the check fails, printing it.
    m_program = qEnvironmentVariable("KV_BIN_DIR") + QStringLiteral("/quillon");
    QVERIFY2(QFile::exists(m_program), qPrintable(m_program));
    QVERIFY(QFile::exists(qEnvironmentVariable("KV_BIN_DIR")
                          + QStringLiteral("/plugins/extensions/libScatterView.so")));
}

bool TestScatterViewProgram::answered(KvProgramRun &run, const QString &command,
                                      const QString &key, const QString &value)
{
    run.send(command);
    return run.waitForLine(key, value);
}

QString TestScatterViewProgram::artifact(const QString &name)
{
    const QString folder = qEnvironmentVariable("KV_BIN_DIR") + QStringLiteral("/../artifacts");
    QDir().mkpath(folder);
    return QDir(folder).absoluteFilePath(name);
}

void TestScatterViewProgram::toolsMenuOpensDialogAndWindow()
{
    // Everything the program writes stays under root, which is removed when the test ends.
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString home = root.filePath(QStringLiteral("home"));
    const QString runtime = root.filePath(QStringLiteral("runtime"));
    QVERIFY(QDir().mkpath(home));
    QVERIFY(QDir().mkpath(runtime));
    // The runtime folder is limited to its owner before the program is started with it.
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                       | QFileDevice::ExeOwner);
    const QString picks = root.filePath(QStringLiteral("refractors.fb"));
    QVERIFY(ScatterViewFixture::twoRefractors().write(picks));

    KvProgramRun run(m_program, home, runtime);
    // On failure the program's error output is shown.
    QVERIFY2(run.waitForKey(QStringLiteral("desktop")), qPrintable(run.errorOutput()));
    // Enabled without a project.
    const QString entry = QStringLiteral("Tools|Offset-FB ScatterView");
    QVERIFY(answered(run, QStringLiteral("menu ") + entry, QStringLiteral("triggered"), entry));
    QVERIFY2(run.waitForLine(QStringLiteral("dialog"),
                             QStringLiteral("ScatterViewDialog|Offset-FB ScatterView")),
             qPrintable(run.errorOutput()));
    QVERIFY(answered(run, QStringLiteral("set fbName ") + picks, QStringLiteral("set"),
                     QStringLiteral("fbName")));
    QVERIFY(answered(run, QStringLiteral("click plotAllFB"), QStringLiteral("clicked"),
                     QStringLiteral("plotAllFB")));
    // Gives the program a moment before the grab.
    QTest::qWait(300);
    const QString dialog = artifact(QStringLiteral("quillon_scatterview_dialog.png"));
    QVERIFY(answered(run, QStringLiteral("grab ") + dialog, QStringLiteral("grabbed"), dialog));

    QVERIFY(answered(run, QStringLiteral("click okButton"), QStringLiteral("clicked"),
                     QStringLiteral("okButton")));
    QVERIFY2(run.waitForLine(QStringLiteral("toplevel"),
                             QStringLiteral("ScatterViewMap|Offset-FB ScatterView")),
             qPrintable(run.errorOutput()));
    QTest::qWait(1000);
    const QString window = artifact(QStringLiteral("quillon_scatterview_window.png"));
    QVERIFY(answered(run, QStringLiteral("grab ") + window, QStringLiteral("grabbed"), window));
    // No message box was reported, and the program is still running after the window opened.
    QVERIFY(run.value(QStringLiteral("box")).isNull());
    QVERIFY(run.isRunning());
}

KV_TEST_MAIN(TestScatterViewProgram)
#include "TestScatterViewProgram.moc"
