/*
 * Starts the built program as a throw-away user and checks what that user meets at start. This
 * ranges from a normal first start to one where the database or its folder is damaged, missing or
 * blocked, then plugin loading and a first project that views a SEG-Y file. init gives every test
 * its own home and runtime folders, since a second run for the same user must be refused. start()
 * launches a run over those folders. answered() pairs a command with its reply line.
 * checkMainWindow and closeNormally hold the checks most tests share.
 */
#include "KvProgramRun.h"
#include "KvShotGather.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "KvTestRegistry.h"

namespace {

// Gives the whole file, or an empty array when it cannot be opened, so a missing file compares
// unequal to a real one.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Splits a comma list such as "1920,1080" into {1920, 1080}. A part that is not a number becomes
// 0.
QList<int> numbers(const QString &text)
{
    QList<int> values;
    for (const QString &part : text.split(QLatin1Char(',')))
        values << part.toInt();
    return values;
}

// Screenshot path in the artifacts folder beside the bin folder; the folder is made if needed.
QString artifact(const QString &name)
{
    const QString folder = qEnvironmentVariable("KV_BIN_DIR") + QStringLiteral("/../artifacts");
    QDir().mkpath(folder);
    return QDir(folder).absoluteFilePath(name);
}

// The exit code -1 of the program as the operating system hands it on.
const int FailureExit = 255;

} // namespace

// Under Xvfb (the test run gives a display) the program shows real windows; without a
// display it runs on the offscreen platform, which has a desktop of its own size.
class TestQuillonStart : public QObject
{
    Q_OBJECT

private slots:
    // Checked once: the built program and the hook library it is run with must both exist.
    void initTestCase();
    void init();

    void firstStartShowsWindowAndCopiesDatabase();
    void oneInstanceForEachUser();
    void damagedDatabaseIsKeptAndReplaced_data();
    void damagedDatabaseIsKeptAndReplaced();
    void homeFolderThatCannotBeWritten();
    void chineseStart();
    void programFolderWithoutDatabase();
    void pluginsFromProgramFolder();
    void newProjectViewsASegyFile();

private:
    //! The program, started in the user's home (made on first use); \a extra as for
    //! KvProgramRun.
    std::unique_ptr<KvProgramRun> start(const QString &program = QString(),
                                        const QStringList &extra = QStringList());
    //! Sends \a command and waits for the hook's line "key=value" in answer.
    bool answered(KvProgramRun &run, const QString &command, const QString &key,
                  const QString &value);
    //! Checks the window the run reported: "Pellow", 60 % of the desktop at 20 %/20 %.
    void checkMainWindow(KvProgramRun &run);
    //! Closes the window as the user would; the program then ends with 0.
    void closeNormally(KvProgramRun &run);

    // Path of the built program; start() uses it when no other program is given.
    QString m_program;
    std::unique_ptr<QTemporaryDir> m_root;
    QString m_home;
    QString m_runtime;
};

void TestQuillonStart::initTestCase()
{
    m_program = qEnvironmentVariable("KV_BIN_DIR") + QStringLiteral("/quillon");
    QVERIFY2(QFile::exists(m_program), qPrintable(m_program));
    QVERIFY(QFile::exists(QStringLiteral(KV_PROGRAM_HOOK_DIR "/libqttestability.so")));
}

void TestQuillonStart::init()
{
    // A user of its own for each test: the instance guard is per user (home and runtime).
    m_root = std::make_unique<QTemporaryDir>();
    QVERIFY(m_root->isValid());
    QVERIFY(KvProgramRun::makeUserFolders(m_root->path(), m_home, m_runtime));
}

// An empty program means the built one. extra passes further environment entries, such as the
// KV_HOOK_FILES answers.
std::unique_ptr<KvProgramRun> TestQuillonStart::start(const QString &program,
                                                      const QStringList &extra)
{
    return std::make_unique<KvProgramRun>(program.isEmpty() ? m_program : program, m_home,
                                          m_runtime, extra);
}

