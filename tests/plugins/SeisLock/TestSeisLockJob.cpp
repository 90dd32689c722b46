/*
 * Runs the coordinate-transform job from start to end through KvJobRun, using SEG-Y files built by
 * the fixture, and checks its log lines, its output and index files, and what it leaves on disk.
 * Each test first opens a fresh project through openProject(), writes its inputs, and builds the
 * settings with settingsFor(). It then calls runJob(), which returns the log, or the log with a
 * "<status N>" or "<timeout>" line in front when the run goes wrong. The fixture's check() finds
 * the drawn shift and angle in an output and verifies it against its input, and the segyio()
 * helper checks the same pair with an external Python script.
 */
#include "KvJobRun.h"
#include "KvQuillonTestSupport.h"
#include "KvSharedMemory.h"
#include "KvShortReadFile.h"
#include "KvTestDatabase.h"
#include "KvTestProject.h"
#include "SeisLockFixture.h"
#include "SeisLockJob.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <QTest>

#include <cstring>
#include <memory>

#include "KvTestRegistry.h"

// The coordinate transform writer's job through the task manager, as the program runs it, on
// fixture files written byte by byte. Each output is checked by the fixture, which finds the
// shift and angle and recomputes every word, and by segyio.

using namespace SeisLockFixture;

namespace {

// Fills the settings the way the dialog would and lets composeOutputFiles() derive the output
// names; with suffix index 0 "line.sgy" becomes "line_Encrypted.sgy", and with index 1 "log.sgy"
// becomes "log_Encrypted.segy".
SeisLockSettings settingsFor(const QStringList &inputs, int suffixIndex = 0)
{
    SeisLockSettings s;
    s.inputFileNames = inputs;
    s.totalFiles = inputs.size();
    s.suffixIndex = suffixIndex;
    s.composeOutputFiles();
    return s;
}

//! Holds the job's thread at the \a nth report line that starts with \a line for a while,
//! and raises the stop there, as the monitor's Abort does.
void stopAtNth(KvAbstractJob *job, const QString &line, int nth)
{
    // Queued to this thread first, so that the stop is on its way while the job waits.
    auto shownHere = std::make_shared<int>(0);
    // Job is the context object, so when the job's thread emits the signal this slot is queued to
    // the job's thread and only bumps its own count there; it is connected first, so its event is
    // already posted when the sleeping slot below runs.
    QObject::connect(job, &KvAbstractJob::outputInfo, job,
                     [job, line, nth, shownHere](const QString &shown) {
                         // With nth 2 and "Start encrypting", the stop lands while the second card
                         // is being encrypted.
                         if (shown.startsWith(line) && ++*shownHere == nth)
                             job->terminate();
                     });
    // Direct slot runs in the emitting thread, so it keeps a separate counter, an atomic one, from
    // the queued slot.
    auto seen = std::make_shared<std::atomic<int>>(0);
    QObject::connect(
        job, &KvAbstractJob::outputInfo, job,
        [line, nth, seen](const QString &shown) {
            // Sleeping in the emitting thread holds the job for 700 ms, so the queued terminate()
            // takes effect before the card can finish.
            if (shown.startsWith(line) && ++*seen == nth)
                QThread::msleep(700);
        },
        Qt::DirectConnection);
}

// Prefers the system interpreter when it exists and otherwise leaves the lookup to PATH.
QString python()
{
    return QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                             : QStringLiteral("python3");
}

// Index files sit beside their SEG-Y file with ".index" appended, e.g. "line.sgy" gives
// "line.sgy.index".
QString indexOf(const QString &path)
{
    return path + QStringLiteral(".index");
}

} // namespace

// Needed so that QTest data columns and QFETCH can carry a Layout.
Q_DECLARE_METATYPE(SeisLockFixture::Layout)

class TestSeisLockJob : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void scalarCases_data();
    void scalarCases();
    void logOfACard();
    void parametersAreNotKept();
    void headerCheck_data();
    void headerCheck();
    void indexReused();
    void stopDuringCard2Of3();
    void lockHeldByTheTest();
    void outputsThatAreInputs();
    void refusedInputs_data();
    void refusedInputs();
    void progressLines_data();
    void progressLines();
    void indexReadShort();

