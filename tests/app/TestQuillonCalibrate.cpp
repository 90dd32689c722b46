/*
 * Runs the quillon program end to end and drives the Pick > Calibrate CFB flow through a
 * line-based command channel. Commands are sent to the running program, and each step waits for a
 * reply line with a given key and value. The helpers read and write whole files, place screenshots
 * in an artifacts folder beside KV_BIN_DIR, read back the job's log and decode little-endian
 * floats from the written calibration file. Each test function gets a fresh temporary root with
 * its own home and runtime folders, set up in init before the program is started.
 */
#include "KvCfbFile.h"
#include "KvLittleEndian.h"
#include "KvProgramRun.h"
#include "KvShotGather.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <memory>

#include "KvTestRegistry.h"

namespace {

QByteArray contents(const QString &path)
{
    QFile file(path);
    // Returns an empty array when the file cannot be opened, so a missing output file shows up as
    // a size mismatch.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // True only when the file opened and every byte was written.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QString artifact(const QString &name)
{
    const QString folder = qEnvironmentVariable("KV_BIN_DIR") + QStringLiteral("/../artifacts");
    // The folder is created on demand; with KV_BIN_DIR unset, the path starts at /../artifacts.
    QDir().mkpath(folder);
    return QDir(folder).absoluteFilePath(name);
}

//! The trimmed lines of the one calibration log in \a folder; empty while there is none.
QStringList calibrationLog(const QString &folder)
{
    const QStringList logs =
        QDir(folder).entryList({QStringLiteral("PickAdjust_*.txt")}, QDir::Files);
    // No log yet, or more than one, counts as none, so the polling below keeps waiting.
    if (logs.size() != 1)
        return QStringList();
    QStringList lines;
    const QString text = QString::fromLocal8Bit(contents(folder + QLatin1Char('/') + logs.first()));
    for (const QString &line : text.split(QLatin1Char('\n')))
        lines << line.trimmed();
    // Trailing blank lines are dropped so that last() is the final written line.
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

float floatAt(const QByteArray &bytes, int at)
{
    // The four bytes at the offset are taken as a little-endian 32-bit pattern and copied bit for
    // bit into a float; memcpy avoids reading the integer through a float pointer.
    const quint32 bits = quint32(KvLittleEndian::get(bytes, at, 4));
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

} // namespace

// The real program under Xvfb: Pick > Calibrate CFB in a new project, from the menu to the
// job's report, with pictures of the open menu, the dialog and the report for review.
class TestQuillonCalibrate : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void calibrateFromThePickMenu();

private:
    bool answered(KvProgramRun &run, const QString &command, const QString &key,
                  const QString &value);
    void newProject(KvProgramRun &run, const QString &data);
    void closeNormally(KvProgramRun &run);

    std::unique_ptr<QTemporaryDir> m_root;
    QString m_home;
    QString m_runtime;
};

void TestQuillonCalibrate::init()
{
    // A new temporary root for every test function, so files and logs from one run never meet the
    // next.
    m_root = std::make_unique<QTemporaryDir>();
    QVERIFY(m_root->isValid());
    QVERIFY(KvProgramRun::makeUserFolders(m_root->path(), m_home, m_runtime));
}

bool TestQuillonCalibrate::answered(KvProgramRun &run, const QString &command,
                                    const QString &key, const QString &value)
{
    run.send(command);
    // Waits up to 60 seconds for the program's reply line with this key and value.
    return run.waitForLine(key, value, 60000);
}

void TestQuillonCalibrate::newProject(KvProgramRun &run, const QString &data)
{
    // Fills in and confirms the New Project dialog one acknowledged step at a time, then waits for
    // the program to report the project as open.
    QVERIFY(answered(run, QStringLiteral("trigger action_New_Project"),
                     QStringLiteral("dialog"), QStringLiteral("KvProjectCreateDlg|New Project")));
    QVERIFY(answered(run, QStringLiteral("set txtProjectName Calibrate"), QStringLiteral("set"),
                     QStringLiteral("txtProjectName")));
    QVERIFY(answered(run, QStringLiteral("set txtDataPath ") + data, QStringLiteral("set"),
                     QStringLiteral("txtDataPath")));
    QVERIFY(answered(run, QStringLiteral("click btnOk"), QStringLiteral("clicked"),
                     QStringLiteral("btnOk")));
    // On failure, the program's error output is printed to show why the project never opened.
    QVERIFY2(run.waitForLine(QStringLiteral("project"), QStringLiteral("Calibrate"), 60000),
             qPrintable(run.errorOutput()));
}

void TestQuillonCalibrate::closeNormally(KvProgramRun &run)
{
    run.send(QStringLiteral("close"));
    // Close must be acknowledged, the process must end by itself, and it must exit with code 0
    // rather than crash.
    QVERIFY(run.waitForLine(QStringLiteral("closed"), QStringLiteral("1"), 60000));
    QVERIFY(run.waitForEnd());
    QVERIFY(!run.crashed());
    QCOMPARE(run.exitCode(), 0);
}

void TestQuillonCalibrate::calibrateFromThePickMenu()
{
    // A shot gather with its index, and picks up to two samples off the first arrival's
    // peaks: a picking interval of 4 ms moves every one onto its peak.
    const QString data = m_home + QStringLiteral("/line 30");
    QVERIFY(QDir().mkpath(data));
    const QString segy = data + QStringLiteral("/shot.sgy");
    KvShotGather gather;
    QVERIFY(gather.segy().write(segy));
    QVERIFY(writeBytes(segy + QStringLiteral(".index"), gather.index()));
    KvCfbFile cfb;
    cfb.sampleRate = 4000;
    cfb.pickPol = 1;
    // The offset range runs from the gather's first trace to its last.
    cfb.absMinOff = gather.offset(0);
    cfb.absMaxOff = gather.offset(gather.traces - 1);
    for (int t = 0; t < gather.traces; ++t)
        cfb.records.append({t, qint16(gather.arrival(t) + t % 5 - 2), 0, 0, 0});
    const QString cfbPath = segy + QStringLiteral(".cfb");
    QVERIFY(cfb.write(cfbPath));
    const QString missing = data + QStringLiteral("/gone.sgy.cfb");
    const QString cal = segy + QStringLiteral(".cal");

    // Add is answered with the compact file, then a missing one, then the compact file.
    KvProgramRun run(qEnvironmentVariable("KV_BIN_DIR") + QStringLiteral("/quillon"), m_home,
                     m_runtime,
                     {QStringLiteral("KV_HOOK_FILES=") + cfbPath + QLatin1Char('|') + missing
                      + QLatin1Char('|') + cfbPath});
    // No command is sent before the program reports its desktop as ready.
    QVERIFY2(run.waitForKey(QStringLiteral("desktop"), 60000), qPrintable(run.errorOutput()));
    newProject(run, data);
    // A failed QVERIFY in newProject only leaves that helper, so the test stops here if one
    // failed.
    QVERIFY(!QTest::currentTestFailed());

    const QString menuPicture = artifact(QStringLiteral("quillon_pick_menu.png"));
    run.send(QStringLiteral("menubar &Pick"));
    QVERIFY(run.waitForKey(QStringLiteral("menubar"), 60000));
    // The menubar reply lists the open menu's entries separated by '|', and the calibrate entry
    // must be among them.
    QVERIFY2(run.value(QStringLiteral("menubar")).split(QLatin1Char('|'))
                 .contains(QStringLiteral("Calibrate CFB")),
             qPrintable(run.value(QStringLiteral("menubar"))));
    QVERIFY(answered(run, QStringLiteral("grab ") + menuPicture, QStringLiteral("grabbed"),
                     menuPicture));
    // A bare menubar command must answer with an empty value before the item is triggered through
    // its menu path.
    QVERIFY(answered(run, QStringLiteral("menubar"), QStringLiteral("menubar"), QString()));

    QVERIFY(answered(run, QStringLiteral("menu Pick|Calibrate CFB"), QStringLiteral("triggered"),
                     QStringLiteral("Pick|Calibrate CFB")));
    QVERIFY2(run.waitForLine(QStringLiteral("dialog"),
                             QStringLiteral("PickAdjustDialog|Pick Adjust"), 60000),
             qPrintable(run.errorOutput()));
    // Every Add click opens a multi-select file request in the data folder, recorded as a "file"
    // line with this value.
    const QString asked = QStringLiteral("Add(multiSelect)|") + data;
    for (int added = 1; added <= 2; ++added) {
        run.send(QStringLiteral("click addButton"));
        // The expected count grows with each click, 1 and then 2, and reaches 3 after the later
        // Add, so each request must be seen before the next click.
        QVERIFY(run.waitForLines(QStringLiteral("file"), asked, added, 60000));
    }
    // The missing file's row is red, and OK refuses while it is listed.
    QVERIFY(answered(run, QStringLiteral("click okButton"), QStringLiteral("refused"),
                     QStringLiteral("click okButton")));
    const QString dialogPicture = artifact(QStringLiteral("quillon_calibrate_dialog.png"));
    // The dialog picture is taken while the refused list with its red row is still shown.
    QVERIFY(answered(run, QStringLiteral("grabtitled Pick Adjust|") + dialogPicture,
                     QStringLiteral("grabbed"), dialogPicture));

    // Cleared, the compact file added again, and OK starts the job.
    QVERIFY(answered(run, QStringLiteral("click clearButton"), QStringLiteral("clicked"),
                     QStringLiteral("clearButton")));
    run.send(QStringLiteral("click addButton"));
    QVERIFY(run.waitForLines(QStringLiteral("file"), asked, 3, 60000));
    QVERIFY(answered(run, QStringLiteral("click okButton"), QStringLiteral("clicked"),
                     QStringLiteral("okButton")));
    // All three file requests are recorded, each for the data folder in multi-select mode.
    QCOMPARE(run.values(QStringLiteral("file")), (QStringList{asked, asked, asked}));

    // The log ends as a card that wrote its file ends; its closing line comes last.
    const QString logFolder = data + QStringLiteral("/log");
    // Matches a time of day at the end of a line, the form of the log's closing line.
    const QRegularExpression stamp(QStringLiteral("\\d\\d:\\d\\d:\\d\\d$"));
    // The log is re-read on each poll, for up to 120 seconds, until it is long enough, ends on a
    // time-stamped line and holds the finishing line.
    QTRY_VERIFY_WITH_TIMEOUT(calibrationLog(logFolder).size() > 4
                                 && stamp.match(calibrationLog(logFolder).last()).hasMatch()
                                 && calibrationLog(logFolder).contains(
                                     QStringLiteral("The jobs of calibrating FB finished.")),
                             120000);
    const QStringList log = calibrationLog(logFolder);
    // The four lines before the closing stamp: a blank, the output path, a blank and the finishing
    // message.
    QCOMPARE(log.mid(log.size() - 5, 4),
             (QStringList{QString(), QStringLiteral("Output FB file: ") + cal, QString(),
                          QStringLiteral("The jobs of calibrating FB finished.")}));
    QVERIFY(log.filter(QStringLiteral("Error")).isEmpty());

    const QByteArray written = contents(cal);
    // The calibration file is a 16-byte header plus one 84-byte record per trace; for example, 10
    // traces would give 856 bytes.
    QCOMPARE(written.size(), 16 + 84 * gather.traces);
    for (int t = 0; t < gather.traces; ++t)
        QCOMPARE(floatAt(written, 16 + 84 * t + 60), float(gather.arrival(t)));
    // The input compact file is left byte for byte as it was written.
    QCOMPARE(contents(cfbPath), cfb.bytes());

    const QString reportPicture = artifact(QStringLiteral("quillon_calibrate_report.png"));
    // The report window is found by its title, which names the input compact file.
    QVERIFY(answered(run,
                     QStringLiteral("grabtitled PickAdjust: ") + cfbPath
                         + QStringLiteral(" ...|") + reportPicture,
                     QStringLiteral("grabbed"), reportPicture));
    // No message box was raised during the run.
    QVERIFY(run.value(QStringLiteral("box")).isNull());
    closeNormally(run);
}

KV_TEST_MAIN(TestQuillonCalibrate)
#include "TestQuillonCalibrate.moc"
