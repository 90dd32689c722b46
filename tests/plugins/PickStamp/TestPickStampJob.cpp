/*
 * Runs PickStampJob end to end through KvJobRun, in a test project, on SEG-Y and first-break files
 * written byte by byte. The log is checked line by line against lines assembled from head(),
 * cardHead(), matching() and the fixed blocks. Stamped files are compared whole with a copy of the
 * input patched by hand. Cards that are refused, stopped or mismatched must leave their files
 * unchanged and the file lock free. Stops are timed by holding the job's thread inside its
 * outputInfo signal. An external python3 script confirms that the other trace-header fields
 * survive stamping.
 */
#include "KvJobRun.h"
#include "KvQuillonTestSupport.h"
#include "KvSharedMemory.h"
#include "KvShortReadFile.h"
#include "KvTestDatabase.h"
#include "KvTestProject.h"
#include "PickStampFixture.h"
#include "PickStampJob.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <QThread>

#include <memory>

#include "KvTestRegistry.h"

// The stamping through the task manager as the program runs it, on SEG-Y and first-break
// files written byte by byte. Every stamped file is compared whole with a copy of its input
// that the test patched itself; refused and stopped cards leave their files byte for byte.

using namespace PickStampFixture;

namespace {

// The default void value; the clearing pass writes it into every trace's word.
const qint32 Void = -9999;
// 272 bytes a trace for the default 8 samples.
const int TrBytes = traceBytes();

PickStampSettings settingsFor(const QStringList &fbNames, const QStringList &segyNames)
{
    PickStampSettings settings;
    settings.fbNames = fbNames;
    settings.segyNames = segyNames;
    return settings;
}

// The log's opening block as the job writes it. It holds the title, the user settings through
// pairLines(), the fixed trace-header definition, three lines per card (number, first-break name,
// arrow with SEG-Y name) and the card count.
QStringList head(const PickStampSettings &settings)
{
    const auto yesNo = [](bool value) { return value ? QStringLiteral("yes") : QStringLiteral("no"); };
    QStringList lines{"<date time>",
                      "",
                      "$$$$$$$$$______ Pick Writer to SEGY Header ______$$$$$$$$$",
                      "",
                      "User settings--------------------------",
                      ""};
    lines << pairLines({"Write FB to trace header",
                        QStringLiteral("%1 - %2 bytes")
                            .arg(settings.startByte)
                            .arg(settings.startByte + 3),
                        "Write void FB as",
                        QString::number(settings.nullFBValue) + " ( from -9999 to 0 )",
                        "Clear befor writing", yesNo(settings.clearHeader),
                        "Set error FB zero", yesNo(settings.setFBZero)});
    lines << ""
          << "SEGY trace header definition--------------------------"
          << "          ffid:   9 4"
          << "    channel_no:  13 4"
          << "        offset:  37 4"
          << "    group_elev:  41 4"
          << "   source_elev:  45 4"
          << "  source_depth:  49 4"
          << "      source_x:  73 4"
          << "      source_y:  77 4"
          << "       group_x:  81 4"
          << "       group_y:  85 4"
          << "   source_line: 181 4"
          << "   source_stat: 185 4"
          << "    group_line: 189 4"
          << "    group_stat: 193 4"
          << "   coor_scalar:  71 2"
          << "*Enable scalar: no"
          << ""
          << "Job cards------------------------";
    // With no cards nothing is listed, and the block ends with "Number of job cards: 0".
    for (int i = 0; i < settings.fbNames.size(); ++i)
        lines << QString::number(i + 1) << settings.fbNames.at(i)
              << "  ->  " + settings.segyNames.at(i);
    lines << "" << "Number of job cards: " + QString::number(settings.fbNames.size());
    return lines;
}

//! The card's pairs: its number and the first-break file's header, then the SEG-Y file's
//! summary for \a traces traces of 8 IEEE samples.
QStringList cardHead(int i, int n, const QString &fb, const QString &count, const QString &segy,
                     int traces)
{
    QStringList lines{""};
    lines << pairLines({"-----Job no.", QStringLiteral("%1 / %2").arg(i).arg(n), "FB file", fb,
                        "Number of FBs", count, "Polarity", "positive", "Offset range",
                        "10 - 990 m"});
    // For 20 traces this is 3600 + 20 * 272 = 9040 bytes, logged as "8.83 KB", then the byte count
    // grouped by the locale, then a trailing blank.
    const qint64 size = 3600 + qint64(traces) * TrBytes;
    lines << "";
    lines << pairLines({"SEGY File", segy, "File size",
                        QStringLiteral("%1 KB (%L2 bytes) ")
                            .arg(QString::number(size / 1024.0, 'f', 2))
                            .arg(size),
                        "Sample format", "4-byte IEEE floating-point", "Sample interval",
                        "1000 microsecond", "Samples per trace", "8", "Number of traces",
                        QStringLiteral("%L1").arg(traces)});
    return lines;
}

// segyShots and fbShots count the shots each file holds, and matched counts those found in both.
// For example, 20 traces make two shots, and records only of FFID 2 make one.
QStringList matching(int segyShots, int fbShots, int matched)
{
    return {"",
            "Matching SEGY with FB: ",
            QStringLiteral("In the segy file, the number of shot is %1").arg(segyShots),
            QStringLiteral("In the FB file, the number of shot is %1").arg(fbShots),
            QStringLiteral("The number of shot matched is %1").arg(matched)};
}

// Each block opens with an empty line; tests look for the last line to learn whether that pass
// ran.
const QStringList Cleared{"", "Clear SEGY trace header, please wait ..."};
const QStringList Written{"", "Write FB to SEGY trace header, please wait ..."};
const QStringList IndexBuilt{"", "Create segy index file, please wait ..."};
const QStringList Closing{"", "Exporting FB to SEGY header finished.", "<date time>"};

// Refusals after matching end with a period, unlike the lock and input refusals, which end with
// "!".
QStringList refused(const QString &error)
{
    return {error, "", "The present job will be skipped."};
}

//! Holds the job's thread on the first line starting with \a lineStart until the stop is
//! raised, so that the stop lands exactly there.
void holdUntilStopped(KvJobRun &run, const QString &lineStart)
{
    KvAbstractJob *job = run.job();
    run.stopAt(lineStart);
    // A direct connection runs the lambda on the job's thread while the line is emitted, so the
    // job stays inside that emit until its status turns Terminating.
    QObject::connect(
        job, &KvAbstractJob::outputInfo, job,
        [job, lineStart](const QString &line) {
            if (!line.startsWith(lineStart))
                return;
            while (job->status() != KvAbstractJob::Terminating)
                QThread::msleep(1);
            // terminate() raises the flag right after the status.
            QThread::msleep(50);
        },
        Qt::DirectConnection);
}

} // namespace