private:
    //! A project of its own whose definition is \a define.
    void openProject(const QString &name, const KvTraceHeaderDefine &define);
    // Every file a test uses lives in the current project's data folder.
    QString path(const QString &name) const { return m_project->filePath(name); }
    //! Runs one job to its end; its log.
    QStringList runJob(const SeisLockSettings &settings,
                       KvAbstractJob::StatusType status = KvAbstractJob::Finished,
                       const std::function<void(KvAbstractJob *)> &prepare = {});
    // Empty on success; otherwise the script's stdout followed by its stderr, or a timeout
    // message.
    QString segyio(const QString &input, const QString &output);

    // Opened once for the whole test case; projects are created inside it.
    std::unique_ptr<KvTestDatabase> m_database;
    // Replaced by each test that calls openProject(), so every data row works in a project of its
    // own.
    std::unique_ptr<KvTestProject> m_project;
};

void TestSeisLockJob::initTestCase()
{
    // The base library is started before the database and project objects are made.
    KvQuillonTestSupport::startBaseLibrary();
    m_database = std::make_unique<KvTestDatabase>();
    QVERIFY(m_database->isReady());
    openProject(QStringLiteral("Lock"), KvTraceHeaderDefine());
}

void TestSeisLockJob::cleanupTestCase()
{
    m_project.reset();
    m_database.reset();
}

void TestSeisLockJob::openProject(const QString &name, const KvTraceHeaderDefine &define)
{
    // The previous project is released before a new one is made on the same database.
    m_project.reset();
    m_project = std::make_unique<KvTestProject>(*m_database, name, define);
    QVERIFY(m_project->isOpen());
}

QStringList TestSeisLockJob::runJob(const SeisLockSettings &settings,
                                    KvAbstractJob::StatusType status,
                                    const std::function<void(KvAbstractJob *)> &prepare)
{
    // Prepare runs after KvJobRun is built but before run(), so connections made there are in
    // place before the job emits anything.
    auto *job = new SeisLockJob(settings);
    KvJobRun run(job, m_project->logFolder());
    if (prepare)
        prepare(job);
    // Waits up to 300,000 ms (five minutes); a timeout shows up in the returned list as the single
    // "<timeout>" line.
    if (!run.run(300000))
        return {QStringLiteral("<timeout>")};
    const QStringList log = run.log();
    // Setting KV_DUMP_LOG prints every log, which helps when a comparison fails.
    if (qEnvironmentVariableIsSet("KV_DUMP_LOG"))
        qDebug().noquote() << log.join(QLatin1Char('\n'));
    // A wrong status puts "<status N>" in front, so later comparisons fail and still show the
    // whole log.
    if (run.status() != status)
        return QStringList{QStringLiteral("<status %1>").arg(int(run.status()))} + log;
    return log;
}

QString TestSeisLockJob::segyio(const QString &input, const QString &output)
{
    QProcess process;
    // The script is found next to the test data and receives the input and output paths.
    process.start(python(), {QFINDTESTDATA("check_lock_segyio.py"), input, output});
    if (!process.waitForFinished(120000))
        return QStringLiteral("segyio did not finish");
    const QString said = QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
    // Success needs both exit code 0 and exactly "ok" on stdout; anything else is returned to be
    // shown by QVERIFY2.
    return process.exitCode() == 0 && said == QLatin1String("ok")
               ? QString()
               : said + QString::fromLocal8Bit(process.readAllStandardError());
}

void TestSeisLockJob::scalarCases_data()
{
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<bool>("scalarOn");
    // When false the row expects a refusal, no output and no index.
    QTest::addColumn<bool>("written"); // else the card ends with the fit error

    Layout plain;
    // Scaling is off, so the scalar word is written but must not be applied.
    plain.scalar = plain.laterScalar = -100;
    plain.scaledWords = false;
    QTest::newRow("flag off: the words as they are, the scalar word unread")
        << plain << false << true;
    Layout divided;
    divided.scalar = divided.laterScalar = -100;
    QTest::newRow("-100: divided") << divided << true << true;
    Layout multiplied;
    multiplied.scalar = multiplied.laterScalar = 10;
    QTest::newRow("10: multiplied") << multiplied << true << true;
    Layout none;
    // A default Layout has scalar 0, which means the words are used unscaled.
    QTest::newRow("0: no scaling") << none << true << true;
    // Each trace by its own scalar: the later shots lie where they are, not 10 times off.
    Layout mixed;
    mixed.scalar = -100;
    mixed.laterScalar = -10;
    QTest::newRow("mixed -100 and -10: each trace by its own") << mixed << true << true;
    Layout multipliedLater;
    multipliedLater.scalar = -100;
    multipliedLater.laterScalar = 10;
    QTest::newRow("mixed -100 and 10: divided, then multiplied")
        << multipliedLater << true << true;
    Layout unscaledFirst;
    unscaledFirst.laterScalar = -100;
    QTest::newRow("0 on the first shot, -100 after: the first alone unscaled")
        << unscaledFirst << true << true;
    Layout narrow;
    // Two-byte coordinate words, with a 1000 step and a large Y origin, so the transformed values
    // must still fit 16 bits and the bytes next to them must stay unchanged.
    narrow.bytes[0] = narrow.bytes[1] = narrow.bytes[2] = narrow.bytes[3] = 2;
    narrow.scalar = narrow.laterScalar = 100;
    narrow.step = 1000;
    narrow.originY = 1000000;
    QTest::newRow("2-byte words at their width, their neighbours kept") << narrow << true << true;
    Layout overflow;
    overflow.bytes[0] = overflow.bytes[1] = overflow.bytes[2] = overflow.bytes[3] = 2;
    overflow.originX = overflow.originY = 0;
    // Far groups with zero origins push the transformed values past what a 2-byte word holds, so
    // the job must report the fit error.
    overflow.farGroups = true;
    QTest::newRow("an overflow: results beyond 16-bit words") << overflow << false << false;
    Layout outside;
    // Moves one coordinate word so that it runs past the trace header; the job must refuse the
    // card rather than write beyond the header.
    outside.positions[3] = 239;
    QTest::newRow("a word outside the header") << outside << false << false;
}

