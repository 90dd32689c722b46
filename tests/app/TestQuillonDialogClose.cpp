#include "KvProgramRun.h"
#include "KvSegyFile.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "KvTestRegistry.h"

// The real program under Xvfb: a modal dialog is open (a tool's, changed but not confirmed,
// or one of Qt's own) when the main window is closed from elsewhere, as a session ending
// closes it. The dialog is closed first and the window once the dialog's loop has returned:
// the program ends normally and nothing of the dialog is stored.
class TestQuillonDialogClose : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void closedOverAToolDialog_data();
    void closedOverAToolDialog();
    void closedOverAModalOfQt_data();
    void closedOverAModalOfQt();

private:
    bool answered(KvProgramRun &run, const QString &command, const QString &key,
                  const QString &value);
    //! The program started with \a environment and a project "Line" opened in the data
    //! folder "line 7", which holds the SEG-Y file line.sgy; null when it did not get there.
    std::unique_ptr<KvProgramRun> startWithProject(const QStringList &environment);
    QString dataFolder() const { return m_home + QStringLiteral("/line 7"); }
    //! Every stored project value and fit-display record, one line each, read with plain
    //! SQL while the program may hold the database.
    QStringList stored() const;

    std::unique_ptr<QTemporaryDir> m_root;
    QString m_home;
    QString m_runtime;
};

void TestQuillonDialogClose::init()
{
    m_root = std::make_unique<QTemporaryDir>();
    QVERIFY(m_root->isValid());
    QVERIFY(KvProgramRun::makeUserFolders(m_root->path(), m_home, m_runtime));
}

bool TestQuillonDialogClose::answered(KvProgramRun &run, const QString &command,
                                      const QString &key, const QString &value)
{
    run.send(command);
    return run.waitForLine(key, value, 60000);
}

QStringList TestQuillonDialogClose::stored() const
{
    QStringList lines;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"),
                                                    QStringLiteral("program"));
        db.setDatabaseName(m_home + QStringLiteral("/.quillon/Quillon.db"));
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery query(db);
            for (const char *table : {"project_settings", "fitdisplays"}) {
                if (!query.exec(QStringLiteral("SELECT * FROM ") + QLatin1String(table)))
                    lines << QStringLiteral("cannot read ") + QLatin1String(table);
                while (query.next()) {
                    QStringList values{QLatin1String(table)};
                    for (int i = 0; i < query.record().count(); ++i)
                        values << query.value(i).toString();
                    lines << values.join(QLatin1Char('|'));
                }
            }
        } else {
            lines << QStringLiteral("cannot open the database");
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("program"));
    lines.sort();
    return lines;
}

void TestQuillonDialogClose::closedOverAToolDialog_data()
{
    // What opens the dialog (a menu entry, or an action of the main window), the dialog it
    // shows, and one change made in it: a command of the hook and the line that answers it
    // ("@" stands for the file the dialog is given).
    QTest::addColumn<QString>("open");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("answer");
    const QString add = QStringLiteral("click addButton");
    const QString added = QStringLiteral("clicked=addButton");
    const QString path = QStringLiteral("set dataPath @");
    const QString pathSet = QStringLiteral("set=dataPath");
    QTest::newRow("Header Audit") << "menu SEGY|Header Audit" << "HeaderAuditDialog|Header Audit"
                                  << add << added;
    QTest::newRow("Seis Lock") << "menu SEGY|Seis Lock" << "SeisLockDialog|Seis Lock" << add
                               << added;
    QTest::newRow("Geometry From SEGY")
        << "menu SEGY|Geometry From SEGY" << "StationExtractDialog|Geometry from SEGY" << add
        << added;
    QTest::newRow("trace-header table")
        << "menu SEGY|Browse SEGY Header" << "TraceTableDialog|Browse Segy Header"
        << "set segyName @" << "set=segyName";
    QTest::newRow("Export SEGY") << "menu SEGY|Export SEGY" << "TraceWriterDialog|Export SEGY"
                                 << add << added;
    QTest::newRow("Edit FB of the edit page")
        << "menu Edit|Edit FB" << "KvEditFitFBDlg|Edit FirstBreak" << "set txtFBFile @"
        << "set=txtFBFile";
    QTest::newRow("the main window's Open Project")
        << "trigger action_Open_Project" << "KvProjectManageDlg|Open Project" << path
        << pathSet;
    QTest::newRow("the main window's Manage Project")
        << "trigger action_Manage_Project" << "KvProjectManageDlg|Project Management" << path
        << pathSet;
}