// Lets QTest columns carry vectors of KvFbRecord.
Q_DECLARE_METATYPE(KvFbRecord)

class TestPickStampJob : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void stampedFileEqualsHandPatchedCopy_data();
    void stampedFileEqualsHandPatchedCopy();
    void fullCardLog();
    void twoCardsOnOneFile();
    void noShotMatchedLeavesTheFile();
    void indexReadShortLeavesTheFile();
    void heldFileIsRefused_data();
    void heldFileIsRefused();
    void emptyCardList();
    void damagedFbFileLeavesTheFile_data();
    void damagedFbFileLeavesTheFile();
    void fileWithoutTracesGetsNoIndex();
    void missingSegyIsNotMade();
    void firstBreakInputIsNeverWritten_data();
    void firstBreakInputIsNeverWritten();
    void stopAtTheWritePass();
    void cutInsideTheLastPageBeforeTheSync();
    void stopDuringTheMatching();
    void progressLines_data();
    void progressLines();
    void segyioReadsEveryOtherFieldUnchanged();

private:
    //! Runs the job to its end in \a project; the masked log.
    QStringList run(KvTestProject &project, const PickStampSettings &settings,
                    KvAbstractJob::StatusType *status = nullptr);

    // One test database shared by every project in this run, made in initTestCase() and dropped in
    // cleanupTestCase().
    std::unique_ptr<KvTestDatabase> m_database;
};

void TestPickStampJob::initTestCase()
{
    KvQuillonTestSupport::startBaseLibrary();
    m_database = std::make_unique<KvTestDatabase>();
    QVERIFY(m_database->isReady());
}

void TestPickStampJob::cleanupTestCase()
{
    m_database.reset();
}

QStringList TestPickStampJob::run(KvTestProject &project, const PickStampSettings &settings,
                                  KvAbstractJob::StatusType *status)
{
    KvJobRun run(new PickStampJob(settings), project.logFolder());
    // Waits two minutes at most; a hung job yields the single line "<timeout>", which fails any
    // log comparison.
    if (!run.run(120000))
        return {"<timeout>"};
    // status is optional, filled only for callers that also check how the job ended.
    if (status)
        *status = run.status();
    return run.log();
}