void TestSeisLockJob::scalarCases()
{
    QFETCH(Layout, layout);
    QFETCH(bool, scalarOn);
    QFETCH(bool, written);
    const KvTraceHeaderDefine def = define(layout, scalarOn);
    // Each row gets a project named after its tag, because the header definition belongs to the
    // project.
    openProject(QString::fromLatin1(QTest::currentDataTag()), def);
    const QString input = path(QStringLiteral("line.sgy"));
    QVERIFY(threeShots(layout).write(input));
    const SeisLockSettings settings = settingsFor({input});
    const QString output = settings.outputFileNames.first();
    QCOMPARE(output, path(QStringLiteral("line_Encrypted.sgy")));
    const QStringList log = runJob(settings);
    const QByteArray in = readAll(input);
    if (!written) {
        const int at = log.indexOf(
            QStringLiteral("Error: the transformed coordinates do not fit the trace header."));
        // At index 0 would be the date line, so a positive index means the error line was found in
        // the body of the log.
        QVERIFY2(at > 0, qPrintable(log.join('\n')));
        QCOMPARE(log.at(at + 1), QStringLiteral("The present job will be skipped!"));
        QVERIFY(!QFile::exists(output));
        QVERIFY(!QFile::exists(indexOf(output)));
        return;
    }
    QVERIFY2(log.contains(QStringLiteral("Output file: ") + output), qPrintable(log.join('\n')));
    const QByteArray out = readAll(output);
    Parameters found;
    QCOMPARE(check(in, out, def, &found), QString());
    // The drawn parameters must lie in these ranges: angle 1 to 359 degrees and each shift within
    // ±1,000,000.
    QVERIFY(found.angle >= 1 && found.angle <= 359);
    QVERIFY(qAbs(found.shiftX) <= 1000000 && qAbs(found.shiftY) <= 1000000);
    QCOMPARE(checkGeometry(in, out, def), QString());
    // The output's index must be a byte-for-byte copy of the input's index.
    QCOMPARE(readAll(indexOf(output)), readAll(indexOf(input)));
    // The segyio check runs only for 4-byte coordinate words.
    if (layout.bytes[0] == 4) {
        const QString said = segyio(input, output);
        QVERIFY2(said.isEmpty(), qPrintable(said));
    }
    // The job must leave its input untouched.
    QCOMPARE(readAll(input), in);
}

