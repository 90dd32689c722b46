#include "KvProgramRun.h"
#include "KvShotGather.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "KvTestRegistry.h"

namespace {

constexpr int Traces = 8;

KvShotGather shotGather()
{
    KvShotGather gather;
    gather.traces = Traces;
    gather.samples = 300;
    return gather;
}

// Never picked well: every record 9 ms late and of status 2 (error).
KvFbFile badPicks()
{
    const KvShotGather gather = shotGather();
    KvFbFile file = gather.firstBreaks();
    for (int i = 0; i < Traces; ++i) {
        file.records[i].fb_time = float(gather.arrival(i)) + 9;
        file.records[i].status = 2;
    }
    return file;
}

// Bytes 60-67 of each record, the time (float) and the status (int32), little-endian, as
// stored before any edit and after a pick snapped to the arrivals 43, 55, 68, 80, 93, 105,
// 118 and 130 ms with status 1.
const QStringList Stored{
    "0000504202000000", "0000804202000000", "00009a4202000000", "0000b24202000000",
    "0000cc4202000000", "0000e44202000000", "0000fe4202000000", "00000b4302000000"};
const QStringList Picked{
    "00002c4201000000", "00005c4201000000", "0000884201000000", "0000a04201000000",
    "0000ba4201000000", "0000d24201000000", "0000ec4201000000", "0000024301000000"};

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

//! Empty when \a file holds the bytes of \a original with bytes 60-67 of record i replaced
//! by the hex of \a timeAndStatus[i]; else what differs.
QString differences(const QByteArray &file, const QByteArray &original,
                    const QStringList &timeAndStatus)
{
    if (file.size() != original.size())
        return QStringLiteral("size %1, not %2").arg(file.size()).arg(original.size());
    if (file.left(16) != original.left(16))
        return QStringLiteral("the header changed");
    for (int i = 0; i < timeAndStatus.size(); ++i) {
        const int at = 16 + 84 * i;
        QByteArray expected = original.mid(at, 84);
        expected.replace(60, 8, QByteArray::fromHex(timeAndStatus.at(i).toLatin1()));
        const QByteArray stored = file.mid(at, 84);
        if (stored != expected) {
            return QStringLiteral("record %1: %2, expected %3")
                .arg(i)
                .arg(QString::fromLatin1(stored.mid(60, 8).toHex()),
                     QString::fromLatin1(expected.mid(60, 8).toHex()));
        }
    }
    return QString();
}

//! The first \a picked records as picked, the others as stored.
QStringList pickedUpTo(int picked)
{
    return Picked.mid(0, picked) + Stored.mid(picked);
}

} // namespace

//! The edit module in the real program, as a user works with it: a project, a SEG-Y file
//! with its first-break file opened for editing, picks dragged on the view's canvas, saved in
//! place, under a new name and at the close. Under Xvfb (the test run gives a display) the
//! pictures show the real windows. A second program folder holds no editing library.
class TestKvEditModuleProgram : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void pickSaveSaveAsAndClose();
    void withoutTheEditingLibrary();

private:
    //! A program folder of its own: the built program, its database and plugins, and the
    //! editing library when \a library.
    QString programFolder(bool library);
    std::unique_ptr<KvProgramRun> start(const QString &program, const QStringList &extra);
    bool answered(KvProgramRun &run, const QString &command, const QString &key,
                  const QString &value);
    //! Asks for the action's state until it is \a state ("enabled|checked").
    bool reaches(KvProgramRun &run, const QString &action, const QString &state);
    void newProject(KvProgramRun &run);
    //! Eight traces a screen, down to 300 ms: the gather fills the view.
    void showTheGather(KvProgramRun &run);
    void editFB(KvProgramRun &run);
    //! A left drag 2 ms below the arrivals, from column \a from to column \a to, in the
    //! view of \a fb.
    void pick(KvProgramRun &run, double from, double to, const QString &fb);
    //! The stored "Editable" of the project's fit-display record, read with plain SQL.
    int storedEditable() const;
    void closeNormally(KvProgramRun &run);
    static QString artifact(const QString &name);

    std::unique_ptr<QTemporaryDir> m_root;
    QString m_home;
    QString m_runtime;
    QString m_segy;
    QString m_fb;
    QByteArray m_original;
};