void TestPickStampJob::stampedFileEqualsHandPatchedCopy_data()
{
    QTest::addColumn<int>("traces");
    QTest::addColumn<QVector<KvFbRecord>>("records");
    QTest::addColumn<int>("startByte");
    QTest::addColumn<bool>("clearHeader");
    QTest::addColumn<bool>("setFBZero");
    QTest::addColumn<qint32>("nullValue");
    QTest::addColumn<bool>("withIndex");
    QTest::addColumn<bool>("clears");
    QTest::addColumn<QVector<Patch>>("patches");

    // Shot for shot and N = T: no clearing although asked. Trace 6 is named by no record
    // (records 5 and 6 both name trace 5; the later wins), so it keeps its own bytes.
    QVector<KvFbRecord> whole;
    // Record k names trace k of shot 1 + (k - 1) / 10, except record 6, which names trace 5 again.
    // Times run from 101 to 120, and 106 is the one that lands on trace 5.
    for (int k = 1; k <= 20; ++k)
        whole << record(1 + (k - 1) / 10, k == 6 ? 5 : k, 100.0f + k);
    QVector<Patch> wholePatches;
    for (int k = 1; k <= 20; ++k) {
        // Trace 5 ends with 106 from record 6, trace 6 keeps its input bytes, and every other
        // trace gets 100 + k.
        if (k != 6)
            wholePatches << Patch{k, k == 5 ? 106 : 100 + k};
    }
    QTest::newRow("N = T, every shot matched") << 20 << whole << 237 << true << false << Void
                                               << true << false << wholePatches;

    // Three records of shot 2 only; their times 50.5, 51.5 and 52.5 are stored truncated to 50, 51
    // and 52.
    const QVector<KvFbRecord> partial{record(2, 11, 50.5f), record(2, 12, 51.5f),
                                      record(2, 15, 52.5f)};
    // Clearing first writes the void value into every trace, then the three times replace theirs.
    // patched() applies entries in order, so later ones win.
    QTest::newRow("partial, cleared")
        << 20 << partial << 237 << true << false << Void << true << true
        << everyTrace(20, Void) + QVector<Patch>{{11, 50}, {12, 51}, {15, 52}};
    // The same three picks at bytes 201-204, with -1 as the void value.
    QTest::newRow("partial, cleared to -1, bytes 201-204")
        << 20 << partial << 201 << true << false << qint32(-1) << true << true
        << everyTrace(20, -1) + QVector<Patch>{{11, 50}, {12, 51}, {15, 52}};
    // Without clearing only the three named traces change.
    QTest::newRow("partial, not cleared")
        << 20 << partial << 237 << false << false << Void << true << false
        << QVector<Patch>{{11, 50}, {12, 51}, {15, 52}};

    const QVector<KvFbRecord> statuses{record(1, 1, 11.0f, 0), record(1, 2, 12.0f, 1),
                                       record(1, 3, 13.0f, 2), record(1, 4, 14.0f, 257)};
    // With setFBZero, statuses 0 and 2 are written as the void value, while 1 and 257 keep their
    // times.
    QTest::newRow("status 0, 1, 2, 257, error FB void")
        << 10 << statuses << 237 << false << true << Void << true << false
        << QVector<Patch>{{1, Void}, {2, 12}, {3, Void}, {4, 14}};
    QTest::newRow("status 0, 1, 2, 257, every time")
        << 10 << statuses << 237 << false << false << Void << true << false
        << QVector<Patch>{{1, 11}, {2, 12}, {3, 13}, {4, 14}};

    const QVector<KvFbRecord> times{record(1, 2, 15.7f), record(1, 4, -3.9f),
                                    record(1, 7, -0.7f)};
    // Times are truncated toward zero: 15.7 becomes 15, -3.9 becomes -3 and -0.7 becomes 0.
    QTest::newRow("times 15.7, -3.9, -0.7 at 237")
        << 10 << times << 237 << false << false << Void << true << false
        << QVector<Patch>{{2, 15}, {4, -3}, {7, 0}};
    QTest::newRow("times 15.7, -3.9, -0.7 at 201")
        << 10 << times << 201 << false << false << Void << true << false
        << QVector<Patch>{{2, 15}, {4, -3}, {7, 0}};
    // With no index file, the job builds one first; the check after the run requires it to equal
    // indexBytes().
    QTest::newRow("missing index, built first")
        << 10 << times << 237 << true << false << Void << false << true
        << everyTrace(10, Void) + QVector<Patch>{{2, 15}, {4, -3}, {7, 0}};
}

void TestPickStampJob::stampedFileEqualsHandPatchedCopy()
{
    QFETCH(int, traces);
    QFETCH(QVector<KvFbRecord>, records);
    QFETCH(int, startByte);
    QFETCH(bool, clearHeader);
    QFETCH(bool, setFBZero);
    QFETCH(qint32, nullValue);
    QFETCH(bool, withIndex);
    QFETCH(bool, clears);
    QFETCH(QVector<Patch>, patches);
    KvTestProject project(*m_database, QStringLiteral("Stamp"));
    QVERIFY(project.isOpen());
    const KvSegyFile input = segy(traces);
    const QString segyName = project.filePath("line.sgy");
    const QString fbName = project.filePath("line.fb");
    QVERIFY(input.write(segyName));
    if (withIndex)
        QVERIFY(writeBytes(segyName + ".index", indexBytes(input)));
    QVERIFY(fbFile(records).write(fbName));
    PickStampSettings settings = settingsFor({fbName}, {segyName});
    settings.startByte = startByte;
    settings.clearHeader = clearHeader;
    settings.setFBZero = setFBZero;
    settings.nullFBValue = nullValue;

    KvAbstractJob::StatusType status = KvAbstractJob::Idle;
    const QStringList log = run(project, settings, &status);
    QCOMPARE(status, KvAbstractJob::Finished);
    // The whole file must equal the input with only the listed words changed.
    QCOMPARE(contents(segyName), patched(input.bytes(), TrBytes, startByte, patches));
    QCOMPARE(log.contains(Cleared.last()), clears);
    QVERIFY(log.contains(Written.last()));
    QCOMPARE(log.contains(IndexBuilt.last()), !withIndex);
    QCOMPARE(contents(segyName + ".index"), indexBytes(input));
    QVERIFY(!log.join('\n').contains("Warning"));
    // Locking succeeds only if the job released the file when it ended.
    QVERIFY(KvSharedMemory::instance().tryLockFile(segyName));
    KvSharedMemory::instance().releaseFile(segyName);
}