void TestSeisLockJob::logOfACard()
{
    openProject(QStringLiteral("Log"), KvTraceHeaderDefine());
    const QString input = path(QStringLiteral("log.sgy"));
    QVERIFY(threeShots(Layout()).write(input));
    // Suffix index 1 picks the ".segy" ending.
    const SeisLockSettings settings = settingsFor({input}, 1);
    const QString output = settings.outputFileNames.first();
    QCOMPARE(output, path(QStringLiteral("log_Encrypted.segy")));
    auto *job = new SeisLockJob(settings);
    QCOMPARE(job->taskName(), QStringLiteral("SeisLock: ") + input + QStringLiteral(" ..."));
    KvJobRun run(job, m_project->logFolder());
    QVERIFY(run.run());
    QCOMPARE(run.status(), KvAbstractJob::Finished);
    QVERIFY(QFileInfo(run.logFile()).fileName().startsWith(QStringLiteral("SeisLock_")));
    QStringList log;
    // Lines are trimmed so that indentation in the log does not affect the comparisons.
    for (const QString &line : run.log())
        log << line.trimmed();
    const QStringList head{"<date time>",
                           "",
                           "$$$$$$$$$______ Seis Lock ______$$$$$$$$$",
                           "",
                           "SEGY trace header definition --------------",
                           "ffid:   9 4"};
    QCOMPARE(log.mid(0, head.size()), head);
    const int cards = log.indexOf(QStringLiteral("Job cards------------------------"));
    QVERIFY2(cards > 0, qPrintable(log.join('\n')));
    // The header definition ends with the scalar word and the scalar flag, just above the job card
    // list.
    QCOMPARE(log.at(cards - 2), QStringLiteral("*Enable scalar: no"));
    QCOMPARE(log.at(cards - 3), QStringLiteral("coor_scalar:  71 2"));
    // The card list shows the input, then the output after "| ". The size line reads 19,440 = 3600
    // + 36 × 440 bytes, shown as 19440 / 1024 = 18.98 KB.
    const QStringList rest{"Job cards------------------------",
                           "1",
                           input,
                           "| " + output,
                           "",
                           "Number of job cards: 1",
                           "",
                           "-----Job no.: 1 / 1",
                           "Input file: " + input,
                           "File size: 18.98 KB (19,440 bytes)"};
    QCOMPARE(log.mid(cards, rest.size()), rest);
    const int number = log.indexOf(QStringLiteral("Number of traces: 36"));
    QVERIFY(number > 0);
    const QStringList tail{"Number of traces: 36",
                           "",
                           "Create segy index file, please wait ...",
                           "",
                           "Start encrypting, please wait ...",
                           "",
                           "Output file: " + output,
                           "",
                           "The jobs of encrypting SEGY finished.",
                           "<date time>"};
    QCOMPARE(log.mid(number), tail);
    // A file this small must produce no "__N%" progress lines.
    QVERIFY(log.filter(QRegularExpression(QStringLiteral("^__"))).isEmpty());
}

void TestSeisLockJob::parametersAreNotKept()
{
    // Two jobs in one second draw apart; two files of one job in one second share a draw,
    // each turned about its own first source. The logs differ only by names and times.
    openProject(QStringLiteral("Draws"), KvTraceHeaderDefine());
    // Moves the second file to another X origin, so each file turns about a different first
    // source.
    Layout second;
    second.originX = 700000;
    const QString a = path(QStringLiteral("a.sgy"));
    const QString b = path(QStringLiteral("b.sgy"));
    QVERIFY(threeShots(Layout()).write(a));
    QVERIFY(threeShots(second).write(b));
    const KvTraceHeaderDefine def;
    // The indexes first, so that both runs below write the same lines.
    QVERIFY(!runJob(settingsFor({a, b})).filter(QStringLiteral("Output file:")).isEmpty());
    // Retries up to five times until both runs fall within one clock second, because only then
    // must the logs match line for line.
    for (int attempt = 0; attempt < 5; ++attempt) {
        const qint64 from = QDateTime::currentSecsSinceEpoch();
        const QStringList first = runJob(settingsFor({a, b}));
        const QByteArray firstA = readAll(path(QStringLiteral("a_Encrypted.sgy")));
        const QByteArray firstB = readAll(path(QStringLiteral("b_Encrypted.sgy")));
        const QStringList again = runJob(settingsFor({a, b}));
        if (QDateTime::currentSecsSinceEpoch() != from)
            continue;
        Parameters pa, pb, pc;
        QCOMPARE(check(readAll(a), firstA, def, &pa), QString());
        QCOMPARE(check(readAll(b), firstB, def, &pb), QString());
        QCOMPARE(check(readAll(a), readAll(path(QStringLiteral("a_Encrypted.sgy"))), def, &pc),
                 QString());
        // Files of one job share one draw; the next job draws again even within the same second.
        QVERIFY(pa == pb);
        QVERIFY(!(pa == pc));
        QCOMPARE(first, again);
        // No shift of three or more digits may appear in the log. Smaller values are skipped
        // because short numbers could show up in other text by chance.
        for (const Parameters &p : {pa, pc}) {
            for (const QString &line : first) {
                for (qint32 value : {p.shiftX, p.shiftY}) {
                    if (qAbs(value) >= 100)
                        QVERIFY2(!line.contains(QString::number(value)), qPrintable(line));
                }
            }
        }
        return;
    }
    QSKIP("the clock moved to another second during every attempt");
}