std::unique_ptr<KvProgramRun>
TestQuillonDialogClose::startWithProject(const QStringList &environment)
{
    auto run = std::make_unique<KvProgramRun>(qEnvironmentVariable("KV_BIN_DIR")
                                                  + QStringLiteral("/quillon"),
                                              m_home, m_runtime, environment);
    const bool started =
        run->waitForKey(QStringLiteral("desktop"), 60000)
        && answered(*run, QStringLiteral("trigger action_New_Project"), QStringLiteral("dialog"),
                    QStringLiteral("KvProjectCreateDlg|New Project"))
        && answered(*run, QStringLiteral("set txtProjectName Line"), QStringLiteral("set"),
                    QStringLiteral("txtProjectName"))
        && answered(*run, QStringLiteral("set txtDataPath ") + dataFolder(),
                    QStringLiteral("set"), QStringLiteral("txtDataPath"))
        && answered(*run, QStringLiteral("click btnOk"), QStringLiteral("clicked"),
                    QStringLiteral("btnOk"))
        && run->waitForLine(QStringLiteral("project"), QStringLiteral("Line"), 60000);
    if (!started)
        qWarning().noquote() << run->errorOutput();
    return started ? std::move(run) : nullptr;
}

void TestQuillonDialogClose::closedOverAToolDialog()
{
    QFETCH(QString, open);
    QFETCH(QString, dialog);
    QFETCH(QString, change);
    QFETCH(QString, answer);
    QVERIFY(QDir().mkpath(dataFolder()));
    const QString file = dataFolder() + QStringLiteral("/line.sgy");
    QFile written(file);
    QVERIFY(written.open(QIODevice::WriteOnly) && written.write(QByteArray(3600, ' ')) == 3600);
    written.close();

    const std::unique_ptr<KvProgramRun> started =
        startWithProject({QStringLiteral("KV_HOOK_FILES=") + file});
    QVERIFY(started);
    KvProgramRun &run = *started;
    QVERIFY(answered(run, open, QStringLiteral("triggered"), open.section(QLatin1Char(' '), 1)));
    QVERIFY2(run.waitForLine(QStringLiteral("dialog"), dialog, 60000),
             qPrintable(run.errorOutput()));
    QVERIFY(answered(run, QString(change).replace(QLatin1Char('@'), file),
                     answer.section(QLatin1Char('='), 0, 0), answer.section(QLatin1Char('='), 1)));
    const QStringList before = stored();
    QVERIFY(!before.isEmpty());

    run.send(QStringLiteral("close"));
    QVERIFY(run.waitForKey(QStringLiteral("closed"), 60000));
    QVERIFY2(run.waitForEnd(), qPrintable(run.errorOutput()));
    QVERIFY2(!run.crashed(), qPrintable(run.errorOutput()));
    QCOMPARE(run.exitCode(), 0);
    QCOMPARE(stored(), before);
    // Refused at first: the window closed once the dialog's loop had returned.
    QCOMPARE(run.value(QStringLiteral("closed")), QStringLiteral("0"));
}