void TestPickStampJob::fullCardLog()
{
    KvTestProject project(*m_database, QStringLiteral("Log"));
    QVERIFY(project.isOpen());
    const KvSegyFile input = segy(20);
    const QString segyName = project.filePath("line.sgy");
    const QString fbName = project.filePath("line.fb");
    QVERIFY(input.write(segyName));
    QVERIFY(fbFile({record(2, 11, 50.5f), record(2, 12, 51.5f)}).write(fbName));
    const PickStampSettings settings = settingsFor({fbName}, {segyName});

    // Two records of one shot against 20 traces of two shots give matching(2, 1, 1). No index is
    // given, so one is built first. The default settings clear before writing, so the clearing
    // pass runs.
    QCOMPARE(run(project, settings),
             head(settings) + cardHead(1, 1, fbName, "2", segyName, 20) + IndexBuilt
                 + matching(2, 1, 1) + Cleared + Written + Closing);
}

void TestPickStampJob::twoCardsOnOneFile()
{
    KvTestProject project(*m_database, QStringLiteral("Two"));
    QVERIFY(project.isOpen());
    const KvSegyFile input = segy(20);
    const QString segyName = project.filePath("line.sgy");
    const QString first = project.filePath("first.fb");
    const QString second = project.filePath("second.fb");
    QVERIFY(input.write(segyName));
    QVERIFY(writeBytes(segyName + ".index", indexBytes(input)));
    QVERIFY(fbFile({record(1, 3, 30.0f), record(1, 4, 40.0f)}).write(first));
    QVERIFY(fbFile({record(2, 14, 140.0f), record(1, 4, 41.0f)}).write(second));
    PickStampSettings settings = settingsFor({first, second}, {segyName, segyName});
    settings.clearHeader = false;

    const QStringList log = run(project, settings);
    // The index exists and clearHeader is off, so neither IndexBuilt nor Cleared appears. The
    // second card's FFIDs 2 and 1 both match.
    QCOMPARE(log, head(settings) + cardHead(1, 2, first, "2", segyName, 20) + matching(2, 1, 1)
                      + Written + cardHead(2, 2, second, "2", segyName, 20)
                      + matching(2, 2, 2) + Written + Closing);
    // The second card sees the first's result and overwrites only its own traces.
    const QVector<Patch> patches{{3, 30}, {4, 40}, {14, 140}, {4, 41}};
    // Entries apply in order, so trace 4 ends with 41.
    QCOMPARE(contents(segyName), patched(input.bytes(), TrBytes, 237, patches));
}

void TestPickStampJob::noShotMatchedLeavesTheFile()
{
    KvTestProject project(*m_database, QStringLiteral("None"));
    QVERIFY(project.isOpen());
    const KvSegyFile input = segy(20);
    const QString segyName = project.filePath("line.sgy");
    const QString fbName = project.filePath("line.fb");
    QVERIFY(input.write(segyName));
    QVERIFY(writeBytes(segyName + ".index", indexBytes(input)));
    // FFIDs 7 and 8 match neither of the file's shots 1 and 2, giving matching(2, 2, 0) and a
    // refused card.
    QVERIFY(fbFile({record(7, 1, 10.0f), record(8, 2, 10.0f)}).write(fbName));
    const PickStampSettings settings = settingsFor({fbName}, {segyName});

    QCOMPARE(run(project, settings),
             head(settings) + cardHead(1, 1, fbName, "2", segyName, 20) + matching(2, 2, 0)
                 + refused("Error: the segy file does not match with the FB file!")
                 + Closing);
    // A card refused after matching leaves the file byte for byte as its input.
    QCOMPARE(contents(segyName), input.bytes());
}

void TestPickStampJob::indexReadShortLeavesTheFile()
{
    // An index of one record a trace by its size that ends early when read, as one cut
    // while it is read: its shots are not matched, and nothing is stamped.
    const KvShortReadFile shortIndex(16);
    // Skipped where no such short-reading file can be made.
    if (!shortIndex.isValid())
        QSKIP("no file here reads shorter than its size");
    KvTestProject project(*m_database, QStringLiteral("ShortIndex"));
    QVERIFY(project.isOpen());
    // The index has one 16-byte record a trace, so the trace count follows the short file's
    // declared size.
    const int traces = int(shortIndex.size() / 16);
    const KvSegyFile input = segy(traces);
    const QString segyName = project.filePath("line.sgy");
    const QString fbName = project.filePath("line.fb");
    QVERIFY(input.write(segyName));
    QVERIFY(shortIndex.linkAs(segyName + ".index"));
    QVERIFY(fbFile({record(1, 1, 10.0f), record(2, 11, 10.0f)}).write(fbName));
    const PickStampSettings settings = settingsFor({fbName}, {segyName});

    // The matching header is logged but its counts are not, because reading the index fails first.
    QCOMPARE(run(project, settings),
             head(settings) + cardHead(1, 1, fbName, "2", segyName, traces)
                 + QStringList({"", "Matching SEGY with FB: "})
                 + refused("Error: fail to read the file: " + segyName + ".index") + Closing);
    QCOMPARE(contents(segyName), input.bytes());
}

void TestPickStampJob::heldFileIsRefused_data()
{
    QTest::addColumn<QString>("heldAs");
    QTest::newRow("the same path") << "line.sgy";
    // The job must recognise the held file even when it is held under a different spelling of the
    // same path.
    QTest::newRow("another spelling") << "sub/../line.sgy";
}