void TestSeisLockJob::headerCheck_data()
{
    // Each shot cycles through the model's 12 trace headers, with its FFID and channel set here.
    QTest::addColumn<QVector<int>>("shotTraces");  // traces of each shot, FFIDs 1, 2, ...
    QTest::addColumn<int>("badElevationShot");     // its traces' source elevations vary
    QTest::addColumn<int>("messages");             // lines of the check written
    QTest::addColumn<bool>("written");
    // Going by the row names, the shot that gets checked is the first with at least 10 traces.
    // With {5, 12, 12} that is FFID 2, so bad elevations on FFID 1 go unnoticed.
    QTest::newRow("the first shot of 10 traces is checked: sound")
        << QVector<int>{5, 12, 12} << 1 << 0 << true;
    // FFID 2's 12 traces carry elevations 200 to 211, and 11 of them are reported as differing.
    QTest::newRow("the first shot of 10 traces is checked: 11 errors")
        << QVector<int>{5, 12, 12} << 2 << 11 << false;
    // No shot reaches 10 traces, so the last one (FFID 3, 9 traces) is checked and 8 errors are
    // reported.
    QTest::newRow("no shot of 10 traces: the last one, 8 errors")
        << QVector<int>{5, 9, 9} << 3 << 8 << false;
    // FFID 1 has 30 varying traces, so 29 differ, but only 20 error lines are written.
    QTest::newRow("29 errors: the first 20 written")
        << QVector<int>{30, 4} << 1 << 20 << false;
}

void TestSeisLockJob::headerCheck()
{
    QFETCH(QVector<int>, shotTraces);
    QFETCH(int, badElevationShot);
    QFETCH(int, messages);
    QFETCH(bool, written);
    openProject(QString::fromLatin1(QTest::currentDataTag()), KvTraceHeaderDefine());
    // Starts from the fixture's file so that its binary header is kept, and replaces only the
    // traces.
    KvSegyFile file = threeShots(Layout());
    file.traces.clear();
    const KvSegyFile model = threeShots(Layout());
    for (int shot = 0; shot < shotTraces.size(); ++shot) {
        for (int c = 0; c < shotTraces.at(shot); ++c) {
            KvSegyTrace trace = model.traces.at(c % 12);
            trace.ffid(shot + 1).channel(c + 1);
            // The bad shot gets elevation 200 + channel index, e.g. 200, 201, 202…; every other
            // shot keeps a constant 200.
            trace.set(KvSegyTrace::SourceElev, 4, shot + 1 == badElevationShot ? 200 + c : 200);
            file.traces << trace;
        }
    }
    const QString input = path(QStringLiteral("check.sgy"));
    QVERIFY(file.write(input));
    const SeisLockSettings settings = settingsFor({input});
    const QStringList log = runJob(settings);
    const QStringList found = log.filter(QStringLiteral("the source elevation"));
    QCOMPARE(found.size(), messages);
    for (const QString &line : found)
        QVERIFY2(line.startsWith(QStringLiteral("Error: FFID %1,").arg(badElevationShot)),
                 qPrintable(line));
    const QString output = settings.outputFileNames.first();
    QCOMPARE(QFile::exists(output), written);
    QCOMPARE(QFile::exists(indexOf(output)), written);
    if (written)
        return;
    // After the last error the log must give the warning and the skip; no output line appears
    // before the final summary.
    const int last = log.lastIndexOf(found.last());
    const QStringList tail{"", "Warning: there may be more errors in the header.",
                           "Please check the header definition!",
                           "The present job will be skipped!", "",
                           "The jobs of encrypting SEGY finished."};
    QCOMPARE(log.mid(last + 1, tail.size()), tail);
}

void TestSeisLockJob::indexReused()
{
    openProject(QStringLiteral("Index"), KvTraceHeaderDefine());
    const QString input = path(QStringLiteral("indexed.sgy"));
    QVERIFY(threeShots(Layout()).write(input));
    QVERIFY(runJob(settingsFor({input}))
                .contains(QStringLiteral("Create segy index file, please wait ...")));
    const QByteArray index = readAll(indexOf(input));
    // One 16-byte record per trace: 36 traces give 576 bytes.
    QCOMPARE(index.size(), 36 * 16);
    const QDateTime built = QFileInfo(indexOf(input)).lastModified();
    // The short wait lets a rewritten index show a later modification time.
    QTest::qWait(20);
    const QStringList log = runJob(settingsFor({input}));
    QVERIFY2(log.filter(QStringLiteral("Create segy index")).isEmpty(), qPrintable(log.join('\n')));
    QCOMPARE(QFileInfo(indexOf(input)).lastModified(), built);
    const QString output = settingsFor({input}).outputFileNames.first();
    QCOMPARE(readAll(indexOf(output)), index);

    // One record short: built again.
    QVERIFY(writeBytes(indexOf(input), index.left(35 * 16)));
    QVERIFY(!runJob(settingsFor({input})).filter(QStringLiteral("Create segy index")).isEmpty());
    QCOMPARE(readAll(indexOf(input)), index);
}

