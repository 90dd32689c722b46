/*
 * Tests the SEG-Y index step of the tool job frame through KvTestToolJob. indexWaitMessage chooses
 * one of three texts by trace count. A full run on sparse files is stopped at the index step.
 * readFfidRuns groups index records into runs and reports a failed read when the index file is
 * shorter than the size taken earlier. The progress slot turns a single value into a percent line.
 * A test database and the base library are started once in initTestCase for the project that the
 * stop test needs.
 */
#include "KvJobRun.h"
#include "KvLittleEndian.h"
#include "KvQuillonTestSupport.h"
#include "KvSegyFile.h"
#include "KvShrunkFile.h"
#include "KvTestDatabase.h"
#include "KvTestProject.h"
#include "KvTestToolJob.h"
#include "OryxSegy.h"

#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "KvTestRegistry.h"

// The SEG-Y index step of the job frame: its wait messages, a stop while the index is built,
// the FFID runs read from the index, and the percentage lines of the library's one-value
// reports.

namespace {

// A file of one-sample traces made long by a hole: only its first trace is written.
bool writeSparseSegy(const QString &path, qint64 traces)
{
    // A one-trace file is written first, so the header and the trace size come from KvSegyFile.
    const KvSegyFile segy = KvSegyFile::regular(5, 1, 1);
    if (!segy.write(path))
        return false;
    QFile file(path);
    // 3600 header bytes plus traceBytes for each trace; growing the file leaves a hole after the
    // first trace, so millions of traces take little disk space.
    return file.resize(3600 + qint64(segy.traceBytes()) * traces);
}

// The frame's reading of FFID runs, called as a tool's card calls it.
class RunsProbe : public KvTestToolJob
{
public:
    // A job with no files, used only to call readFfidRuns.
    RunsProbe()
        : KvTestToolJob({})
    {
    }
    using ToolSegyJob::readFfidRuns;
};

// Index records by hand: ten traces a shot, FFIDs 1 to shots.
QByteArray indexOfShots(int shots)
{
    // Each trace adds four 4-byte little-endian words, a 16-byte record: FFID 1 + t / 10, then 1 +
    // t % 10, 0 and t + 1; three shots give 30 records, or 480 bytes.
    QByteArray bytes;
    for (int t = 0; t < 10 * shots; ++t) {
        for (const int word : {1 + t / 10, 1 + t % 10, 0, t + 1})
            KvLittleEndian::append(bytes, 4, word);
    }
    return bytes;
}

} // namespace

class TestToolSegyJob : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void waitMessageByTraceCount_data();
    void waitMessageByTraceCount();
    void stopWhileTheIndexIsBuilt_data();
    void stopWhileTheIndexIsBuilt();
    void ffidRunsOfTheIndex_data();
    void ffidRunsOfTheIndex();
    void oneValueReportsArePercentLines();

private:
    std::unique_ptr<KvTestDatabase> m_database;
};

void TestToolSegyJob::initTestCase()
{
    KvQuillonTestSupport::startBaseLibrary();
    m_database = std::make_unique<KvTestDatabase>();
    QVERIFY(m_database->isReady());
}

void TestToolSegyJob::cleanupTestCase()
{
    m_database.reset();
}

void TestToolSegyJob::waitMessageByTraceCount_data()
{
    QTest::addColumn<qint64>("traces");
    QTest::addColumn<QString>("message");
    // The message changes after 5,000,000 traces and again after 30,000,000; the rows sit on both
    // sides of each bound.
    const QString wait = QStringLiteral("Create segy index file, please wait ...");
    const QString minutes =
        QStringLiteral("Create segy index file, this may take several minutes ......");
    const QString long_ =
        QStringLiteral("Create segy index file, this may take more than 10 minutes ......");
    QTest::newRow("48") << qint64(48) << wait;
    QTest::newRow("5,000,000") << qint64(5000000) << wait;
    QTest::newRow("5,000,001") << qint64(5000001) << minutes;
    QTest::newRow("30,000,000") << qint64(30000000) << minutes;
    QTest::newRow("30,000,001") << qint64(30000001) << long_;
}

void TestToolSegyJob::waitMessageByTraceCount()
{
    QFETCH(qint64, traces);
    QFETCH(QString, message);
    QCOMPARE(ToolSegyJob::indexWaitMessage(traces), message);
}

void TestToolSegyJob::stopWhileTheIndexIsBuilt_data()
{
    QTest::addColumn<qint64>("traces");
    QTest::addColumn<QString>("message");
    QTest::newRow("6,000,000 traces")
        << qint64(6000000)
        << QStringLiteral("Create segy index file, this may take several minutes ......");
    QTest::newRow("40,000,000 traces")
        << qint64(40000000)
        << QStringLiteral("Create segy index file, this may take more than 10 minutes ......");
}

