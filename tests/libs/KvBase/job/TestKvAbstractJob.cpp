/*
 * Runs KvCountingJob through its life: its new state, setters that signal only on change, a run
 * through Starting and Processing to Finished or Aborted, and terminate before, during and after a
 * run. Statuses are read through KvStatusRecorder and counted with a QSignalSpy on its recorded
 * signal. Because those deliveries are queued, waitForStatuses has to spin the event loop. The
 * job's KvJobTrace and its entered semaphore let a test wait until doWork is running and then
 * check what happened on the job thread.
 */
#include "KvTestJobs.h"

#include <QMetaObject>
#include <QMutex>
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include "KvTestRegistry.h"

using Statuses = QList<int>;
Q_DECLARE_METATYPE(Statuses)

namespace {

// Collects every warning and fatal message while it lives.
class MessageCollector
{
public:
    // Replaces the message handler until destroyed; the collected list is static and never
    // cleared, so messages from every instance add up.
    MessageCollector() { m_previous = qInstallMessageHandler(&MessageCollector::collect); }
    ~MessageCollector() { qInstallMessageHandler(m_previous); }

    static QStringList messages()
    {
        // Locked because warnings can arrive from job threads while the test thread reads the
        // list.
        QMutexLocker locker(&lock());
        return collected();
    }

private:
    static void collect(QtMsgType type, const QMessageLogContext &, const QString &text)
    {
        if (type == QtDebugMsg || type == QtInfoMsg)
            return;
        QMutexLocker locker(&lock());
        collected() << text;
    }
    static QMutex &lock()
    {
        static QMutex mutex;
        return mutex;
    }
    static QStringList &collected()
    {
        static QStringList list;
        return list;
    }

    QtMessageHandler m_previous;
};

// Short names for the statuses, used in the expected sequences.
const int S = KvAbstractJob::Starting;
const int P = KvAbstractJob::Processing;
const int T = KvAbstractJob::Terminating;
const int A = KvAbstractJob::Aborted;
const int F = KvAbstractJob::Finished;

bool waitForStatuses(QSignalSpy &spy, int count)
{
    // qWaitFor processes events while it waits, which is what delivers the recorder's queued
    // signals; it gives up after ten seconds.
    return QTest::qWaitFor([&] { return spy.count() >= count; }, 10000);
}

} // namespace

class TestKvAbstractJob : public QObject
{
    Q_OBJECT

private slots:
    void newJobIsIdleEnabledAndUnnamed();
    void settersAnnounceOnlyChanges();
    void runGoesThroughStartingAndProcessing_data();
    void runGoesThroughStartingAndProcessing();
    void terminateStopsTheWorkAndWaitsForTheThread();
    void terminateAfterTheEndChangesNothing();
    void terminateBeforeStartKeepsTerminatingUntilStarted();
    void terminateRightAfterStartIsNotLost();
    void startWhileRunningDoesNothingAndAFinishedJobRunsAgain();
    void jobDestroyedWhileRunningEndsItsThreadFirst();
    void priorityReachesTheThread();
    void invokableMethodsEmitTheirLines();
};

void TestKvAbstractJob::newJobIsIdleEnabledAndUnnamed()
{
    KvCountingJob job;
    QCOMPARE(job.status(), KvAbstractJob::Idle);
    QVERIFY(job.isEnabled());
    QVERIFY(job.taskName().isEmpty());
    QVERIFY(job.usedFiles().isEmpty());
    QVERIFY(job.creationTime().isValid());
    // Before any run, the finish time equals the creation time.
    QCOMPARE(job.finishedTime(), job.creationTime());
    QCOMPARE(job.priority(), KvAbstractJob::InheritPriority);
}

void TestKvAbstractJob::settersAnnounceOnlyChanges()
{
    KvCountingJob job;
    QSignalSpy names(&job, &KvAbstractJob::changeTaskName);
    QSignalSpy files(&job, &KvAbstractJob::changeUsedFiles);
    QSignalSpy enabled(&job, &KvAbstractJob::enableChanged);

    job.setTaskName(QStringLiteral("Convert"));
    // The same name again must not signal.
    job.setTaskName(QStringLiteral("Convert"));
    job.setUsedFiles({QStringLiteral("a.sgy"), QStringLiteral("b.sgy")});
    job.setUsedFiles({QStringLiteral("a.sgy"), QStringLiteral("b.sgy")});
    // The same files in another order count as a change, so files ends with two signals.
    job.setUsedFiles({QStringLiteral("b.sgy"), QStringLiteral("a.sgy")});
    // The job is already enabled, so only the first false signals.
    job.setEnabled(true);
    job.setEnabled(false);
    job.setEnabled(false);

    QCOMPARE(names.count(), 1);
    QCOMPARE(names.first().first().toString(), QStringLiteral("Convert"));
    QCOMPARE(job.taskName(), QStringLiteral("Convert"));
    QCOMPARE(files.count(), 2);
    QCOMPARE(job.usedFiles(), (QStringList{QStringLiteral("b.sgy"), QStringLiteral("a.sgy")}));
    QCOMPARE(enabled.count(), 1);
    QVERIFY(!job.isEnabled());
}