void TestKvEditModuleProgram::init()
{
    m_root = std::make_unique<QTemporaryDir>();
    QVERIFY(m_root->isValid());
    QVERIFY(KvProgramRun::makeUserFolders(m_root->path(), m_home, m_runtime));
    m_segy = m_root->filePath(QStringLiteral("shot.sgy"));
    m_fb = m_root->filePath(QStringLiteral("shot.cal"));
    QVERIFY(shotGather().segy().write(m_segy));
    QVERIFY(badPicks().write(m_fb));
    m_original = readFile(m_fb);
    QCOMPARE(differences(m_original, badPicks().bytes(), Stored), QString());
}

QString TestKvEditModuleProgram::programFolder(bool library)
{
    const QString bin = qEnvironmentVariable("KV_BIN_DIR");
    const QString folder = m_root->filePath(QStringLiteral("program"));
    const QString program = KvProgramRun::copyProgram(folder, true);
    if (program.isEmpty() || !QFile::link(bin + QStringLiteral("/plugins"),
                                          folder + QStringLiteral("/plugins")))
        return QString();
    const QString file = QStringLiteral("/libOryxEdit.so");
    if (library && !QFile::copy(bin + file, folder + file))
        return QString();
    return program;
}

std::unique_ptr<KvProgramRun> TestKvEditModuleProgram::start(const QString &program,
                                                             const QStringList &extra)
{
    auto run = std::make_unique<KvProgramRun>(program, m_home, m_runtime, extra);
    if (!run->waitForKey(QStringLiteral("desktop")))
        qWarning().noquote() << run->errorOutput();
    return run;
}

bool TestKvEditModuleProgram::answered(KvProgramRun &run, const QString &command,
                                       const QString &key, const QString &value)
{
    run.send(command);
    return run.waitForLine(key, value);
}

bool TestKvEditModuleProgram::reaches(KvProgramRun &run, const QString &action,
                                      const QString &state)
{
    const QString line = action + QLatin1Char('|') + state;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 30000) {
        run.send(QStringLiteral("state ") + action);
        if (run.waitForLine(QStringLiteral("state"), line, 500))
            return true;
    }
    return false;
}

void TestKvEditModuleProgram::newProject(KvProgramRun &run)
{
    const QString data = m_root->filePath(QStringLiteral("data"));
    QVERIFY(QDir().mkpath(data));
    QVERIFY(answered(run, QStringLiteral("trigger action_New_Project"),
                     QStringLiteral("dialog"), QStringLiteral("KvProjectCreateDlg|New Project")));
    QVERIFY(answered(run, QStringLiteral("set txtProjectName Line"), QStringLiteral("set"),
                     QStringLiteral("txtProjectName")));
    QVERIFY(answered(run, QStringLiteral("set txtDataPath ") + data, QStringLiteral("set"),
                     QStringLiteral("txtDataPath")));
    QVERIFY(answered(run, QStringLiteral("click btnOk"), QStringLiteral("clicked"),
                     QStringLiteral("btnOk")));
    QVERIFY2(run.waitForLine(QStringLiteral("project"), QStringLiteral("Line")),
             qPrintable(run.errorOutput()));
}

void TestKvEditModuleProgram::showTheGather(KvProgramRun &run)
{
    const QString entry = QStringLiteral("SEGY|Display Setting");
    QVERIFY(answered(run, QStringLiteral("menu ") + entry, QStringLiteral("triggered"), entry));
    QVERIFY(run.waitForLine(QStringLiteral("dialog"),
                            QStringLiteral("KvDisplayDefineDlg|Display Setting")));
    for (const char *field : {"scr_TrNum 8", "end_time 300", "tLineStep 50"}) {
        const QString command = QString::fromLatin1(field);
        QVERIFY(answered(run, QStringLiteral("set ") + command, QStringLiteral("set"),
                         command.section(QLatin1Char(' '), 0, 0)));
    }
    // Without AGC, which would lift the wavelet's tails to full scale.
    QVERIFY(answered(run, QStringLiteral("click enable_AGC"), QStringLiteral("clicked"),
                     QStringLiteral("enable_AGC")));
    QVERIFY(answered(run, QStringLiteral("click btnOk"), QStringLiteral("clicked"),
                     QStringLiteral("btnOk")));
}

void TestKvEditModuleProgram::editFB(KvProgramRun &run)
{
    const QString entry = QStringLiteral("Edit|Edit FB");
    QVERIFY(answered(run, QStringLiteral("menu ") + entry, QStringLiteral("triggered"), entry));
    QVERIFY(run.waitForLine(QStringLiteral("dialog"),
                            QStringLiteral("KvEditFitFBDlg|Edit FirstBreak")));
    QVERIFY(answered(run, QStringLiteral("set txtFBFile ") + m_fb, QStringLiteral("set"),
                     QStringLiteral("txtFBFile")));
    QVERIFY(answered(run, QStringLiteral("set txtSegyFile ") + m_segy, QStringLiteral("set"),
                     QStringLiteral("txtSegyFile")));
    QVERIFY(answered(run, QStringLiteral("click btnOk"), QStringLiteral("clicked"),
                     QStringLiteral("btnOk")));
    QVERIFY2(run.waitForLine(QStringLiteral("view"), QStringLiteral("EditFB: ") + m_fb),
             qPrintable(run.errorOutput()));
    // The page takes the view once the work area announces it.
    QVERIFY(reaches(run, QStringLiteral("actionEditable"), QStringLiteral("1|0")));
}