void TestToolSegyJob::stopWhileTheIndexIsBuilt()
{
    QFETCH(qint64, traces);
    QFETCH(QString, message);
    // The job runs inside a project, which supplies the file paths and the log folder.
    KvTestProject project(*m_database, QStringLiteral("Sparse"));
    QVERIFY(project.isOpen());
    const QString big = project.filePath(QStringLiteral("big.sgy"));
    const QString next = project.filePath(QStringLiteral("next.sgy"));
    QVERIFY(writeSparseSegy(big, traces));
    // A second, ordinary file, so the log can show whether a second card ran after the stop.
    QVERIFY(KvSegyFile::regular(5, 4, 10).write(next));
    auto *job = new KvTestToolJob({big, next});
    KvJobRun run(job, project.logFolder());
    // The stop is tied to the index message, so it comes while the index of big.sgy is being
    // built.
    run.stopAt(QStringLiteral("Create segy index file"));
    // run() still returns true; the stop shows in stopped() and in the Aborted status.
    QVERIFY(run.run());

    QVERIFY(run.stopped());
    QCOMPARE(run.status(), KvAbstractJob::Aborted);
    const QStringList log = run.log();
    const int shown = log.indexOf(message);
    QVERIFY2(shown > 0, qPrintable(log.join('\n')));
    // A blank line comes before the wait message.
    QCOMPARE(log.at(shown - 1), QString());
    // Straight to the closing lines: no error, no second card.
    QCOMPARE(log.mid(shown + 1), (QStringList{"", "The test jobs finished.", "<date time>"}));
    // No "2 / 2" line, so the second card never started.
    QVERIFY(log.filter(QStringLiteral("2 / 2")).isEmpty());
    // Neither file is left with an index after the stop.
    QVERIFY(!QFile::exists(big + QStringLiteral(".index")));
    QVERIFY(!QFile::exists(next + QStringLiteral(".index")));
    QFile::remove(big);
}

void TestToolSegyJob::ffidRunsOfTheIndex_data()
{
    QTest::addColumn<qint64>("cutTo"); // -1: not cut
    QTest::addColumn<bool>("stopped");
    QTest::addColumn<bool>("read");
    QTest::addColumn<int>("runs");
    QTest::addColumn<bool>("skipped");
    QTest::newRow("whole") << qint64(-1) << false << true << 3 << false;
    // 16 × 15 bytes keeps 15 records: all of shot 1 (records 0 to 9) and half of shot 2, so the
    // read fails with 2 runs and the skip lines.
    QTest::newRow("cut inside a shot") << qint64(16 * 15) << false << false << 2 << true;
    QTest::newRow("cut to nothing") << qint64(0) << false << false << 0 << true;
    // The stop is the caller's to see at its next step.
    QTest::newRow("stopped") << qint64(-1) << true << true << 1 << false;
    // With the stop already set, the read returns true after 1 run and shows no error, cut or not.
    QTest::newRow("stopped and cut") << qint64(16 * 15) << true << true << 1 << false;
}

void TestToolSegyJob::ffidRunsOfTheIndex()
{
    // Another program cuts the index after its size was taken, while the runs are read.
    QFETCH(qint64, cutTo);
    QFETCH(bool, stopped);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString segyPath = dir.filePath(QStringLiteral("shots.sgy"));
    QVERIFY(KvSegyFile::regular(5, 30, 4).write(segyPath));
    const QString indexPath = segyPath + QStringLiteral(".index");
    // 3 shots of 10 traces, 480 bytes.
    const QByteArray bytes = indexOfShots(3);
    {
        QFile file(indexPath);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    }
    QFile segyFile(segyPath);
    QVERIFY(segyFile.open(QIODevice::ReadOnly));
    OryxSegy segy(&segyFile);
    // The index is opened with the size taken before any cut, so a later cut shows up only while
    // it is read.
    KvShrunkFile index(indexPath, bytes.size());
    QVERIFY(index.open(QIODevice::ReadOnly));
    if (cutTo >= 0)
        QVERIFY(QFile::resize(indexPath, cutTo));

    RunsProbe job;
    // Collects each outputInfo line the job emits during the read.
    QSignalSpy lines(&job, &KvAbstractJob::outputInfo);
    QVector<ffidIndex> runs;
    // The stop flag is set before the call, never during it.
    const std::atomic<bool> stop{stopped};
    QTEST(job.readFfidRuns(segy, index, runs, stop), "read");
    QTEST(runs.size(), "runs");
    QStringList shown;
    for (const QList<QVariant> &line : lines)
        shown << line.first().toString();
    QFETCH(bool, skipped);
    const QStringList skip{QStringLiteral("Error: fail to read the file: ") + indexPath,
                           QStringLiteral("The present job will be skipped!")};
    // The two skip lines appear only when the read fails.
    QCOMPARE(shown, skipped ? skip : QStringList());
}

void TestToolSegyJob::oneValueReportsArePercentLines()
{
    KvTestToolJob job({});
    QSignalSpy lines(&job, &KvAbstractJob::outputInfo);
    // The slot is invoked by name with a single value of 40.
    QVERIFY(QMetaObject::invokeMethod(&job, "progress", Q_ARG(int, 40)));
    QCOMPARE(lines.count(), 1);
    // A single value gives one line: "__" followed by the number and "%".
    QCOMPARE(lines.first().first().toString(), QStringLiteral("__40%"));
    // The two-value form of the index writer is not this job's.
    QCOMPARE(job.metaObject()->indexOfMethod("progress(uchar,uint)"), -1);
}

KV_TEST_MAIN(TestToolSegyJob)
#include "TestToolSegyJob.moc"