bool TestQuillonStart::answered(KvProgramRun &run, const QString &command, const QString &key,
                                const QString &value)
{
    run.send(command);
    return run.waitForLine(key, value);
}

void TestQuillonStart::checkMainWindow(KvProgramRun &run)
{
    // The desktop's line comes last.
    QVERIFY2(run.waitForKey(QStringLiteral("desktop")), qPrintable(run.errorOutput()));
    // value() gives the last line of a key. The window line arrives before the desktop line that
    // was awaited above.
    QCOMPARE(run.value(QStringLiteral("window")), QStringLiteral("Pellow"));
    const QList<int> desktop = numbers(run.value(QStringLiteral("desktop")));
    QCOMPARE(desktop.size(), 2);
    QVERIFY(desktop.at(0) > 0 && desktop.at(1) > 0);
    const int width = desktop.at(0);
    const int height = desktop.at(1);
    // int() truncates. For example, a desktop of 1366,768 expects the window at 273,153 with size
    // 819,460.
    QCOMPARE(numbers(run.value(QStringLiteral("position"))),
             (QList<int>{int(width * 0.2), int(height * 0.2)}));
    QCOMPARE(numbers(run.value(QStringLiteral("size"))),
             (QList<int>{int(width * 0.6), int(height * 0.6)}));
    // A null value means no box line was ever reported, so the start showed no message box.
    QVERIFY(run.value(QStringLiteral("box")).isNull());
}

void TestQuillonStart::closeNormally(KvProgramRun &run)
{
    run.send(QStringLiteral("close"));
    // The hook reports closed=1 before the process ends; only then is the end awaited.
    QVERIFY(run.waitForKey(QStringLiteral("closed")));
    QCOMPARE(run.value(QStringLiteral("closed")), QStringLiteral("1"));
    QVERIFY(run.waitForEnd());
    QVERIFY(!run.crashed());
    QCOMPARE(run.exitCode(), 0);
}

void TestQuillonStart::firstStartShowsWindowAndCopiesDatabase()
{
    // The database shipped beside the built program, which the first start copies into the user's
    // folder.
    const QString shipped = qEnvironmentVariable("KV_BIN_DIR") + QStringLiteral("/Quillon.db");
    const QString copy = m_home + QStringLiteral("/.quillon/Quillon.db");
    // The fresh home holds no copy yet, so the copy found later was made by this start.
    QVERIFY(!QFile::exists(copy));

    std::unique_ptr<KvProgramRun> run = start();
    checkMainWindow(*run);
    // The shipped database must not be empty; otherwise equality with a missing copy would prove
    // nothing.
    QVERIFY(!contents(shipped).isEmpty());
    QCOMPARE(contents(copy), contents(shipped));

    const QString picture = artifact(QStringLiteral("quillon.png"));
    run->send(QStringLiteral("grab ") + picture);
    QVERIFY(run->waitForKey(QStringLiteral("grabbed")));
    QCOMPARE(run->value(QStringLiteral("grabbed")), picture);
    closeNormally(*run);
}

void TestQuillonStart::oneInstanceForEachUser()
{
    // Same home and runtime folders for both runs, so the second is the same user.
    std::unique_ptr<KvProgramRun> first = start();
    checkMainWindow(*first);

    std::unique_ptr<KvProgramRun> second = start();
    QVERIFY(second->waitForEnd());
    QCOMPARE(second->exitCode(), FailureExit);
    QCOMPARE(second->value(QStringLiteral("box")),
             QStringLiteral("Warning|Only one Pellow instance for each user at the same time!"));
    // The refused instance reports its warning box and ends without showing a window.
    QVERIFY(second->value(QStringLiteral("window")).isNull());

    // The refusal must not disturb the first instance, which is then closed as usual.
    QVERIFY(first->isRunning());
    closeNormally(*first);
}