void TestKvAbstractJob::runGoesThroughStartingAndProcessing_data()
{
    QTest::addColumn<bool>("result");
    QTest::addColumn<Statuses>("statuses");
    QTest::newRow("work succeeds") << true << Statuses{S, P, F};
    QTest::newRow("work fails") << false << Statuses{S, P, A};
}

void TestKvAbstractJob::runGoesThroughStartingAndProcessing()
{
    QFETCH(bool, result);
    QFETCH(Statuses, statuses);
    KvJobScript script;
    // All 200 steps are counted whatever the result, so only the final status differs between the
    // rows.
    script.steps = 200;
    script.result = result;
    KvCountingJob job(script);
    KvStatusRecorder recorder(&job);
    QSignalSpy spy(&recorder, &KvStatusRecorder::recorded);

    job.start();

    QVERIFY(waitForStatuses(spy, 3));
    QCOMPARE(recorder.statuses(), statuses);
    // Once the run is over, the live status agrees with the last recorded one.
    QCOMPARE(int(job.status()), statuses.last());
    QCOMPARE(job.trace.counted.load(), 200);
    QVERIFY(job.trace.ranOnOtherThread);
    QVERIFY(!job.trace.dropped);
    QVERIFY(job.finishedTime() >= job.creationTime());
}

void TestKvAbstractJob::terminateStopsTheWorkAndWaitsForTheThread()
{
    KvJobScript script;
    script.holdAtEnd = true;
    KvCountingJob job(script);
    KvStatusRecorder recorder(&job);
    QSignalSpy spy(&recorder, &KvStatusRecorder::recorded);
    job.start();
    // Waits until doWork runs; with holdAtEnd, the thread then stays busy until the stop flag is
    // raised.
    QVERIFY(job.trace.entered.tryAcquire(1, 10000));

    job.terminate();

    // Set last on the job's thread: terminate came back only after the thread was done.
    QCOMPARE(job.status(), KvAbstractJob::Aborted);
    QVERIFY(job.trace.dropped);
    QVERIFY(job.trace.droppedOnOtherThread);
    QVERIFY(waitForStatuses(spy, 4));
    // Terminating is announced between Processing and Aborted.
    QCOMPARE(recorder.statuses(), (Statuses{S, P, T, A}));
}

void TestKvAbstractJob::terminateAfterTheEndChangesNothing()
{
    KvCountingJob job;
    KvStatusRecorder recorder(&job);
    QSignalSpy spy(&recorder, &KvStatusRecorder::recorded);
    job.start();
    QVERIFY(waitForStatuses(spy, 3));
    const QDateTime finished = job.finishedTime();

    job.terminate();
    // Gives any queued recorded signal time to arrive, so a count still at 3 means none was
    // announced.
    QTest::qWait(10);

    QCOMPARE(job.status(), KvAbstractJob::Finished);
    QCOMPARE(job.finishedTime(), finished);
    QCOMPARE(spy.count(), 3);
}

void TestKvAbstractJob::terminateBeforeStartKeepsTerminatingUntilStarted()
{
    KvCountingJob job;
    // On an idle job, terminate only sets Terminating; there is no thread to stop and no finish
    // time is set.
    job.terminate();
    QCOMPARE(job.status(), KvAbstractJob::Terminating);
    QCOMPARE(job.finishedTime(), job.creationTime());

    // The start leaves that state behind, and the run completes all 100 default steps.
    job.start();

    QVERIFY(QTest::qWaitFor([&] { return job.status() == KvAbstractJob::Finished; }, 10000));
    QCOMPARE(job.trace.counted.load(), 100);
    QVERIFY(!job.trace.dropped);
}

