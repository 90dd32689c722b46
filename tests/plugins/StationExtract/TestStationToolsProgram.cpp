/*
 * Runs the built quillon program as a child process through KvProgramRun and drives it with text
 * commands, checking each step by the reply line it waits for, keyed by a word and a value. A
 * SEG-Y survey is written into a fresh project's data folder and turned into a geometry file
 * through the Geometry From SEGY dialog. That file is then shown as a map window through the
 * Station Plot dialog. The file choosers are answered from the KV_HOOK_FILES list, and pictures of
 * both dialogs, the map and the screen are saved as artifacts.
 */
#include "KvProgramRun.h"
#include "KvQuillonTestSupport.h"
#include "StationSurvey.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include "KvTestRegistry.h"

//! The station extraction and the station map in the real program, as a user reaches them
//! from the SEG-Y page's menu. Under Xvfb the pictures show the real windows.
class TestStationToolsProgram : public QObject
{
    Q_OBJECT

private slots:
    void extractThenPlot();

private:
    bool answered(KvProgramRun &run, const QString &command, const QString &key,
                  const QString &value);
};

// Sends one command and reports whether a reply line with this key and value arrives within 60
// seconds; there is no retry, so a false result fails the caller's QVERIFY.
bool TestStationToolsProgram::answered(KvProgramRun &run, const QString &command,
                                       const QString &key, const QString &value)
{
    run.send(command);
    return run.waitForLine(key, value, 60000);
}