void TestQuillonStart::damagedDatabaseIsKeptAndReplaced_data()
{
    QTest::addColumn<QByteArray>("damaged");
    const QByteArray shipped =
        contents(qEnvironmentVariable("KV_BIN_DIR") + QStringLiteral("/Quillon.db"));
    // The half cut needs a shipped file large enough that half of it is still a sizeable, broken
    // file.
    QVERIFY(shipped.size() > 1024);
    // 64 KiB from a fixed-seed linear congruential sequence, taking the top byte of each state.
    // The bytes are the same on every run and cannot form a valid database.
    QByteArray noise(64 * 1024, '\0');
    quint32 state = 12345;
    for (char &byte : noise) {
        state = state * 1103515245u + 12345u;
        byte = char(state >> 24);
    }
    QTest::newRow("random bytes") << noise;
    QTest::newRow("zero length") << QByteArray();
    QTest::newRow("cut to half") << shipped.left(shipped.size() / 2);
    QTest::newRow("text") << QByteArray("no SQLite file, and never deleted");
}

void TestQuillonStart::damagedDatabaseIsKeptAndReplaced()
{
    QFETCH(QByteArray, damaged);
    const QString folder = m_home + QStringLiteral("/.quillon");
    // The damaged file is put in place before the first start, so no copy is made over it.
    QVERIFY(QDir().mkpath(folder));
    const QString database = folder + QStringLiteral("/Quillon.db");
    QFile file(database);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(damaged);
    file.close();

    std::unique_ptr<KvProgramRun> run = start();
    QVERIFY2(run->waitForKey(QStringLiteral("desktop")), qPrintable(run->errorOutput()));
    QCOMPARE(run->value(QStringLiteral("window")), QStringLiteral("Pellow"));
    // The damaged file is moved aside rather than deleted, and its name gets a date and time
    // suffix.
    const QStringList kept = QDir(folder).entryList({QStringLiteral("Quillon.db.damaged-*")},
                                                    QDir::Files);
    QCOMPARE(kept.size(), 1);
    const QString aside = folder + QLatin1Char('/') + kept.first();
    // For example, "Quillon.db.damaged-20240101-120000": eight digits, a dash, then six digits.
    QVERIFY2(QRegularExpression(QStringLiteral("^Quillon\\.db\\.damaged-\\d{8}-\\d{6}$"))
                 .match(kept.first()).hasMatch(),
             qPrintable(kept.first()));
    QCOMPARE(run->value(QStringLiteral("box")),
             QStringLiteral("Warning|The user database %1 was damaged. It is kept as %2, and a "
                            "new one has been put in its place.")
                 .arg(database, aside));
    // The kept file holds exactly the damaged bytes, and the database in its place is byte for
    // byte the shipped one.
    QCOMPARE(contents(aside), damaged);
    QCOMPARE(contents(database),
             contents(qEnvironmentVariable("KV_BIN_DIR") + QStringLiteral("/Quillon.db")));
    closeNormally(*run);

    // The fresh copy is used as it is at the next start.
    std::unique_ptr<KvProgramRun> again = start();
    checkMainWindow(*again);
    closeNormally(*again);
    // The second start keeps the same single aside copy, so a good database is not moved again.
    QCOMPARE(QDir(folder).entryList({QStringLiteral("Quillon.db.damaged-*")}).size(), 1);
}

void TestQuillonStart::homeFolderThatCannotBeWritten()
{
    // A file where the folder should be: no account, root included, can make the folder.
    const QString folder = m_home + QStringLiteral("/.quillon");
    // An empty file takes the database folder's name, so the folder can never be made there.
    QFile blocker(folder);
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    std::unique_ptr<KvProgramRun> run = start();
    QVERIFY(run->waitForEnd());
    QVERIFY(!run->crashed());
    // The program gives up with a warning naming the folder, ends with the failure code and shows
    // no window.
    QCOMPARE(run->exitCode(), FailureExit);
    QCOMPARE(run->value(QStringLiteral("box")),
             QStringLiteral("Warning|The folder %1 cannot be made or written, so the program "
                            "cannot start.")
                 .arg(folder));
    QVERIFY(run->value(QStringLiteral("window")).isNull());
    // The blocking file is left as it was.
    QVERIFY(QFileInfo(folder).isFile());
}

