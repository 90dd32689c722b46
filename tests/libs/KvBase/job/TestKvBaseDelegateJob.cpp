/*
 * Checks KvBaseDelegateJob through KvTestDelegateJob: a new one is already Processing with no
 * thread, handleResults ends it once as Finished or Aborted, and the multiply flag is set and read
 * with no other effect.
 */
#include "KvTestJobs.h"

#include <QSignalSpy>
#include <QTest>

#include "KvTestRegistry.h"

class TestKvBaseDelegateJob : public QObject
{
    Q_OBJECT

private slots:
    void newDelegateIsProcessingWithoutAThread();
    void handleResultsEndsIt_data();
    void handleResultsEndsIt();
    void multiplyIsAPlainFlag();
};

void TestKvBaseDelegateJob::newDelegateIsProcessingWithoutAThread()
{
    KvTestDelegateJob job;
    QCOMPARE(job.type(), 0);
    QCOMPARE(job.status(), KvAbstractJob::Processing);
    QCOMPARE(job.finishedTime(), job.creationTime());
    QVERIFY(!job.isMultiply());

    // Nothing runs, so nothing is waited for.
    job.terminate();
    QCOMPARE(job.status(), KvAbstractJob::Terminating);
}

void TestKvBaseDelegateJob::handleResultsEndsIt_data()
{
    QTest::addColumn<int>("failed");
    QTest::addColumn<int>("status");
    // A failed value of 0 ends as Finished and 1 as Aborted.
    QTest::newRow("done") << 0 << int(KvAbstractJob::Finished);
    QTest::newRow("failed") << 1 << int(KvAbstractJob::Aborted);
}

void TestKvBaseDelegateJob::handleResultsEndsIt()
{
    QFETCH(int, failed);
    QFETCH(int, status);
    KvTestDelegateJob job;
    QSignalSpy spy(&job, &KvAbstractJob::statusChanged);
    // Waits so the finish time can be strictly later than the creation time checked below.
    QTest::qWait(5);

    // Called twice: only the first call changes the status, so the spy counts one signal.
    job.handleResults(failed);
    job.handleResults(failed);

    QCOMPARE(int(job.status()), status);
    QCOMPARE(spy.count(), 1);
    QVERIFY(job.finishedTime() > job.creationTime());
}

void TestKvBaseDelegateJob::multiplyIsAPlainFlag()
{
    KvTestDelegateJob job;
    job.setMultiply(true);
    QVERIFY(job.isMultiply());
    job.setMultiply(false);
    QVERIFY(!job.isMultiply());
}

KV_TEST_MAIN(TestKvBaseDelegateJob)
#include "TestKvBaseDelegateJob.moc"