void TestQuillonDialogClose::closedOverAModalOfQt_data()
{
    // Each row: whether the hook answers the file dialogs with the SEG-Y file, its further
    // environment, what stands beside the SEG-Y file as its index before and after, and the
    // steps: a command of the hook, then the line that answers it ("key" alone: any value).
    // The close (close, or closeonprogress armed before) meets the modal dialog running.
    QTest::addColumn<bool>("fileGiven");
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QString>("indexBefore");
    QTest::addColumn<QString>("indexAfter");
    QTest::addColumn<QStringList>("steps");
    const QString close = QStringLiteral("close");
    const QString closing = QStringLiteral("closed");
    const QString viewSegy = QStringLiteral("menu SEGY|View SEGY");
    QTest::newRow("about box")
        << true << QStringList() << "none" << "none"
        << QStringList{"trigger actionAbout_Quillon", "dialog=KvAboutDialog|About Pellow", close,
                       closing};
    QTest::newRow("FFID chooser of a section view")
        << true << QStringList() << "none" << "whole"
        << QStringList{viewSegy, "view", "invoke traceSlider|scrollToFFID",
                       "dialog=KvFFIDSpecifier|To specified FFID", close, closing};
    // Without a name to give, the program's own file dialog shows.
    QTest::newRow("file dialog")
        << false << QStringList() << "none" << "none"
        << QStringList{viewSegy, "dialog=QFileDialog|Open File", close, closing};
    // Cancelled by the close: no index is left.
    QTest::newRow("index progress")
        << true << QStringList() << "none" << "none"
        << QStringList{"closeonprogress", "armed=closeonprogress", viewSegy, closing};
    // The overwrite question of a stale index, closed as its No.
    QTest::newRow("question box")
        << true << QStringList{"KV_HOOK_REAL_BOXES=1"} << "stale" << "stale"
        << QStringList{viewSegy, "dialog=|Warning!", close, closing};
}

void TestQuillonDialogClose::closedOverAModalOfQt()
{
    QFETCH(bool, fileGiven);
    QFETCH(QStringList, environment);
    QFETCH(QString, indexBefore);
    QFETCH(QString, indexAfter);
    QFETCH(QStringList, steps);
    QVERIFY(QDir().mkpath(dataFolder()));
    const QString file = dataFolder() + QStringLiteral("/line.sgy");
    const KvSegyFile segy = KvSegyFile::regular(1, 30, 50);
    QVERIFY(segy.write(file));
    const QString index = file + QStringLiteral(".index");
    const QByteArray stale("stale");
    if (indexBefore == QLatin1String("stale")) {
        QFile written(index);
        QVERIFY(written.open(QIODevice::WriteOnly) && written.write(stale) == stale.size());
    }
    if (fileGiven)
        environment << QStringLiteral("KV_HOOK_FILES=") + file;

    const std::unique_ptr<KvProgramRun> started = startWithProject(environment);
    QVERIFY(started);
    KvProgramRun &run = *started;
    QStringList before;
    for (int i = 0; i + 1 < steps.size(); i += 2) {
        if (i + 2 == steps.size())
            before = stored();
        run.send(steps.at(i));
        const QString answer = steps.at(i + 1);
        const bool seen = answer.contains(QLatin1Char('='))
                              ? run.waitForLine(answer.section(QLatin1Char('='), 0, 0),
                                                answer.section(QLatin1Char('='), 1), 60000)
                              : run.waitForKey(answer, 60000);
        QVERIFY2(seen, qPrintable(steps.at(i) + QStringLiteral(": ") + run.errorOutput()));
    }
    QVERIFY(!before.isEmpty());

    QVERIFY2(run.waitForEnd(), qPrintable(run.errorOutput()));
    QVERIFY2(!run.crashed(), qPrintable(run.errorOutput()));
    QCOMPARE(run.exitCode(), 0);
    QCOMPARE(stored(), before);
    // Refused at first: the window closed once the dialog's loop had returned.
    QCOMPARE(run.value(QStringLiteral("closed")), QStringLiteral("0"));
    QFile left(index);
    if (indexAfter == QLatin1String("none")) {
        QVERIFY(!left.exists());
    } else {
        QVERIFY(left.open(QIODevice::ReadOnly));
        const QByteArray bytes = left.readAll();
        if (indexAfter == QLatin1String("stale"))
            QCOMPARE(bytes, stale);
        else
            QCOMPARE(bytes.size(), segy.traces.size() * 16);
    }
}

KV_TEST_MAIN(TestQuillonDialogClose)
#include "TestQuillonDialogClose.moc"