void TestQuillonStart::chineseStart()
{
    // Settings written before start. The window must then pass the same checks as in English, and
    // a picture is kept for viewing.
    const QString settings = m_home + QStringLiteral("/.config/Ostrel");
    QVERIFY(QDir().mkpath(settings));
    QFile file(settings + QStringLiteral("/Pellow.conf"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[General]\nQuillon_LanguageType=1\n");
    file.close();

    std::unique_ptr<KvProgramRun> run = start();
    checkMainWindow(*run);
    const QString picture = artifact(QStringLiteral("quillon_cn.png"));
    run->send(QStringLiteral("grab ") + picture);
    QVERIFY(run->waitForKey(QStringLiteral("grabbed")));
    QCOMPARE(run->value(QStringLiteral("grabbed")), picture);
    closeNormally(*run);
}

void TestQuillonStart::programFolderWithoutDatabase()
{
    const QString folder = m_root->filePath(QStringLiteral("program"));
    // false leaves the database out of the copied program folder.
    const QString program = KvProgramRun::copyProgram(folder, false);
    QVERIFY(!program.isEmpty());

    std::unique_ptr<KvProgramRun> run = start(program);
    QVERIFY(run->waitForEnd());
    QCOMPARE(run->exitCode(), FailureExit);
    // The warning shows the copy that could not be made, from the program folder to the user's
    // folder. No window opens and nothing is copied.
    QCOMPARE(run->value(QStringLiteral("box")),
             QStringLiteral("Warning|") + folder + QStringLiteral("/Quillon.db -> ") + m_home
                 + QStringLiteral("/.quillon/Quillon.db"));
    QVERIFY(run->value(QStringLiteral("window")).isNull());
    QVERIFY(!QFile::exists(m_home + QStringLiteral("/.quillon/Quillon.db")));
}

void TestQuillonStart::pluginsFromProgramFolder()
{
    // Both folders hold "plugins"; the program starts in the home folder.
    const QString folder = m_root->filePath(QStringLiteral("program"));
    const QString program = KvProgramRun::copyProgram(folder, true);
    QVERIFY(!program.isEmpty());
    // Both folders get an empty plugins folder, so only the path reported shows which one was
    // searched.
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/plugins")));
    QVERIFY(QDir().mkpath(m_home + QStringLiteral("/plugins")));

    std::unique_ptr<KvProgramRun> run = start(program);
    checkMainWindow(*run);
    // "libraries" lists the library paths joined by '|'.
    const QStringList paths = run->value(QStringLiteral("libraries")).split(QLatin1Char('|'));
    // canonicalPath resolves links and "..", so the comparison holds even when the temporary
    // root's path goes through a link.
    QVERIFY2(paths.contains(QDir(folder + QStringLiteral("/plugins")).canonicalPath()),
             qPrintable(paths.join(QLatin1Char(' '))));
    QVERIFY(!paths.contains(QDir(m_home + QStringLiteral("/plugins")).canonicalPath()));
    closeNormally(*run);
}

void TestQuillonStart::newProjectViewsASegyFile()
{
    const QString data = m_home + QStringLiteral("/line 10");
    QVERIFY(QDir().mkpath(data));
    const QString segy = data + QStringLiteral("/shot10.sgy");
    KvShotGather gather;
    gather.fieldLike = true;
    QVERIFY(gather.segy().write(segy));

    // The file dialog of "View SEGY" is answered with the fixture.
    std::unique_ptr<KvProgramRun> run =
        start(QString(), {QStringLiteral("KV_HOOK_FILES=") + segy});
    checkMainWindow(*run);
    // Without a project the module's actions are disabled.
    QVERIFY(answered(*run, QStringLiteral("trigger actionView_SEGY"), QStringLiteral("refused"),
                     QStringLiteral("trigger actionView_SEGY")));
    QVERIFY(answered(*run, QStringLiteral("menu Pick|Calibrate CFB"), QStringLiteral("refused"),
                     QStringLiteral("menu Pick|Calibrate CFB")));

    // The project, through the program's own dialog.
    QVERIFY(answered(*run, QStringLiteral("trigger action_New_Project"),
                     QStringLiteral("dialog"), QStringLiteral("KvProjectCreateDlg|New Project")));
    QVERIFY(answered(*run, QStringLiteral("set txtProjectName Line 10"), QStringLiteral("set"),
                     QStringLiteral("txtProjectName")));
    QVERIFY(answered(*run, QStringLiteral("set txtDataPath ") + data, QStringLiteral("set"),
                     QStringLiteral("txtDataPath")));
    QVERIFY(answered(*run, QStringLiteral("click btnOk"), QStringLiteral("clicked"),
                     QStringLiteral("btnOk")));
    QVERIFY2(run->waitForLine(QStringLiteral("project"), QStringLiteral("Line 10")),
             qPrintable(run->errorOutput()));

    // "View SEGY": asked in the project's folder, the index built, the view in its window.
    QVERIFY(answered(*run, QStringLiteral("trigger actionView_SEGY"),
                     QStringLiteral("triggered"), QStringLiteral("actionView_SEGY")));
    const QString title = QStringLiteral("ViewSegy: ") + segy;
    QVERIFY2(run->waitForLine(QStringLiteral("view"), title), qPrintable(run->errorOutput()));
    // Exactly one file dialog was asked, and it started in the project's data folder.
    QCOMPARE(run->values(QStringLiteral("file")),
             QStringList{QStringLiteral("Open File|") + data});
    const QStringList dialogs = run->values(QStringLiteral("dialog"));
    // One index dialog was shown for this first view.
    QCOMPARE(dialogs.filter(QStringLiteral("|Index creating...")).size(), 1);
    // The index holds 16 bytes per trace. For example, a gather of 48 traces gives 768 bytes.
    QCOMPARE(QFileInfo(segy + QStringLiteral(".index")).size(), qint64(16 * gather.traces));
    QVERIFY(run->value(QStringLiteral("box")).isNull());

    const QString picture = artifact(QStringLiteral("quillon_view_segy.png"));
    // The picture is taken of the view window rather than the main window.
    QVERIFY(answered(*run, QStringLiteral("grabwindow ") + picture, QStringLiteral("grabbed"),
                     picture));

    // A plugin's entry, found by its menu's title and its own text.
    QVERIFY(answered(*run, QStringLiteral("menu &Pick|Calibrate CFB"),
                     QStringLiteral("triggered"), QStringLiteral("&Pick|Calibrate CFB")));
    QVERIFY2(run->waitForLine(QStringLiteral("dialog"),
                              QStringLiteral("PickAdjustDialog|Pick Adjust")),
             qPrintable(run->errorOutput()));
    // The plugin dialog is cancelled, so nothing is left open at close.
    QVERIFY(answered(*run, QStringLiteral("click cancelButton"), QStringLiteral("clicked"),
                     QStringLiteral("cancelButton")));
    // An entry that no menu holds is refused in the same way as a disabled one.
    QVERIFY(answered(*run, QStringLiteral("menu Pick|No Such Entry"), QStringLiteral("refused"),
                     QStringLiteral("menu Pick|No Such Entry")));
    closeNormally(*run);
}

KV_TEST_MAIN(TestQuillonStart)
#include "TestQuillonStart.moc"
