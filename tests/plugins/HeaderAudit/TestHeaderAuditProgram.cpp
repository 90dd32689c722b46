/*
 * Drives the built program as a separate process. The test writes two SEG-Y surveys, starts the
 * program with both paths in KV_HOOK_FILES, and steers it through KvProgramRun by sending commands
 * and waiting for keyed reply lines. It creates a new project on the data folder, checks the order
 * of the SEGY menu, gives the Header Audit dialog both files and runs it. It then polls the single
 * audit log until it is complete and checks its findings. Pictures of the dialog and the report
 * are saved as artifacts, and the program must close without crashing.
 */
#include "KvProgramRun.h"
#include "KvQuillonTestSupport.h"
#include "KvSurvey.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "KvTestRegistry.h"

namespace {

//! The trimmed lines of the one header-audit log in \a folder; empty while there is none.
QStringList auditLog(const QString &folder)
{
    // A log counts only when exactly one matches. With none or several the result is empty, so a
    // caller polling this function just keeps waiting.
    const QStringList logs =
        QDir(folder).entryList({QStringLiteral("HeaderAudit_*.txt")}, QDir::Files);
    if (logs.size() != 1)
        return QStringList();
    QFile file(folder + QLatin1Char('/') + logs.first());
    if (!file.open(QIODevice::ReadOnly))
        return QStringList();
    QStringList lines;
    // Each line is trimmed, so comparisons ignore indentation and a trailing carriage return.
    // Trailing blank lines are then dropped, so last() is the final line written.
    for (const QString &line : QString::fromLocal8Bit(file.readAll()).split(QLatin1Char('\n')))
        lines << line.trimmed();
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

// The real program under Xvfb: SEGY > Header Audit in a new project, two files, OK, and the
// report in the task tracker, with pictures of the dialog and the report for review.
class TestHeaderAuditProgram : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void auditFromTheSegyMenu();

private:
    bool answered(KvProgramRun &run, const QString &command, const QString &key,
                  const QString &value);

    // init() makes a fresh temporary root for each test function; m_home and m_runtime are user
    // folders created under it and handed to the program.
    std::unique_ptr<QTemporaryDir> m_root;
    QString m_home;
    QString m_runtime;
};

void TestHeaderAuditProgram::init()
{
    m_root = std::make_unique<QTemporaryDir>();
    QVERIFY(m_root->isValid());
    QVERIFY(KvProgramRun::makeUserFolders(m_root->path(), m_home, m_runtime));
    // The plugin must be built under KV_BIN_DIR, or the SEGY menu would lack the entry the test
    // looks for.
    QVERIFY(QFile::exists(qEnvironmentVariable("KV_BIN_DIR")
                          + QStringLiteral("/plugins/modules/segy/libHeaderAudit.so")));
}

// Sends one command and waits up to 60 s for a reply line with matching key and value. It returns
// false on timeout.
bool TestHeaderAuditProgram::answered(KvProgramRun &run, const QString &command,
                                      const QString &key, const QString &value)
{
    run.send(command);
    return run.waitForLine(key, value, 60000);
}

void TestHeaderAuditProgram::auditFromTheSegyMenu()
{
    // Two surveys of the survey writer (20 shots of 82 traces): a clean one, and one whose
    // third shot repeats the first and whose first shot was shot from 60 m deep.
    const QString data = m_home + QStringLiteral("/line 43");
    // The folder name holds a space, so the paths sent in commands and in the hook variable carry
    // one.
    QVERIFY(QDir().mkpath(data));
    const QString clean = data + QStringLiteral("/clean.sgy");
    const QString faulty = data + QStringLiteral("/faulty.sgy");
    QVERIFY(KvSurvey().write(clean));
    KvSurvey survey;
    // Shot index 2 becomes a copy of shot 0, and every trace of shot 0 is given SourceDepth 60.
    survey.repeatShot(2, 0);
    for (int t = 0; t < survey.tracesOf(0); ++t)
        survey.setWord(t, KvSegyTrace::SourceDepth, 4, 60);
    QVERIFY(survey.write(faulty));

    // Both survey paths, joined by '|', go to the program through KV_HOOK_FILES; the file lines
    // awaited below check each request for files.
    KvProgramRun run(qEnvironmentVariable("KV_BIN_DIR") + QStringLiteral("/quillon"), m_home,
                     m_runtime,
                     {QStringLiteral("KV_HOOK_FILES=") + clean + QLatin1Char('|') + faulty});
    // The program's error output is shown if the desktop never comes up.
    QVERIFY2(run.waitForKey(QStringLiteral("desktop"), 60000), qPrintable(run.errorOutput()));
    QVERIFY(answered(run, QStringLiteral("trigger action_New_Project"),
                     QStringLiteral("dialog"), QStringLiteral("KvProjectCreateDlg|New Project")));
    QVERIFY(answered(run, QStringLiteral("set txtProjectName Audit"), QStringLiteral("set"),
                     QStringLiteral("txtProjectName")));
    QVERIFY(answered(run, QStringLiteral("set txtDataPath ") + data, QStringLiteral("set"),
                     QStringLiteral("txtDataPath")));
    QVERIFY(answered(run, QStringLiteral("click btnOk"), QStringLiteral("clicked"),
                     QStringLiteral("btnOk")));
    QVERIFY2(run.waitForLine(QStringLiteral("project"), QStringLiteral("Audit"), 60000),
             qPrintable(run.errorOutput()));

    // Listed after the tools of ids 0 and 1, before the trace-header table (3), below the
    // page's own hidden entries, whose "Browse SEGY Header" comes first.
    run.send(QStringLiteral("menubar SEGY"));
    QVERIFY(run.waitForKey(QStringLiteral("menubar"), 60000));
    const QStringList entries = run.value(QStringLiteral("menubar")).split(QLatin1Char('|'));
    QVERIFY2(entries.contains(QStringLiteral("Header Audit")), qPrintable(entries.join('|')));
    // The expected order of the SEGY menu is: Export SEGY, then Seis Lock, then Header Audit, and
    // after those the last "Browse SEGY Header".
    QVERIFY(entries.indexOf(QStringLiteral("Export SEGY"))
            < entries.indexOf(QStringLiteral("Seis Lock")));
    QVERIFY(entries.indexOf(QStringLiteral("Seis Lock"))
            < entries.indexOf(QStringLiteral("Header Audit")));
    QVERIFY(entries.indexOf(QStringLiteral("Header Audit"))
            < entries.lastIndexOf(QStringLiteral("Browse SEGY Header")));
    // Sends the bare command and expects a menubar reply with an empty value before the menu entry
    // is triggered.
    QVERIFY(answered(run, QStringLiteral("menubar"), QStringLiteral("menubar"), QString()));

    QVERIFY(answered(run, QStringLiteral("menu SEGY|Header Audit"), QStringLiteral("triggered"),
                     QStringLiteral("SEGY|Header Audit")));
    QVERIFY2(run.waitForLine(QStringLiteral("dialog"),
                             QStringLiteral("HeaderAuditDialog|Header Audit"), 60000),
             qPrintable(run.errorOutput()));
    const QString asked = QStringLiteral("Open(multiSelect)|") + data;
    // Each Add click must raise one more multi-select open request rooted in the data folder, so
    // after click n there are n such file lines. After both clicks the total field must read 2.
    for (int added = 1; added <= 2; ++added) {
        run.send(QStringLiteral("click addButton"));
        QVERIFY(run.waitForLines(QStringLiteral("file"), asked, added, 60000));
    }
    QVERIFY(answered(run, QStringLiteral("text totalFiles"), QStringLiteral("text"),
                     QStringLiteral("totalFiles|2")));
    // A short pause lets the dialog repaint before it is grabbed.
    QTest::qWait(300);
    const QString dialogPicture =
        KvQuillonTestSupport::artifact(QStringLiteral("quillon_headeraudit_dialog.png"));
    QVERIFY(answered(run, QStringLiteral("grabtitled Header Audit|") + dialogPicture,
                     QStringLiteral("grabbed"), dialogPicture));
    QVERIFY(answered(run, QStringLiteral("click okButton"), QStringLiteral("clicked"),
                     QStringLiteral("okButton")));

    const QString logFolder = data + QStringLiteral("/log");
    // The log counts as complete when it has more than four lines, its last line ends in an
    // hh:mm:ss stamp, and the "finished" line is present. Until then the folder is re-read, for up
    // to 120 s.
    const QRegularExpression stamp(QStringLiteral("\\d\\d:\\d\\d:\\d\\d$"));
    QTRY_VERIFY_WITH_TIMEOUT(auditLog(logFolder).size() > 4
                                 && stamp.match(auditLog(logFolder).last()).hasMatch()
                                 && auditLog(logFolder).contains(
                                     QStringLiteral("The SEGY header checking finished.")),
                             120000);
    const QStringList log = auditLog(logFolder);
    // The counts tell the two files apart: only one file passes the header check, and only one
    // reports no redundant shot.
    QCOMPARE(log.filter(QStringLiteral("The trace header checking OK!")).size(), 1);
    QCOMPARE(log.filter(QStringLiteral("There is no redundant shot.")).size(), 1);
    QCOMPARE(log.filter(QStringLiteral("There is no reduntant trace.")).size(), 2);
    // The repeated third shot spans traces 2*82+1 = 165 to 3*82 = 246.
    QVERIFY(log.contains(QStringLiteral("FFID 1: trace from no. 165 to 246 are redundant.")));
    // There is one warning for each of the 82 traces of the deepened first shot.
    QCOMPARE(log.filter(QStringLiteral("the well depth[ = 60 ] maybe not correct.")).size(), 82);
    QVERIFY(log.contains(QStringLiteral("Number of job cards: 2")));
    // The clean survey's index holds 16 bytes per trace: 16 × 20 shots × 82 traces = 26240 bytes.
    QCOMPARE(QFileInfo(clean + QStringLiteral(".index")).size(), qint64(16 * 20 * 82));

    QTest::qWait(500);
    const QString reportPicture =
        KvQuillonTestSupport::artifact(QStringLiteral("quillon_headeraudit_report.png"));
    // The report window's title carries the first file's path.
    QVERIFY(answered(run, QStringLiteral("grabtitled HeaderAudit: ") + clean + "|" + reportPicture,
                     QStringLiteral("grabbed"), reportPicture));
    // No message box has been reported during the run.
    QVERIFY(run.value(QStringLiteral("box")).isNull());
    run.send(QStringLiteral("close"));
    // The program must confirm the close, exit, and not have crashed.
    QVERIFY(run.waitForLine(QStringLiteral("closed"), QStringLiteral("1"), 60000));
    QVERIFY(run.waitForEnd());
    QVERIFY(!run.crashed());
}

KV_TEST_MAIN(TestHeaderAuditProgram)
#include "TestHeaderAuditProgram.moc"
