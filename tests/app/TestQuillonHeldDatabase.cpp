/*
 * Drives the built program as a user would, through KvProgramRun: each command is sent, and the
 * test waits for the answering line with a given key and value. init gives every test fresh home
 * and runtime folders under a new temporary root. The single test makes a project and moves the
 * FFID word to byte 17 through the header dialog. It then triggers View SEGY twice: first while a
 * KvHeldDatabase holds the user database, expecting only a warning, and then after the holder is
 * gone, expecting the view and an index that follows the project's definition.
 */
#include "KvHeldDatabase.h"
#include "KvProgramRun.h"
#include "KvSegyFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "KvTestRegistry.h"

// The real program, as a user meets a user database that another process holds longer than
// the busy time-out: nothing is built from header words the project did not ask for.
class TestQuillonHeldDatabase : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void viewSegyBuildsNoIndexWithoutTheDefinition();

private:
    // Sends command and returns whether the line key=value then arrives. It verifies nothing
    // itself, so callers wrap it in QVERIFY or chain it.
    bool answered(KvProgramRun &run, const QString &command, const QString &key,
                  const QString &value);
    //! Creates the project "Line 7" over \a data through the program's own dialog.
    bool createProject(KvProgramRun &run, const QString &data);

    std::unique_ptr<QTemporaryDir> m_root;
    QString m_home;
    QString m_runtime;
};

void TestQuillonHeldDatabase::init()
{
    m_root = std::make_unique<QTemporaryDir>();
    QVERIFY(m_root->isValid());
    QVERIFY(KvProgramRun::makeUserFolders(m_root->path(), m_home, m_runtime));
}

bool TestQuillonHeldDatabase::answered(KvProgramRun &run, const QString &command,
                                       const QString &key, const QString &value)
{
    run.send(command);
    return run.waitForLine(key, value);
}

bool TestQuillonHeldDatabase::createProject(KvProgramRun &run, const QString &data)
{
    return answered(run, QStringLiteral("trigger action_New_Project"), QStringLiteral("dialog"),
                    QStringLiteral("KvProjectCreateDlg|New Project"))
           && answered(run, QStringLiteral("set txtProjectName Line 7"), QStringLiteral("set"),
                       QStringLiteral("txtProjectName"))
           && answered(run, QStringLiteral("set txtDataPath ") + data, QStringLiteral("set"),
                       QStringLiteral("txtDataPath"))
           && answered(run, QStringLiteral("click btnOk"), QStringLiteral("clicked"),
                       QStringLiteral("btnOk"))
           && run.waitForLine(QStringLiteral("project"), QStringLiteral("Line 7"));
}

// The project puts the FFID at byte 17 (FFIDs 1001 to 1040); the standard word at byte 9
// would give 20 shots. View SEGY on a file without an index while the database is held:
// one warning naming the database, no index, no view; once free, the project's index.
void TestQuillonHeldDatabase::viewSegyBuildsNoIndexWithoutTheDefinition()
{
    const QString data = m_home + QStringLiteral("/line 7");
    QVERIFY(QDir().mkpath(data));
    const QString segy = data + QStringLiteral("/a.sgy");
    const QString index = segy + QStringLiteral(".index");
    QVERIFY(KvSegyFile::ffidAtByte17(40, 3).write(segy));
    const QString database = m_home + QStringLiteral("/.quillon/Quillon.db");

    // The hook answers file dialogs from this list in order. The file is listed twice, one entry
    // for each View SEGY trigger below.
    const QString files = QStringLiteral("KV_HOOK_FILES=") + segy + QLatin1Char('|') + segy;
    KvProgramRun run(qEnvironmentVariable("KV_BIN_DIR") + QStringLiteral("/quillon"), m_home,
                     m_runtime, {files});
    QVERIFY2(run.waitForKey(QStringLiteral("desktop")), qPrintable(run.errorOutput()));
    QVERIFY2(createProject(run, data), qPrintable(run.errorOutput()));
    QVERIFY(answered(run, QStringLiteral("trigger actionDefine_Trace_Header"),
                     QStringLiteral("dialog"),
                     QStringLiteral("KvTraceHeaderDefineDlg|Define Trace Header")));
    QVERIFY(answered(run, QStringLiteral("set ffid_pos 17"), QStringLiteral("set"),
                     QStringLiteral("ffid_pos")));
    // OK is answered by an information box rather than a "clicked" line, so waiting for that box
    // also shows that the new definition was taken.
    QVERIFY(answered(run, QStringLiteral("click btnOk"), QStringLiteral("box"),
                     QStringLiteral("information|You have changed the header definition, "
                                    "please remove all the index files.")));

    {
        // The hold lasts only for this block: its destructor frees the database before the second
        // View SEGY.
        const KvHeldDatabase held(database);
        QVERIFY2(held.unusable().isEmpty(), qPrintable(held.unusable()));
        QVERIFY(answered(run, QStringLiteral("trigger actionView_SEGY"),
                         QStringLiteral("box"),
                         QStringLiteral("Warning|Error: fail to read the trace header "
                                        "definition from the database: ")
                             + database));
    }
    // values() returns every line of a key seen so far. These empty results therefore mean the
    // held attempt opened no view and showed no "Index creating" dialog.
    QVERIFY(run.values(QStringLiteral("view")).isEmpty());
    const QStringList dialogs = run.values(QStringLiteral("dialog"));
    QVERIFY(dialogs.filter(QStringLiteral("Index creating")).isEmpty());
    QVERIFY(!QFile::exists(index));

    QVERIFY(answered(run, QStringLiteral("trigger actionView_SEGY"), QStringLiteral("view"),
                     QStringLiteral("ViewSegy: ") + segy));
    QFile file(index);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The expected runs are 1001, 1002, ... 1040: forty entries, one per shot, which indexRuns
    // must read back from the index bytes.
    QVector<qint32> runs;
    for (int shot = 0; shot < 40; ++shot)
        runs << 1001 + shot;
    QCOMPARE(KvSegyFile::indexRuns(file.readAll()), runs);
    // Two boxes in all: the information after the header OK and the warning while the database was
    // held. The successful view adds none.
    QCOMPARE(run.values(QStringLiteral("box")).size(), 2);

    // close is answered with closed=1, after which the process must end by itself with exit code
    // 0.
    run.send(QStringLiteral("close"));
    QVERIFY(run.waitForLine(QStringLiteral("closed"), QStringLiteral("1")));
    QVERIFY(run.waitForEnd());
    QCOMPARE(run.exitCode(), 0);
}

KV_TEST_MAIN(TestQuillonHeldDatabase)
#include "TestQuillonHeldDatabase.moc"
