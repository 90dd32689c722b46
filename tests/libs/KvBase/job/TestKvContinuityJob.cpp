/*
 * Tests a counting continuity job: how it reports progress, whether its work runs off the test
 * thread, and how its log file under the home directory's .quillon/log folder is created, reused,
 * flushed and replaced. Each test builds a job, often from a KvJobScript, and starts it. It then
 * waits on status() with QTest::qWaitFor or a plain sleep loop, and afterwards reads the log
 * folder from disk. The folder is wiped after every test, so each test starts with no log files
 * and its file-count checks are exact.
 */
#include "KvBaseUtilLog.h"
#include "KvTestJobs.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <cmath>
#include <limits>
#include <memory>

#include "KvFileSizeLimit.h"
#include "KvTestRegistry.h"

class TestKvContinuityJob : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void newJobHasNoProgressAndNoLog();
    void progressIsAnnouncedOnChange();
    void countsWithProgressOnItsThread();
    void logFileLivesUntilTheJobEnds();
    void aShortJobWritesOneLog();
    void destroyedWhileRunningStopsAndClosesItsLog();
    void logBeyondAFileSizeLimitFailsAndTheJobFinishes();

private:
    static QStringList logFiles();
};

void TestKvContinuityJob::cleanup()
{
    // QtTest runs cleanup after every test slot, so removing the whole folder here keeps each
    // test's log files from leaking into the counts of the next one.
    QDir(QDir::homePath() + QStringLiteral("/.quillon/log")).removeRecursively();
}

QStringList TestKvContinuityJob::logFiles()
{
    // Only regular files, sorted by name, so first() is stable whenever the folder holds one file.
    return QDir(QDir::homePath() + QStringLiteral("/.quillon/log"))
        .entryList(QDir::Files, QDir::Name);
}

void TestKvContinuityJob::newJobHasNoProgressAndNoLog()
{
    KvCountingContinuityJob job;
    QCOMPARE(job.type(), 1);
    QCOMPARE(job.progress(), 0.0f);
    QCOMPARE(job.status(), KvAbstractJob::Idle);
    // A new job has made no file yet; the next test shows the file appearing only once
    // logFileHandle is called.
    QVERIFY(logFiles().isEmpty());
}

void TestKvContinuityJob::progressIsAnnouncedOnChange()
{
    KvCountingContinuityJob job;
    QSignalSpy spy(&job, qOverload<float>(&KvContinuityJob::progress));

    job.setProgress(0.5f);
    // Setting the same value a second time must emit nothing, so the spy counts one signal.
    job.setProgress(0.5f);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.takeFirst().first().toFloat(), 0.5f);
    QCOMPARE(job.progress(), 0.5f);

    const float nan = std::numeric_limits<float>::quiet_NaN();
    // NaN never equals itself, yet the second NaN must still count as no change: the spy goes from
    // 1 to 2, not 3.
    job.setProgress(nan);
    job.setProgress(nan);
    QCOMPARE(spy.count(), 2);
    QVERIFY(std::isnan(job.progress()));
}

void TestKvContinuityJob::countsWithProgressOnItsThread()
{
    KvJobScript script;
    script.steps = 1000;
    KvCountingContinuityJob job(script);
    KvProgressRelay relay(&job);
    // The spy listens on the relay rather than on the job, and the test expects one value for each
    // of the 1000 steps.
    QSignalSpy spy(&relay, &KvProgressRelay::progressed);

    job.start();

    QVERIFY(QTest::qWaitFor([&] { return job.status() == KvAbstractJob::Finished; }, 10000));
    // This is a separate wait from the status wait, because relayed values can still be arriving
    // after the status already reads Finished.
    QVERIFY(QTest::qWaitFor([&] { return spy.count() == 1000; }, 10000));
    // With 1000 steps the first value is 1/1000 = 0.001 and the last is 1000/1000 = 1.0.
    QCOMPARE(spy.first().first().toFloat(), 0.001f);
    QCOMPARE(spy.last().first().toFloat(), 1.0f);
    QCOMPARE(job.progress(), 1.0f);
    QVERIFY(job.trace.ranOnOtherThread);
}