void TestSeisLockJob::stopDuringCard2Of3()
{
    openProject(QStringLiteral("Stop"), KvTraceHeaderDefine());
    QStringList inputs;
    for (const char *name : {"one.sgy", "two.sgy", "three.sgy"}) {
        inputs << path(QLatin1String(name));
        QVERIFY(threeShots(Layout()).write(inputs.last()));
    }
    const SeisLockSettings settings = settingsFor(inputs);
    // Card 2 already has an output and an index; these old contents must survive the stop.
    const QByteArray older("an older copy");
    const QByteArray olderIndex("an older index");
    QVERIFY(writeBytes(settings.outputFileNames.at(1), older));
    QVERIFY(writeBytes(indexOf(settings.outputFileNames.at(1)), olderIndex));
    const QStringList log =
        runJob(settings, KvAbstractJob::Aborted, [](KvAbstractJob *job) {
            // Stops during the second card's encryption, so card 1 completes and card 3 never
            // starts.
            stopAtNth(job, QStringLiteral("Start encrypting"), 2);
        });
    const QString second = settings.outputFileNames.at(1);
    const int at = log.lastIndexOf(QStringLiteral("Start encrypting, please wait ..."));
    QVERIFY2(at > 0, qPrintable(log.join('\n')));
    const QStringList tail{"Start encrypting, please wait ...",
                           "",
                           "The job was aborted by the user.",
                           "",
                           "Incomplete output file " + second + " is deleted.",
                           "",
                           "The jobs of encrypting SEGY finished.",
                           "<date time>"};
    QCOMPARE(log.mid(at), tail);
    // No "3 / 3" line, so the third card was never begun.
    QVERIFY(log.filter(QStringLiteral("3 / 3")).isEmpty());
    QVERIFY(log.contains(QStringLiteral("Output file: ") + settings.outputFileNames.at(0)));
    QCOMPARE(check(readAll(inputs.at(0)), readAll(settings.outputFileNames.at(0)),
                   KvTraceHeaderDefine()),
             QString());
    // Through QSaveFile: the older copy of card 2 stays, card 3 is untouched.
    QCOMPARE(readAll(second), older);
    QCOMPARE(readAll(indexOf(second)), olderIndex);
    QVERIFY(!QFile::exists(settings.outputFileNames.at(2)));
    // Card 3's input gets no index, since an index is built only when its card is reached.
    QVERIFY(!QFile::exists(indexOf(inputs.at(2))));
    const QStringList left = QDir(m_project->dataPath()).entryList(QDir::Files);
    // Only the four named files exist for card 2, which means no temporary file was left behind.
    QCOMPARE(left.filter(QRegularExpression(QStringLiteral("^two"))),
             (QStringList{"two.sgy", "two.sgy.index", "two_Encrypted.sgy",
                          "two_Encrypted.sgy.index"}));
}

void TestSeisLockJob::lockHeldByTheTest()
{
    // The job takes no locks and minds none.
    openProject(QStringLiteral("Locks"), KvTraceHeaderDefine());
    const QString input = path(QStringLiteral("locked.sgy"));
    QVERIFY(threeShots(Layout()).write(input));
    const SeisLockSettings settings = settingsFor({input});
    const QString output = settings.outputFileNames.first();
    // The test takes the shared-memory locks on both paths before the run.
    QVERIFY(KvSharedMemory::instance().tryLockFile(input));
    QVERIFY(KvSharedMemory::instance().tryLockFile(output));
    const QStringList log = runJob(settings);
    QVERIFY2(log.contains(QStringLiteral("Output file: ") + output), qPrintable(log.join('\n')));
    QCOMPARE(check(readAll(input), readAll(output), KvTraceHeaderDefine()), QString());
    // The locks are still held by the test after the job, so the job did not release them; they
    // are released so that later tests start free.
    QVERIFY(!KvSharedMemory::instance().tryLockFile(input));
    QVERIFY(!KvSharedMemory::instance().tryLockFile(output));
    KvSharedMemory::instance().releaseFile(input);
    KvSharedMemory::instance().releaseFile(output);
}