void TestKvEditModuleProgram::pick(KvProgramRun &run, double from, double to,
                                   const QString &fb)
{
    // The arrivals lie on 42.5 ms + 12.5 ms a column, rounded to the sample.
    const auto time = [](double column) { return 42.5 + 12.5 * (column - 1) + 2; };
    const QString command = QStringLiteral("drag %1 %2 %3 %4")
                                .arg(from)
                                .arg(time(from))
                                .arg(to)
                                .arg(time(to));
    QVERIFY2(answered(run, command, QStringLiteral("dragged"), QStringLiteral("EditFB: ") + fb),
             qPrintable(run.value(QStringLiteral("refused"))));
}

int TestKvEditModuleProgram::storedEditable() const
{
    int editable = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"),
                                                    QStringLiteral("program"));
        db.setDatabaseName(m_home + QStringLiteral("/.quillon/Quillon.db"));
        if (db.open()) {
            QSqlQuery query(db);
            if (query.exec(QStringLiteral("SELECT f.pick_editable FROM fitdisplays f JOIN "
                                          "projects p ON p.id = f.project_id "
                                          "WHERE p.name = 'Line'"))
                && query.next())
                editable = query.value(0).toInt();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("program"));
    return editable;
}

void TestKvEditModuleProgram::closeNormally(KvProgramRun &run)
{
    run.send(QStringLiteral("close"));
    QVERIFY(run.waitForLine(QStringLiteral("closed"), QStringLiteral("1")));
    QVERIFY(run.waitForEnd());
    QVERIFY(!run.crashed());
    QCOMPARE(run.exitCode(), 0);
}

QString TestKvEditModuleProgram::artifact(const QString &name)
{
    const QString folder = qEnvironmentVariable("KV_BIN_DIR") + QStringLiteral("/../artifacts");
    QDir().mkpath(folder);
    return QDir(folder).absoluteFilePath(name);
}