void TestStationToolsProgram::extractThenPlot()
{
    // Every file the run makes lives under this temporary folder, which is removed when the test
    // ends: the home and runtime folders, the data folder and the survey.
    QTemporaryDir root;
    QVERIFY(root.isValid());
    QString home;
    QString runtime;
    QVERIFY(KvProgramRun::makeUserFolders(root.path(), home, runtime));
    const QString data = home + QStringLiteral("/line 7");
    QVERIFY(QDir().mkpath(data));
    const QString segy = data + QStringLiteral("/line7.sgy");
    // The two-line survey has 4 sources and 20 groups, which sets the size of the geometry file
    // awaited after the extraction.
    QVERIFY(StationSurvey::twoLines().segy(false).write(segy));
    // The extraction's output sits next to the survey, at the survey path plus .geo, and the
    // hook's second answer names the same path.
    const QString geo = segy + QStringLiteral(".geo");

    // Add is answered with the survey, the station map's chooser with its geometry file.
    KvProgramRun run(qEnvironmentVariable("KV_BIN_DIR") + QStringLiteral("/quillon"), home,
                     runtime, {QStringLiteral("KV_HOOK_FILES=") + segy + QLatin1Char('|') + geo});
    // The program takes commands only once it reports its desktop; if it never does, its error
    // output becomes the failure message.
    QVERIFY2(run.waitForKey(QStringLiteral("desktop"), 60000), qPrintable(run.errorOutput()));
    QVERIFY(answered(run, QStringLiteral("trigger action_New_Project"), QStringLiteral("dialog"),
                     QStringLiteral("KvProjectCreateDlg|New Project")));
    QVERIFY(answered(run, QStringLiteral("set txtProjectName Line 7"), QStringLiteral("set"),
                     QStringLiteral("txtProjectName")));
    QVERIFY(answered(run, QStringLiteral("set txtDataPath ") + data, QStringLiteral("set"),
                     QStringLiteral("txtDataPath")));
    QVERIFY(answered(run, QStringLiteral("click btnOk"), QStringLiteral("clicked"),
                     QStringLiteral("btnOk")));
    // The project line confirms the new project is open before the SEG-Y menu is used.
    QVERIFY2(run.waitForLine(QStringLiteral("project"), QStringLiteral("Line 7"), 60000),
             qPrintable(run.errorOutput()));

    const QString extract = QStringLiteral("SEGY|Geometry From SEGY");
    QVERIFY(answered(run, QStringLiteral("menu ") + extract, QStringLiteral("triggered"),
                     extract));
    QVERIFY2(run.waitForLine(QStringLiteral("dialog"),
                             QStringLiteral("StationExtractDialog|Geometry from SEGY"), 60000),
             qPrintable(run.errorOutput()));
    // Sent without answered(), because the reply of interest is the file line the chooser reports
    // (its caption and the folder it opens in), and the hook answers that chooser with the survey.
    run.send(QStringLiteral("click addButton"));
    QVERIFY(run.waitForLine(QStringLiteral("file"),
                            QStringLiteral("Geometry from SEGY|") + data, 60000));
    // One file listed in the dialog shows that the hooked answer was taken.
    QVERIFY(answered(run, QStringLiteral("text totalFiles"), QStringLiteral("text"),
                     QStringLiteral("totalFiles|1")));
    const QString extractPicture =
        KvQuillonTestSupport::artifact(QStringLiteral("quillon_station_extract_dialog.png"));
    QVERIFY(answered(run, QStringLiteral("grabdialog ") + extractPicture,
                     QStringLiteral("grabbed"), extractPicture));
    QVERIFY(answered(run, QStringLiteral("click okButton"), QStringLiteral("clicked"),
                     QStringLiteral("okButton")));
    // The extraction may finish after the click's reply, so the file's size is polled for up to 60
    // seconds: 8 header bytes + 4 sources × 36 + 20 groups × 28 = 712 bytes.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(geo).size() == 8 + 36 * 4 + 28 * 20, 60000);

    const QString plot = QStringLiteral("SEGY|Station Plot");
    QVERIFY(answered(run, QStringLiteral("menu ") + plot, QStringLiteral("triggered"), plot));
    QVERIFY2(run.waitForLine(QStringLiteral("dialog"),
                             QStringLiteral("StationPlotDialog|Station Plot"), 60000),
             qPrintable(run.errorOutput()));
    // The Open chooser should start in the data folder; its answer is the hook's second path,
    // which then shows in the geoName field.
    run.send(QStringLiteral("click openButton"));
    QVERIFY(run.waitForLine(QStringLiteral("file"), QStringLiteral("Open|") + data, 60000));
    QVERIFY(answered(run, QStringLiteral("text geoName"), QStringLiteral("text"),
                     QStringLiteral("geoName|") + geo));
    const QString plotPicture =
        KvQuillonTestSupport::artifact(QStringLiteral("quillon_station_plot_dialog.png"));
    QVERIFY(answered(run, QStringLiteral("grabdialog ") + plotPicture, QStringLiteral("grabbed"),
                     plotPicture));
    QVERIFY(answered(run, QStringLiteral("click okButton"), QStringLiteral("clicked"),
                     QStringLiteral("okButton")));
    // OK leaves the dialog up and opens a top-level MapWindow titled Station Plot.
    QVERIFY2(run.waitForLine(QStringLiteral("toplevel"), QStringLiteral("MapWindow|Station Plot"),
                             60000),
             qPrintable(run.errorOutput()));
    // The dialog stays open; once closed, the map is the one window of that title.
    QVERIFY(answered(run, QStringLiteral("click cancelButton"), QStringLiteral("clicked"),
                     QStringLiteral("cancelButton")));
    // Gives the program half a second after the cancel, before the map is looked up by its title.
    QTest::qWait(500);
    const QString mapPicture =
        KvQuillonTestSupport::artifact(QStringLiteral("quillon_station_map.png"));
    QVERIFY(answered(run, QStringLiteral("grabtitled Station Plot|") + mapPicture,
                     QStringLiteral("grabbed"), mapPicture));
    const QString screen =
        KvQuillonTestSupport::artifact(QStringLiteral("quillon_station_map_screen.png"));
    QVERIFY(answered(run, QStringLiteral("grab ") + screen, QStringLiteral("grabbed"), screen));
    // No reply line keyed box arrived at any point in the run.
    QVERIFY(run.value(QStringLiteral("box")).isNull());
    // The program is still running after both tools have been used.
    QVERIFY(run.isRunning());
}

KV_TEST_MAIN(TestStationToolsProgram)
#include "TestStationToolsProgram.moc"