void TestKvContinuityJob::logFileLivesUntilTheJobEnds()
{
    KvCountingContinuityJob job;
    FILE *first = job.logFileHandle();
    QVERIFY(first);
    // While the job has not ended, repeated calls return the same handle and create no second
    // file.
    QCOMPARE(job.logFileHandle(), first);
    const QStringList created = logFiles();
    QCOMPARE(created.size(), 1);
    // The name must be Counter_, digits, an underscore, six digits and .txt; on a mismatch the
    // actual name is printed.
    QVERIFY2(QRegularExpression(QStringLiteral("^Counter_\\d+_\\d{6}\\.txt$"))
                 .match(created.first()).hasMatch(),
             qPrintable(created.first()));
    // This line is written before the job starts; reading it back after the job finishes shows
    // that writeLogLine adds CRLF and that the file is complete on disk by then.
    KvBaseUtil::writeLogLine(QStringLiteral("first run"), first);

    job.start();
    QVERIFY(QTest::qWaitFor([&] { return job.status() == KvAbstractJob::Finished; }, 10000));
    // The status reaches the job's own slot queued, on this thread.
    QTest::qWait(20);

    QFile file(QDir::homePath() + QStringLiteral("/.quillon/log/") + created.first());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("first run\r\n"));

    // Named anew; wait for another second so that the time part differs too.
    QTest::qWait(1100);
    // Once the job has ended, asking for the handle opens a new file, so the folder now holds two.
    FILE *second = job.logFileHandle();
    QVERIFY(second);
    QCOMPARE(logFiles().size(), 2);
}

void TestKvContinuityJob::aShortJobWritesOneLog()
{
    // As the task tracker does: each line that reaches this thread goes into the job's log.
    KvJobScript script;
    script.steps = 1;
    script.report = true;
    KvCountingContinuityJob job(script);
    connect(&job, &KvAbstractJob::outputInfo, &job, [&job](const QString &line) {
        KvBaseUtil::writeLogLine(line, job.logFileHandle());
    });
    job.start();
    // The job ends before this thread handles any of its status changes or lines.
    QElapsedTimer clock;
    clock.start();
    // Sleeping rather than calling qWait processes no events on this thread, so the job's queued
    // status changes and outputInfo lines all wait until it has finished.
    while (job.status() != KvAbstractJob::Finished && clock.elapsed() < 10000)
        QThread::msleep(5);
    QCOMPARE(job.status(), KvAbstractJob::Finished);
    // Only now do the queued lines reach the lambda and get written to the log.
    QTest::qWait(50);

    // The earlier changes, handled late, see the final status, but close nothing: the log
    // closes after the last line.
    const QStringList files = logFiles();
    QCOMPARE(files.size(), 1);
    QFile file(QDir::homePath() + QStringLiteral("/.quillon/log/") + files.first());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("Counting\r\nCounted 1\r\n"));
}

void TestKvContinuityJob::destroyedWhileRunningStopsAndClosesItsLog()
{
    KvJobScript script;
    // holdAtEnd keeps the job's thread held after it signals trace.entered, so the job is still
    // running when it is destroyed.
    script.holdAtEnd = true;
    auto job = std::make_unique<KvCountingContinuityJob>(script);
    KvBaseUtil::writeLogLine(QStringLiteral("running"), job->logFileHandle());
    job->start();
    QVERIFY(job->trace.entered.tryAcquire(1, 10000));

    // The test expects destruction to stop the running job and close its log before reset returns,
    // because the file is read right after.
    job.reset();

    // Closed, so everything written is on disk.
    const QStringList files = logFiles();
    QCOMPARE(files.size(), 1);
    QFile file(QDir::homePath() + QStringLiteral("/.quillon/log/") + files.first());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("running\r\n"));
}

void TestKvContinuityJob::logBeyondAFileSizeLimitFailsAndTheJobFinishes()
{
    KvCountingContinuityJob job;
    bool finished = false;
    {
        // As the program does: a write beyond the limit fails instead of killing the process.
        const KvFileSizeLimit limit(8192);
        QVERIFY(limit.isSet());
        FILE *log = job.logFileHandle();
        QVERIFY(log);
        // 1000 lines of 100 characters plus CRLF come to 102000 bytes, far past the 8192 limit,
        // yet the file must end at exactly 8192 bytes and the job must still finish.
        for (int i = 0; i < 1000; ++i)
            KvBaseUtil::writeLogLine(QString(100, QLatin1Char('y')), log);
        job.start();
        finished =
            QTest::qWaitFor([&] { return job.status() == KvAbstractJob::Finished; }, 10000);
        QTest::qWait(20);
    }
    // This is checked outside the block, after the limit object is gone.
    QVERIFY(finished);
    const QStringList files = logFiles();
    QCOMPARE(files.size(), 1);
    const QFileInfo written(QDir::homePath() + QStringLiteral("/.quillon/log/") + files.first());
    QCOMPARE(written.size(), qint64(8192));
}

KV_TEST_MAIN(TestKvContinuityJob)
#include "TestKvContinuityJob.moc"