void TestKvEditModuleProgram::pickSaveSaveAsAndClose()
{
    const QString program = programFolder(true);
    QVERIFY(!program.isEmpty());
    // A name without suffix: the page adds ".cal".
    const QString moved = m_root->filePath(QStringLiteral("moved"));
    std::unique_ptr<KvProgramRun> run =
        start(program, {QStringLiteral("KV_HOOK_ANSWERS=Ok,Save"),
                        QStringLiteral("KV_HOOK_FILES=") + moved});
    newProject(*run);
    showTheGather(*run);
    editFB(*run);
    QVERIFY(!QTest::currentTestFailed());

    QVERIFY(answered(*run, QStringLiteral("trigger actionEditable"), QStringLiteral("triggered"),
                     QStringLiteral("actionEditable")));
    QVERIFY(reaches(*run, QStringLiteral("actionEditable"), QStringLiteral("1|1")));
    QTRY_COMPARE_WITH_TIMEOUT(storedEditable(), 1, 30000);
    const QString styles = artifact(QStringLiteral("quillon_edit_pick_styles.png"));
    QVERIFY(answered(*run, QStringLiteral("popup actionEditable"), QStringLiteral("popup"),
                     QStringLiteral("actionEditable")));
    QVERIFY(answered(*run, QStringLiteral("grab ") + styles, QStringLiteral("grabbed"), styles));
    run->send(QStringLiteral("popdown"));
    QVERIFY(run->waitForKey(QStringLiteral("popdown")));

    // The first four traces, saved in place.
    pick(*run, 0.5, 4.5, m_fb);
    QVERIFY(answered(*run, QStringLiteral("trigger actionSave"), QStringLiteral("triggered"),
                     QStringLiteral("actionSave")));
    QTRY_COMPARE_WITH_TIMEOUT(differences(readFile(m_fb), m_original, pickedUpTo(4)), QString(),
                              30000);
    const QString window = artifact(QStringLiteral("quillon_edit_picked.png"));
    QVERIFY(answered(*run, QStringLiteral("grabwindow ") + window, QStringLiteral("grabbed"),
                     window));

    // The file is in use: a second view of it is refused, and the dialog stays for another.
    const QString entry = QStringLiteral("Edit|Edit FB");
    const QString dialog = QStringLiteral("KvEditFitFBDlg|Edit FirstBreak");
    const int shown = run->values(QStringLiteral("dialog")).count(dialog);
    QVERIFY(answered(*run, QStringLiteral("menu ") + entry, QStringLiteral("triggered"), entry));
    QVERIFY(run->waitForLines(QStringLiteral("dialog"), dialog, shown + 1));
    QVERIFY(answered(*run, QStringLiteral("click btnOk"), QStringLiteral("clicked"),
                     QStringLiteral("btnOk")));
    QVERIFY(run->waitForLine(QStringLiteral("box"),
                             QStringLiteral("Warning|FB file has been opened!")));
    QVERIFY(answered(*run, QStringLiteral("click btnCancel"), QStringLiteral("clicked"),
                     QStringLiteral("btnCancel")));

    // Saved under a new name: the view's title moves to it, and the view works on it.
    const QString entryAs = QStringLiteral("Edit|Save FB As...");
    QVERIFY(answered(*run, QStringLiteral("menu ") + entryAs, QStringLiteral("triggered"),
                     entryAs));
    QVERIFY(run->waitForLine(QStringLiteral("file"), QStringLiteral("Save File As|") + m_fb));
    const QString movedFile = moved + QStringLiteral(".cal");
    QVERIFY(run->waitForLine(QStringLiteral("retitled"), QStringLiteral("EditFB: ") + movedFile));
    QTRY_COMPARE_WITH_TIMEOUT(differences(readFile(movedFile), m_original, pickedUpTo(4)),
                              QString(), 30000);

    // The other four, saved by the answer to the question at the close.
    pick(*run, 4.5, 8.5, movedFile);
    closeNormally(*run);
    const QStringList boxes = run->values(QStringLiteral("box"));
    QCOMPARE(boxes.size(), 2);
    QCOMPARE(boxes.first(), QStringLiteral("Warning|FB file has been opened!"));
    QVERIFY2(boxes.last().startsWith(QStringLiteral("Before Exit|The file: ")),
             qPrintable(boxes.last()));
    QVERIFY(boxes.last().contains(QStringLiteral("moved.cal")));
    QCOMPARE(run->values(QStringLiteral("buttons")).last(), QStringLiteral("Save|Discard"));
    QCOMPARE(differences(readFile(movedFile), m_original, pickedUpTo(8)), QString());
    QCOMPARE(differences(readFile(m_fb), m_original, pickedUpTo(4)), QString());
    // One view, however often the work area showed it.
    QStringList views = run->values(QStringLiteral("view"));
    views.removeDuplicates();
    QCOMPARE(views, QStringList{QStringLiteral("EditFB: ") + m_fb});
}

void TestKvEditModuleProgram::withoutTheEditingLibrary()
{
    const QString program = programFolder(false);
    QVERIFY(!program.isEmpty());
    QVERIFY(!QFile::exists(QFileInfo(program).absolutePath() + QStringLiteral("/libOryxEdit.so")));
    std::unique_ptr<KvProgramRun> run = start(program, {});
    newProject(*run);
    showTheGather(*run);
    editFB(*run);
    QVERIFY(!QTest::currentTestFailed());

    // Editing stays switched on, and is stored so, but nothing can be picked.
    QVERIFY(answered(*run, QStringLiteral("trigger actionEditable"), QStringLiteral("triggered"),
                     QStringLiteral("actionEditable")));
    QVERIFY(reaches(*run, QStringLiteral("actionEditable"), QStringLiteral("1|1")));
    QTRY_COMPARE_WITH_TIMEOUT(storedEditable(), 1, 30000);
    pick(*run, 0.5, 8.5, m_fb);
    QVERIFY(answered(*run, QStringLiteral("trigger actionSave"), QStringLiteral("triggered"),
                     QStringLiteral("actionSave")));
    const QString window = artifact(QStringLiteral("quillon_edit_without_library.png"));
    QVERIFY(answered(*run, QStringLiteral("grabwindow ") + window, QStringLiteral("grabbed"),
                     window));
    // Nothing was changed, so the close asks nothing.
    closeNormally(*run);
    QCOMPARE(run->values(QStringLiteral("box")), QStringList());
    QCOMPARE(readFile(m_fb), m_original);
    QCOMPARE(storedEditable(), 1);
}

KV_TEST_MAIN(TestKvEditModuleProgram)
#include "TestKvEditModuleProgram.moc"
