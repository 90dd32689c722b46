#include "KvProgramRun.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "KvTestRegistry.h"

// The real program under Xvfb: a tool's modal dialog is open, changed but not confirmed,
// when the main window is closed from elsewhere (as a session ending closes it). The program
// ends normally and nothing of the dialog is stored.
class TestQuillonDialogClose : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void closedOverAToolDialog_data();
    void closedOverAToolDialog();

private:
    bool answered(KvProgramRun &run, const QString &command, const QString &key,
                  const QString &value);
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

void TestQuillonDialogClose::closedOverAToolDialog()
{
    QFETCH(QString, open);
    QFETCH(QString, dialog);
    QFETCH(QString, change);
    QFETCH(QString, answer);
    const QString data = m_home + QStringLiteral("/line 7");
    QVERIFY(QDir().mkpath(data));
    const QString file = data + QStringLiteral("/line.sgy");
    QFile written(file);
    QVERIFY(written.open(QIODevice::WriteOnly) && written.write(QByteArray(3600, ' ')) == 3600);
    written.close();

    KvProgramRun run(qEnvironmentVariable("KV_BIN_DIR") + QStringLiteral("/quillon"), m_home,
                     m_runtime, {QStringLiteral("KV_HOOK_FILES=") + file});
    QVERIFY2(run.waitForKey(QStringLiteral("desktop"), 60000), qPrintable(run.errorOutput()));
    QVERIFY(answered(run, QStringLiteral("trigger action_New_Project"),
                     QStringLiteral("dialog"), QStringLiteral("KvProjectCreateDlg|New Project")));
    QVERIFY(answered(run, QStringLiteral("set txtProjectName Line"), QStringLiteral("set"),
                     QStringLiteral("txtProjectName")));
    QVERIFY(answered(run, QStringLiteral("set txtDataPath ") + data, QStringLiteral("set"),
                     QStringLiteral("txtDataPath")));
    QVERIFY(answered(run, QStringLiteral("click btnOk"), QStringLiteral("clicked"),
                     QStringLiteral("btnOk")));
    QVERIFY2(run.waitForLine(QStringLiteral("project"), QStringLiteral("Line"), 60000),
             qPrintable(run.errorOutput()));

    QVERIFY(answered(run, open, QStringLiteral("triggered"), open.section(QLatin1Char(' '), 1)));
    QVERIFY2(run.waitForLine(QStringLiteral("dialog"), dialog, 60000),
             qPrintable(run.errorOutput()));
    QVERIFY(answered(run, QString(change).replace(QLatin1Char('@'), file),
                     answer.section(QLatin1Char('='), 0, 0), answer.section(QLatin1Char('='), 1)));
    const QStringList before = stored();
    QVERIFY(!before.isEmpty());

    run.send(QStringLiteral("close"));
    QVERIFY(run.waitForLine(QStringLiteral("closed"), QStringLiteral("1"), 60000));
    QVERIFY2(run.waitForEnd(), qPrintable(run.errorOutput()));
    QVERIFY2(!run.crashed(), qPrintable(run.errorOutput()));
    QCOMPARE(run.exitCode(), 0);
    QCOMPARE(stored(), before);
}

KV_TEST_MAIN(TestQuillonDialogClose)
#include "TestQuillonDialogClose.moc"