void TestSeisLockJob::outputsThatAreInputs()
{
    openProject(QStringLiteral("Clash"), KvTraceHeaderDefine());
    // x.sgy and x.segy compose one output: the second card is refused.
    const QString sgy = path(QStringLiteral("x.sgy"));
    const QString segy = path(QStringLiteral("x.segy"));
    QVERIFY(threeShots(Layout()).write(sgy));
    Layout other;
    other.originX = 800000;
    QVERIFY(threeShots(other).write(segy));
    const SeisLockSettings settings = settingsFor({sgy, segy});
    // Both inputs compose the same output name, which is what makes the second card clash.
    QCOMPARE(settings.outputFileNames.at(0), settings.outputFileNames.at(1));
    const QString output = settings.outputFileNames.first();
    QStringList log = runJob(settings);
    int at = log.indexOf(QStringLiteral("Error: the output file is an input file: ") + output);
    QVERIFY2(at > 0, qPrintable(log.join('\n')));
    QCOMPARE(log.at(at + 1), QStringLiteral("The present job will be skipped!"));
    // The output still holds card 1's result, and the refused card builds no index for its own
    // input.
    QCOMPARE(check(readAll(sgy), readAll(output), KvTraceHeaderDefine()), QString());
    QVERIFY(!QFile::exists(indexOf(segy)));

    // A custom string of blanks names the copy like its input: refused, input and index kept.
    SeisLockSettings blanks = settingsFor({sgy});
    // An all-blank custom string gives an output name equal to the input path itself.
    blanks.customizedStr = QStringLiteral("  ");
    blanks.composeOutputFiles();
    QCOMPARE(blanks.outputFileNames.first(), sgy);
    const QByteArray in = readAll(sgy);
    const QByteArray index = readAll(indexOf(sgy));
    log = runJob(blanks);
    at = log.indexOf(QStringLiteral("Error: the output file is an input file: ") + sgy);
    QVERIFY2(at > 0, qPrintable(log.join('\n')));
    QCOMPARE(readAll(sgy), in);
    QCOMPARE(readAll(indexOf(sgy)), index);

    // Through a link to the folder, by canonical path.
    const QString link = path(QStringLiteral("link"));
    // A symbolic link to the data folder makes an output path that differs as text but resolves to
    // the input.
    QVERIFY(QFile::link(m_project->dataPath(), link));
    SeisLockSettings linked = settingsFor({sgy});
    linked.outputFileNames[0] = link + QStringLiteral("/x.sgy");
    log = runJob(linked);
    QVERIFY2(log.contains(QStringLiteral("Error: the output file is an input file: ")
                          + linked.outputFileNames.first()),
             qPrintable(log.join('\n')));
    QCOMPARE(readAll(sgy), in);
}

void TestSeisLockJob::refusedInputs_data()
{
    QTest::addColumn<QByteArray>("bytes"); // empty: no such file
    QTest::addColumn<QString>("error");    // %1: the input

    // Sets an unsupported sample format code in the binary header while keeping the traces
    // otherwise valid.
    KvSegyFile code7 = threeShots(Layout());
    code7.format = 7;
    QTest::newRow("code 7") << code7.bytes()
                            << "Error: the sample format code 7 is not supported!";
    // 3700 bytes: the 3600-byte file header plus 100 bytes, which is less than one 240-byte trace
    // header.
    QTest::newRow("no whole trace") << threeShots(Layout()).bytes().left(3600 + 100)
                                    << "Error: the file holds no trace that can be read: %1";
    QTest::newRow("missing") << QByteArray() << "Error: fail to open the file: %1";
}

void TestSeisLockJob::refusedInputs()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    openProject(QString::fromLatin1(QTest::currentDataTag()), KvTraceHeaderDefine());
    const QString input = path(QStringLiteral("refused.sgy"));
    // Missing row: no file is written, so opening it fails.
    if (!bytes.isEmpty())
        QVERIFY(writeBytes(input, bytes));
    const SeisLockSettings settings = settingsFor({input});
    const QString output = settings.outputFileNames.first();
    const QByteArray older("an older copy");
    // An older output already in place must be left as it is when the card is refused.
    QVERIFY(writeBytes(output, older));
    const QStringList log = runJob(settings);
    // Error texts containing "%1" are filled in with the input path.
    const int at = log.indexOf(error.contains(QLatin1String("%1")) ? error.arg(input) : error);
    QVERIFY2(at > 0, qPrintable(log.join('\n')));
    QCOMPARE(log.at(at + 1), QStringLiteral("The present job will be skipped!"));
    QVERIFY(log.filter(QStringLiteral("Output file:")).isEmpty());
    QCOMPARE(readAll(output), older);
    QVERIFY(!QFile::exists(indexOf(output)));
    QVERIFY(!QFile::exists(indexOf(input)));
}