void TestPickStampJob::heldFileIsRefused()
{
    QFETCH(QString, heldAs);
    KvTestProject project(*m_database, QStringLiteral("Held"));
    QVERIFY(project.isOpen());
    // sub must exist for "sub/../line.sgy" to name line.sgy.
    QVERIFY(QDir(project.dataPath()).mkdir("sub"));
    const KvSegyFile input = segy(10);
    const QString segyName = project.filePath("line.sgy");
    const QString free = project.filePath("free.sgy");
    const QString fbName = project.filePath("line.fb");
    QVERIFY(input.write(segyName));
    QVERIFY(input.write(free));
    QVERIFY(fbFile({record(1, 2, 20.0f)}).write(fbName));
    PickStampSettings settings = settingsFor({fbName, fbName}, {segyName, free});
    settings.clearHeader = false;
    const QString held = project.filePath(heldAs);
    // The test holds the lock before the run: the first card is refused, and the second card, on
    // free.sgy, runs.
    QVERIFY(KvSharedMemory::instance().tryLockFile(held));

    const QStringList log = run(project, settings);
    // The job must not release a lock it did not take, so the test's hold is still in force after
    // the run.
    const bool stillHeld = !KvSharedMemory::instance().tryLockFile(segyName);
    KvSharedMemory::instance().releaseFile(held);
    QVERIFY(stillHeld);

    const QStringList locked{"Warning: the output file is locked by another job!",
                             "The present job will be skipped!"};
    // The first card is refused straight after its header, before any index is built; the second
    // builds free.sgy's index and writes trace 2.
    QCOMPARE(log, head(settings) + cardHead(1, 2, fbName, "1", segyName, 10) + locked
                      + cardHead(2, 2, fbName, "1", free, 10) + IndexBuilt + matching(1, 1, 1)
                      + Written + Closing);
    QCOMPARE(contents(segyName), input.bytes());
    QVERIFY(!QFile::exists(segyName + ".index"));
    const QVector<Patch> patches{{2, 20}};
    QCOMPARE(contents(free), patched(input.bytes(), TrBytes, 237, patches));
    // Released by the job on every path: the next holder takes both.
    for (const QString &name : {segyName, free}) {
        QVERIFY(KvSharedMemory::instance().tryLockFile(name));
        KvSharedMemory::instance().releaseFile(name);
    }
}

void TestPickStampJob::emptyCardList()
{
    KvTestProject project(*m_database, QStringLiteral("Empty"));
    QVERIFY(project.isOpen());
    const PickStampSettings settings;
    // Without cards the task name is empty, and the log is just the opening block followed by the
    // closing lines.
    KvJobRun jobRun(new PickStampJob(settings), project.logFolder());
    QVERIFY(jobRun.job()->taskName().isEmpty());
    QVERIFY(jobRun.run());
    QCOMPARE(jobRun.status(), KvAbstractJob::Finished);
    QCOMPARE(jobRun.log(), head(settings) + Closing);
    QVERIFY(QFileInfo(jobRun.logFile()).fileName().startsWith("PickStamp_"));

    // With several cards the task name is the first first-break name followed by " ...".
    PickStampJob named(settingsFor({"/data/a.fb", "/data/b.fb"}, {"/data/a.sgy", "/data/b.sgy"}));
    QCOMPARE(named.taskName(), QStringLiteral("PickStamp: /data/a.fb ..."));
}

void TestPickStampJob::damagedFbFileLeavesTheFile_data()
{
    QTest::addColumn<QByteArray>("fbBytes");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QStringList>("lines");

    // Every row but the last expects this refusal after matching counts of 2, 1 and 1.
    const QStringList mismatch =
        refused("Error: the FB file does not match the SEGY file: <fb>");
    KvFbFile beyond = fbFile({record(1, 1, 10.0f), record(1, 2, 10.0f)});
    // fbNum is the count the file claims, logged as "Number of FBs"; 3 is one more than the
    // records stored.
    beyond.fbNum = 3;
    QTest::newRow("count beyond the data")
        << beyond.bytes() << "3" << matching(2, 1, 1) + mismatch;
    // Counts below the two whole records: which of them hold picks is unknown, so nothing
    // is cleared either.
    for (const qint32 fewer : {0, 1, -1}) {
        KvFbFile below = fbFile({record(1, 1, 10.0f), record(1, 2, 10.0f)});
        below.fbNum = fewer;
        QTest::newRow(qPrintable(QStringLiteral("count %1 beside 2 records").arg(fewer)))
            << below.bytes() << QString::number(fewer) << matching(2, 1, 1) + mismatch;
    }
    // 0 and -1 lie below the first trace, and 21 lies beyond the 20 traces.
    const QVector<int> badTraces{0, 21, -1};
    for (int trace : badTraces) {
        QTest::newRow(qPrintable(QStringLiteral("trace number %1").arg(trace)))
            << fbFile({record(1, 1, 10.0f), record(1, trace, 10.0f)}).bytes() << "2"
            << matching(2, 1, 1) + mismatch;
    }
    // Shot 1 matches, but its second record names a trace of shot 2.
    QTest::newRow("a record of another FFID")
        << fbFile({record(1, 1, 10.0f), record(1, 12, 10.0f)}).bytes() << "2"
        << matching(2, 1, 1) + mismatch;
    // Ten bytes are shorter than the 16-byte header written in progressLines(). The log shows
    // count 0, no first-break shot, and the no-match refusal.
    QTest::newRow("a 10-byte file")
        << QByteArray("\x02\0\0\0\x01\0\0\0\0\0", 10) << "0"
        << matching(2, 0, 0) + refused("Error: the segy file does not match with the FB file!");
}