void TestKvAbstractJob::terminateRightAfterStartIsNotLost()
{
    // A full run takes seconds; a stop that the new thread wiped out would let it finish.
    KvJobScript script;
    script.steps = 2000;
    script.stepMicroseconds = 1000;
    // Twenty rounds give the race between start and terminate several chances to show; a count
    // below 2000 shows the stop took effect.
    for (int round = 0; round < 20; ++round) {
        KvCountingJob job(script);
        job.start();
        job.terminate();
        // terminate returns only once the thread is done, so Aborted can be checked at once.
        QCOMPARE(job.status(), KvAbstractJob::Aborted);
        QVERIFY(job.trace.counted < script.steps);
    }

    // Also when the last run's Finished still shows as the new run begins.
    script.steps = 1;
    KvCountingJob again(script);
    again.start();
    QVERIFY(QTest::qWaitFor([&] { return again.status() == KvAbstractJob::Finished; }, 10000));
    // Restarted right after Finished and terminated at once; the new run must still abort.
    again.start();
    again.terminate();
    QCOMPARE(again.status(), KvAbstractJob::Aborted);
}

void TestKvAbstractJob::startWhileRunningDoesNothingAndAFinishedJobRunsAgain()
{
    KvJobScript script;
    script.holdAtEnd = true;
    KvCountingJob held(script);
    held.start();
    QVERIFY(held.trace.entered.tryAcquire(1, 10000));
    // A second start while held must not enter doWork again.
    held.start();
    held.terminate();
    // The one release was taken by tryAcquire above, so 0 shows doWork ran only once.
    QCOMPARE(held.trace.entered.available(), 0);

    KvCountingJob job;
    KvStatusRecorder recorder(&job);
    QSignalSpy spy(&recorder, &KvStatusRecorder::recorded);
    job.start();
    QVERIFY(waitForStatuses(spy, 3));
    job.start();
    // The finished job runs again, which gives three more statuses and a second release of
    // entered.
    QVERIFY(waitForStatuses(spy, 6));
    QCOMPARE(recorder.statuses(), (Statuses{S, P, F, S, P, F}));
    QCOMPARE(job.trace.entered.available(), 2);
}

void TestKvAbstractJob::jobDestroyedWhileRunningEndsItsThreadFirst()
{
    // Collects warnings for the whole test, including any from the job's thread while the job is
    // destroyed.
    const MessageCollector collector;
    KvJobScript script;
    script.holdAtEnd = true;
    auto job = std::make_unique<KvCountingJob>(script);
    job->start();
    QVERIFY(job->trace.entered.tryAcquire(1, 10000));

    // Destroys the job while it holds at the end; the destructor's terminate has to wait for the
    // thread.
    job.reset();
    // Lets late messages arrive before checking that none was written.
    QTest::qWait(20);

    QCOMPARE(MessageCollector::messages(), QStringList());
}

void TestKvAbstractJob::priorityReachesTheThread()
{
    KvJobScript script;
    script.holdAtEnd = true;
    KvCountingJob job(script);
    job.setPriority(KvAbstractJob::LowPriority);
    QCOMPARE(job.priority(), KvAbstractJob::LowPriority);
    job.start();
    QVERIFY(job.trace.entered.tryAcquire(1, 10000));
    // The priority set before start still holds once the thread runs, and it can change while the
    // job runs.
    QCOMPARE(job.priority(), KvAbstractJob::LowPriority);
    job.setPriority(KvAbstractJob::NormalPriority);
    QCOMPARE(job.priority(), KvAbstractJob::NormalPriority);
    job.terminate();
}

void TestKvAbstractJob::invokableMethodsEmitTheirLines()
{
    KvCountingJob job;
    QSignalSpy info(&job, &KvAbstractJob::outputInfo);
    QSignalSpy pairs(&job, &KvAbstractJob::outputPairInfos);
    QSignalSpy stamp(&job, &KvAbstractJob::outputCurrentDateTime);
    const QStringList list{QStringLiteral("Files"), QStringLiteral("3")};

    // Called by name through the meta-object; on the job's own thread the call is direct, so the
    // spies have counted by the time it returns.
    QVERIFY(QMetaObject::invokeMethod(&job, "sendInfo",
                                      Q_ARG(QString, QStringLiteral("100% done"))));
    QVERIFY(QMetaObject::invokeMethod(&job, "sendPairInfos", Q_ARG(QStringList, list)));
    QVERIFY(QMetaObject::invokeMethod(&job, "hitCurrentDateTime"));

    QCOMPARE(info.count(), 1);
    QCOMPARE(info.first().first().toString(), QStringLiteral("100% done"));
    QCOMPARE(pairs.count(), 1);
    QCOMPARE(pairs.first().first().toStringList(), list);
    QCOMPARE(stamp.count(), 1);
}

KV_TEST_MAIN(TestKvAbstractJob)
#include "TestKvAbstractJob.moc"