void TestSeisLockJob::progressLines_data()
{
    QTest::addColumn<int>("traces");
    QTest::addColumn<QStringList>("lines");
    // Progress lines begin only at a million traces: 999,999 gives none, and 1,000,000 gives the
    // one "__100%".
    QTest::newRow("999,999 traces: none") << 999999 << QStringList{};
    QTest::newRow("1,000,000 traces in one block: 100") << 1000000 << QStringList{"__100%"};
}

void TestSeisLockJob::progressLines()
{
    // Traces of one 8-bit sample, shots of 100 traces, sound headers.
    openProject(QString::fromLatin1(QTest::currentDataTag()).left(9), KvTraceHeaderDefine());
    QFETCH(int, traces);
    const QString input = path(QStringLiteral("million.sgy"));
    // One sample per trace with format 8 makes each trace 240 + 1 = 241 bytes.
    KvSegyFile head = threeShots(Layout(), 1);
    head.format = 8;
    const QByteArray model = head.bytes();
    const int length = 241;
    QByteArray body(qint64(length) * traces, '\0');
    for (int i = 0; i < traces; ++i) {
        char *t = body.data() + qint64(length) * i;
        // Copies the model's headers in turn, cycling through its 12 traces, so that each header
        // is sound.
        std::memcpy(t, model.constData() + 3600 + qint64(length) * (i % 12), length);
        const qint32 ffid = 1 + i / 100;
        // Overwrites the FFID at offset 8 in big-endian, making shots of 100 traces; e.g. trace
        // 250 gets FFID 3.
        const uchar be[] = {uchar(ffid >> 24), uchar(ffid >> 16), uchar(ffid >> 8), uchar(ffid)};
        std::memcpy(t + 8, be, 4);
    }
    {
        QFile file(input);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(model.left(3600)), qint64(3600));
        QCOMPARE(file.write(body), qint64(body.size()));
    }
    // Frees the roughly 241 MB body before the job runs.
    body.clear();
    const SeisLockSettings settings = settingsFor({input});
    const QStringList log = runJob(settings);
    QFETCH(QStringList, lines);
    QCOMPARE(log.filter(QRegularExpression(QStringLiteral("^__\\d+%$"))), lines);
    // When progress lines are written, the start line changes to the form with dots.
    QVERIFY2(log.contains(lines.isEmpty() ? QStringLiteral("Start encrypting, please wait ...")
                                          : QStringLiteral("Start encrypting ......")),
             qPrintable(log.join('\n')));
    const QString output = settings.outputFileNames.first();
    // The output must hold every trace, 3600 + 241 × traces bytes, with 16 index bytes per trace.
    QCOMPARE(QFileInfo(output).size(), 3600 + qint64(length) * traces);
    QCOMPARE(QFileInfo(indexOf(output)).size(), qint64(16) * traces);
    // The large files are removed at once rather than left in the project.
    QFile::remove(input);
    QFile::remove(indexOf(input));
    QFile::remove(output);
    QFile::remove(indexOf(output));
}

void TestSeisLockJob::indexReadShort()
{
    // An index of one record a trace by its size that ends early when read, as one cut
    // while it is read: no output from the shots it would have given.
    const KvShortReadFile shortIndex(16);
    // Skips on systems where no file can be made to read shorter than its reported size.
    if (!shortIndex.isValid())
        QSKIP("no file here reads shorter than its size");
    openProject(QStringLiteral("ShortIndex"), KvTraceHeaderDefine());
    const QString input = path(QStringLiteral("short.sgy"));
    // The trace count is set to match the index size in 16-byte records, so the index is taken as
    // valid and read rather than rebuilt.
    QVERIFY(KvSegyFile::regular(1, int(shortIndex.size() / 16), 20).write(input));
    QVERIFY(shortIndex.linkAs(indexOf(input)));
    const SeisLockSettings settings = settingsFor({input});
    const QString output = settings.outputFileNames.first();
    const QStringList log = runJob(settings);
    const QStringList end{QStringLiteral("Error: fail to read the file: ") + indexOf(input),
                          QStringLiteral("The present job will be skipped!"), QString(),
                          QStringLiteral("The jobs of encrypting SEGY finished."),
                          QStringLiteral("<date time>")};
    // The read failure must end the card with the skip, followed only by the final summary lines.
    QCOMPARE(log.mid(log.size() - end.size()), end);
    QVERIFY(!QFile::exists(output));
    QVERIFY(!QFile::exists(indexOf(output)));
}

KV_TEST_MAIN(TestSeisLockJob)
#include "TestSeisLockJob.moc"