void TestPickStampJob::damagedFbFileLeavesTheFile()
{
    QFETCH(QByteArray, fbBytes);
    QFETCH(QString, count);
    QFETCH(QStringList, lines);
    KvTestProject project(*m_database, QStringLiteral("Damaged"));
    QVERIFY(project.isOpen());
    const KvSegyFile input = segy(20);
    const QString segyName = project.filePath("line.sgy");
    const QString fbName = project.filePath("line.fb");
    QVERIFY(input.write(segyName));
    QVERIFY(writeBytes(segyName + ".index", indexBytes(input)));
    QVERIFY(writeBytes(fbName, fbBytes));
    const PickStampSettings settings = settingsFor({fbName}, {segyName});
    // The first-break path is known only once the project exists, so "<fb>" is filled in here.
    lines.replaceInStrings("<fb>", fbName);

    const QStringList log = run(project, settings);
    QCOMPARE(contents(segyName), input.bytes());
    QCOMPARE(contents(fbName), fbBytes);
    const QStringList card = cardHead(1, 1, fbName, count, segyName, 20);
    // Only the lines after the opening block and the card header are compared; the header's count
    // is the one the damaged file claims.
    QCOMPARE(log.mid(head(settings).size() + card.size()), lines + Closing);
}

void TestPickStampJob::fileWithoutTracesGetsNoIndex()
{
    KvTestProject project(*m_database, QStringLiteral("NoTraces"));
    QVERIFY(project.isOpen());
    KvSegyFile input = segy(20);
    // With the traces removed, the file holds only what comes before the first trace, so
    // cardHead() expects 3600 bytes and 0 traces.
    input.traces.clear();
    const QString segyName = project.filePath("headers.sgy");
    const QString fbName = project.filePath("line.fb");
    QVERIFY(input.write(segyName));
    const KvFbFile picks = fbFile({record(1, 1, 10.0f)});
    QVERIFY(picks.write(fbName));
    const PickStampSettings settings = settingsFor({fbName}, {segyName});

    const QStringList log = run(project, settings);
    const QStringList card = cardHead(1, 1, fbName, "1", segyName, 0);
    const QStringList refusal{"Error: the file holds no trace that can be read: " + segyName,
                              "The present job will be skipped!"};
    QCOMPARE(log.mid(head(settings).size() + card.size()), refusal + Closing);
    QCOMPARE(contents(segyName), input.bytes());
    QCOMPARE(contents(fbName), picks.bytes());
    QVERIFY(!QFile::exists(segyName + ".index"));
}

// Opening the file to stamp must not make an empty one in place of a missing name.
void TestPickStampJob::missingSegyIsNotMade()
{
    KvTestProject project(*m_database, QStringLiteral("MissingSegy"));
    QVERIFY(project.isOpen());
    const QString segyName = project.filePath("absent.sgy");
    const QString fbName = project.filePath("line.fb");
    const KvFbFile picks = fbFile({record(1, 1, 10.0f)});
    QVERIFY(picks.write(fbName));

    const QStringList log = run(project, PickStampSettings(settingsFor({fbName}, {segyName})));
    QVERIFY2(log.contains("Error: fail to open the file: " + segyName), qPrintable(log.join('\n')));
    // Opening must fail on the missing name rather than create the file.
    QVERIFY(!QFile::exists(segyName));
    QCOMPARE(contents(fbName), picks.bytes());
}

void TestPickStampJob::firstBreakInputIsNeverWritten_data()
{
    QTest::addColumn<QString>("segyAs");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("secondFb");
    // The first card's SEG-Y file is the second card's first-break file.
    QTest::newRow("the SEG-Y file is another card's") << "line.sgy" << "line.sgy" << "line.sgy";
    // alias.sgy links to line.sgy, which the second card reads; the refusal names the link.
    QTest::newRow("through a link") << "alias.sgy" << "alias.sgy" << "line.sgy";
    // The second card reads line.sgy.index, the index the first card would build, so the refusal
    // names the index.
    QTest::newRow("its index to be built")
        << "line.sgy" << "line.sgy.index" << "line.sgy.index";
}

void TestPickStampJob::firstBreakInputIsNeverWritten()
{
    QFETCH(QString, segyAs);
    QFETCH(QString, written);
    QFETCH(QString, secondFb);
    KvTestProject project(*m_database, QStringLiteral("Input"));
    QVERIFY(project.isOpen());
    const KvSegyFile input = segy(20);
    const QString segyName = project.filePath("line.sgy");
    QVERIFY(input.write(segyName));
    if (segyAs != "line.sgy")
        QVERIFY(QFile::link(segyName, project.filePath(segyAs)));
    const QString fbName = project.filePath("line.fb");
    QVERIFY(fbFile({record(1, 2, 20.0f)}).write(fbName));
    const QString other = project.filePath(secondFb);
    // Rows whose second name is line.sgy reuse the SEG-Y file; line.sgy.index is written here as a
    // one-record first-break file.
    if (!QFile::exists(other))
        QVERIFY(fbFile({record(1, 3, 30.0f)}).write(other));
    const QByteArray before = contents(other);
    const PickStampSettings settings =
        settingsFor({fbName, other}, {project.filePath(segyAs), project.filePath("b.sgy")});

    const QStringList log = run(project, settings);
    // The second card's input keeps its bytes, whichever kind of file it is.
    QCOMPARE(contents(other), before);
    QCOMPARE(contents(segyName), input.bytes());
    const int from = head(settings).size()
                     + cardHead(1, 2, fbName, "1", project.filePath(segyAs), 20).size();
    // These are the three lines after the first card's header: the refusal, the skip notice, and
    // the blank that opens the next card.
    QCOMPARE(log.mid(from, 3),
             (QStringList{"Error: the output file is an input file: " + project.filePath(written),
                          "The present job will be skipped!", ""}));
}

void TestPickStampJob::stopAtTheWritePass()
{
    KvTestProject project(*m_database, QStringLiteral("StopWrite"));
    QVERIFY(project.isOpen());
    const KvSegyFile input = segy(20);
    const QString segyName = project.filePath("line.sgy");
    const QString fbName = project.filePath("line.fb");
    QVERIFY(input.write(segyName));
    QVERIFY(writeBytes(segyName + ".index", indexBytes(input)));
    QVERIFY(fbFile({record(2, 11, 50.5f), record(2, 12, 51.5f)}).write(fbName));
    // Two cards, so the abort must also keep the second card from starting.
    const PickStampSettings settings = settingsFor({fbName, fbName}, {segyName, segyName});

    KvJobRun jobRun(new PickStampJob(settings), project.logFolder());
    // The thread is held on the Written line, after the clearing pass has finished.
    holdUntilStopped(jobRun, "Write FB to SEGY trace header");
    QVERIFY(jobRun.run());
    QCOMPARE(jobRun.status(), KvAbstractJob::Aborted);
    const QStringList aborted{"", "The job was aborted by the user.", "",
                              "Warning: only part of the FB data are written to SEGY header."};
    // Only the first card's header appears, because the second card never starts.
    QCOMPARE(jobRun.log(), head(settings) + cardHead(1, 2, fbName, "2", segyName, 20)
                               + matching(2, 1, 1) + Cleared + Written + aborted + Closing);
    // Every word cleared, none of the times written, nothing else touched.
    QCOMPARE(contents(segyName), patched(input.bytes(), TrBytes, 237, everyTrace(20, Void)));
    QVERIFY(KvSharedMemory::instance().tryLockFile(segyName));
    KvSharedMemory::instance().releaseFile(segyName);
}

void TestPickStampJob::cutInsideTheLastPageBeforeTheSync()
{
    KvTestProject project(*m_database, QStringLiteral("CutLastPage"));
    QVERIFY(project.isOpen());
    const KvSegyFile input = segy(20);
    const QString segyName = project.filePath("line.sgy");
    const QString fbName = project.filePath("line.fb");
    QVERIFY(input.write(segyName));
    QVERIFY(writeBytes(segyName + ".index", indexBytes(input)));
    QVERIFY(fbFile({record(2, 11, 50.5f), record(2, 12, 51.5f)}).write(fbName));
    const PickStampSettings settings = settingsFor({fbName}, {segyName});

    // Another program cuts the last trace's stamped word off once the clearing has stored
    // it: the file's end stays inside the last page (9,040 bytes end 848 bytes into theirs),
    // so neither a fault nor the sync tells.
    const qint64 cutTo = input.bytes().size() - 100;
    KvJobRun jobRun(new PickStampJob(settings), project.logFolder());
    bool cut = false;
    QObject::connect(
        jobRun.job(), &KvAbstractJob::outputInfo, jobRun.job(),
        [&](const QString &line) {
            // Cuts once, on the job's thread, as the write pass announces itself after clearing.
            if (!cut && line.startsWith(QLatin1String("Write FB to SEGY trace header")))
                cut = QFile::resize(segyName, cutTo);
        },
        Qt::DirectConnection);
    QVERIFY(jobRun.run());
    QVERIFY(cut);
    // Losing the file mid-write skips the card without failing the job, so the status stays
    // Finished.
    QCOMPARE(jobRun.status(), KvAbstractJob::Finished);
    const QStringList lost{"",
                           "Error: fail to read the file: " + segyName,
                           "",
                           "Warning: only part of the FB data are written to SEGY header.",
                           "",
                           "The present job will be skipped."};
    QCOMPARE(jobRun.log(), head(settings) + cardHead(1, 1, fbName, "2", segyName, 20)
                               + matching(2, 1, 1) + Cleared + Written + lost + Closing);
    // Every word still in the file cleared; the write pass, seeing the cut at its first
    // look, wrote no time.
    QCOMPARE(contents(segyName),
             patched(input.bytes(), TrBytes, 237, everyTrace(20, Void)).left(int(cutTo)));
    QVERIFY(KvSharedMemory::instance().tryLockFile(segyName));
    KvSharedMemory::instance().releaseFile(segyName);
}

void TestPickStampJob::stopDuringTheMatching()
{
    KvTestProject project(*m_database, QStringLiteral("StopMatch"));
    QVERIFY(project.isOpen());
    const KvSegyFile input = segy(20);
    const QString segyName = project.filePath("line.sgy");
    const QString fbName = project.filePath("line.fb");
    QVERIFY(input.write(segyName));
    QVERIFY(writeBytes(segyName + ".index", indexBytes(input)));
    QVERIFY(fbFile({record(2, 11, 50.5f)}).write(fbName));
    const PickStampSettings settings = settingsFor({fbName}, {segyName});

    KvJobRun jobRun(new PickStampJob(settings), project.logFolder());
    // The stop lands as the matching begins, before any counts are logged.
    holdUntilStopped(jobRun, "Matching SEGY with FB");
    QVERIFY(jobRun.run());
    QCOMPARE(jobRun.status(), KvAbstractJob::Aborted);
    const QStringList aborted{"", "Matching SEGY with FB: ", "",
                              "The job was aborted by the user."};
    QCOMPARE(jobRun.log(),
             head(settings) + cardHead(1, 1, fbName, "1", segyName, 20) + aborted + Closing);
    // Stopped before any pass, the file keeps every byte.
    QCOMPARE(contents(segyName), input.bytes());
}

void TestPickStampJob::progressLines_data()
{
    QTest::addColumn<int>("records");
    QTest::addColumn<QStringList>("lines");
    // 999,999 records give no percent lines, and the write line ends in "please wait ...".
    // 1,000,000 records give one percent line per tenth from 10% to 90%, and the write line ends
    // in dots.
    QTest::newRow("999,999") << 999999 << QStringList();
    QTest::newRow("1,000,000") << 1000000
                               << QStringList{"__10%", "__20%", "__30%", "__40%", "__50%",
                                              "__60%", "__70%", "__80%", "__90%"};
}

void TestPickStampJob::progressLines()
{
    QFETCH(int, records);
    QFETCH(QStringList, lines);
    KvTestProject project(*m_database, QStringLiteral("Progress"));
    QVERIFY(project.isOpen());
    const KvSegyFile input = segy(10);
    const QString segyName = project.filePath("line.sgy");
    const QString fbName = project.filePath("big.fb");
    QVERIFY(input.write(segyName));
    // Every record names trace 3 of shot 1, its time the record's number.
    {
        QFile file(fbName);
        QVERIFY(file.open(QIODevice::WriteOnly));
        KvFbFile header;
        // The header claims the record count. Records follow in blocks written once they reach 1
        // MiB, with the remainder written at the last record.
        header.fbNum = records;
        QVERIFY(file.write(header.bytes()) == 16);
        QByteArray block;
        for (int r = 0; r < records; ++r) {
            block += record(1, 3, float(r)).bytes();
            if (block.size() >= (1 << 20) || r == records - 1) {
                QCOMPARE(file.write(block), qint64(block.size()));
                block.clear();
            }
        }
    }
    PickStampSettings settings = settingsFor({fbName}, {segyName});
    // Without clearing only trace 3 changes.
    settings.clearHeader = false;

    const QStringList log = run(project, settings);
    QStringList percents;
    for (const QString &line : log) {
        if (line.startsWith("__"))
            percents << line;
    }
    QCOMPARE(percents, lines);
    QVERIFY(log.contains(lines.isEmpty() ? "Write FB to SEGY trace header, please wait ..."
                                         : "Write FB to SEGY trace header ......"));
    // Every record names trace 3, so the last one, with time records - 1, is the value that stays.
    const QVector<Patch> patches{{3, records - 1}};
    QCOMPARE(contents(segyName), patched(input.bytes(), TrBytes, 237, patches));
}

void TestPickStampJob::segyioReadsEveryOtherFieldUnchanged()
{
    KvTestProject project(*m_database, QStringLiteral("Segyio"));
    QVERIFY(project.isOpen());
    // 50 samples a trace make the traces longer than traceBytes() gives, so only the script reads
    // this file.
    KvSegyFile input = segy(30, 50);
    for (int k = 0; k < input.traces.size(); ++k) {
        // Per-trace values in other header fields, which the stamping must leave as they are.
        input.traces[k].offset(25 * k - 300).elevations(100 + k, 200, 3).source(1000, 2000 + k);
        input.traces[k].group(5000 + k, 6000).sourceLineStation(7, 100 + k / 10);
    }
    const QString segyName = project.filePath("line.sgy");
    const QString copyName = project.filePath("input.sgy");
    const QString fbName = project.filePath("line.fb");
    QVERIFY(input.write(segyName));
    // An identical unstamped copy that the script compares against.
    QVERIFY(input.write(copyName));
    QVERIFY(fbFile({record(2, 11, 50.5f), record(2, 13, -7.5f), record(3, 30, 99.9f)})
                .write(fbName));
    run(project, settingsFor({fbName}, {segyName}));

    QProcess python;
    // The script gets the copy, the stamped file and the start byte. It prints each trace's
    // stamped word separated by blanks, and a non-zero exit fails the test.
    python.start("/usr/bin/python3", {QFINDTESTDATA("compare_stamped.py"), copyName, segyName, "237"});
    QVERIFY(python.waitForFinished(60000));
    const QString output = QString::fromUtf8(python.readAllStandardOutput()).trimmed();
    QVERIFY2(python.exitCode() == 0,
             qPrintable(output + QString::fromUtf8(python.readAllStandardError())));
    QStringList expected;
    for (int k = 1; k <= 30; ++k)
        expected << QString::number(k == 11 ? 50 : k == 13 ? -7 : k == 30 ? 99 : Void);
    QCOMPARE(output, expected.join(' '));
}

KV_TEST_MAIN(TestPickStampJob)
#include "TestPickStampJob.moc"
