/*
 * Tests the KvTaskManager singleton: adding jobs, deleting one, clearing, and terminating all
 * jobs, together with its taskAdded and taskDelete signals. The instance is shared by every test
 * slot, so cleanup deletes whatever is still listed and checks that the list is empty. Jobs are
 * made with new and handed to the manager. QPointer guards then show whether the manager destroyed
 * them, and spies record each announcement, including the null-job taskDelete sent when a listed
 * job is destroyed.
 */
#include "KvTaskManager.h"
#include "KvTestJobs.h"

#include <QSignalSpy>
#include <QTest>

#include "KvTestRegistry.h"

class TestKvTaskManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void addingTwiceListsOnce();
    void jobDestroyedFromOutsideIsAnnouncedAndUnlisted();
    void deleteTaskAnnouncesBeforeDeleting();
    void deleteTaskOfAnUnlistedJobDoesNothing();
    void clearKeepsDisabledJobs();
    void clearOfAnEmptyListStillAnnounces();
    void deletingRunningJobsWaitsForTheirThreads();
    void terminateAllStopsEveryJobAndKeepsThemListed();
};

void TestKvTaskManager::initTestCase()
{
    // QSignalSpy can only store KvAbstractJob pointer arguments once that type is registered with
    // the meta-type system.
    qRegisterMetaType<KvAbstractJob *>();
}

void TestKvTaskManager::cleanup()
{
    KvTaskManager &manager = KvTaskManager::instance();
    // deleteTask is used rather than clear, because clear would leave disabled jobs behind for the
    // next test.
    for (KvAbstractJob *job : manager.taskList())
        manager.deleteTask(job);
    QVERIFY(manager.taskList().isEmpty());
}

void TestKvTaskManager::addingTwiceListsOnce()
{
    KvTaskManager &manager = KvTaskManager::instance();
    QSignalSpy added(&manager, &KvTaskManager::taskAdded);
    auto *job = new KvCountingJob;

    manager.addTask(job);
    // Adding the same job twice, or adding nullptr, must change nothing: one list entry and one
    // taskAdded.
    manager.addTask(job);
    manager.addTask(nullptr);

    QCOMPARE(manager.taskList(), QList<KvAbstractJob *>{job});
    QCOMPARE(added.count(), 1);
    QCOMPARE(added.first().first().value<KvAbstractJob *>(), job);
}

void TestKvTaskManager::jobDestroyedFromOutsideIsAnnouncedAndUnlisted()
{
    KvTaskManager &manager = KvTaskManager::instance();
    auto *kept = new KvCountingJob;
    auto *gone = new KvCountingJob;
    manager.addTask(kept);
    manager.addTask(gone);
    QSignalSpy deleted(&manager, &KvTaskManager::taskDelete);

    // Deleting the job directly, without going through the manager, must still be announced once
    // with a null job and remove it from the list.
    delete gone;

    QCOMPARE(deleted.count(), 1);
    QCOMPARE(deleted.first().first().value<KvAbstractJob *>(), nullptr);
    QCOMPARE(manager.taskList(), QList<KvAbstractJob *>{kept});
}

void TestKvTaskManager::deleteTaskAnnouncesBeforeDeleting()
{
    KvTaskManager &manager = KvTaskManager::instance();
    auto *job = new KvCountingJob;
    job->setTaskName(QStringLiteral("Station map"));
    manager.addTask(job);
    QPointer<KvAbstractJob> guard(job);
    QStringList seen;
    QList<KvAbstractJob *> announced;
    // Reading taskName inside the handler shows the job is still alive when deleteTask announces
    // it.
    connect(&manager, &KvTaskManager::taskDelete, this, [&](KvAbstractJob *deleted) {
        announced << deleted;
        if (deleted)
            seen << deleted->taskName();
    });

    manager.deleteTask(job);
    disconnect(&manager, &KvTaskManager::taskDelete, this, nullptr);

    QVERIFY(!guard);
    QCOMPARE(seen, QStringList{QStringLiteral("Station map")});
    // The job's own destruction is announced as well, without a job.
    QCOMPARE(announced, (QList<KvAbstractJob *>{job, nullptr}));
    QVERIFY(manager.taskList().isEmpty());
}

void TestKvTaskManager::deleteTaskOfAnUnlistedJobDoesNothing()
{
    KvTaskManager &manager = KvTaskManager::instance();
    KvCountingJob outside;
    QSignalSpy deleted(&manager, &KvTaskManager::taskDelete);

    // A job that is not listed is neither announced nor touched; its status stays Idle.
    manager.deleteTask(&outside);

    QCOMPARE(deleted.count(), 0);
    QCOMPARE(outside.status(), KvAbstractJob::Idle);
}

void TestKvTaskManager::clearKeepsDisabledJobs()
{
    KvTaskManager &manager = KvTaskManager::instance();
    auto *first = new KvCountingJob;
    auto *disabled = new KvCountingJob;
    // clear must leave this disabled job listed, while the enabled ones are destroyed.
    disabled->setEnabled(false);
    auto *last = new KvCountingContinuityJob;
    QPointer<KvAbstractJob> firstGuard(first), lastGuard(last);
    manager.addTask(first);
    manager.addTask(disabled);
    manager.addTask(last);
    QSignalSpy deleted(&manager, &KvTaskManager::taskDelete);

    manager.clear();

    QVERIFY(!firstGuard);
    QVERIFY(!lastGuard);
    QCOMPARE(manager.taskList(), QList<KvAbstractJob *>{disabled});
    // Each destroyed job is announced as it goes, then clear announces once more.
    QCOMPARE(deleted.count(), 3);
    for (const QList<QVariant> &arguments : qAsConst(deleted))
        QCOMPARE(arguments.first().value<KvAbstractJob *>(), nullptr);
}

void TestKvTaskManager::clearOfAnEmptyListStillAnnounces()
{
    KvTaskManager &manager = KvTaskManager::instance();
    QSignalSpy deleted(&manager, &KvTaskManager::taskDelete);
    // Even with nothing listed, clear sends one taskDelete with a null job.
    manager.clear();
    QCOMPARE(deleted.count(), 1);
    QCOMPARE(deleted.first().first().value<KvAbstractJob *>(), nullptr);
}

void TestKvTaskManager::deletingRunningJobsWaitsForTheirThreads()
{
    KvTaskManager &manager = KvTaskManager::instance();
    KvJobScript script;
    script.holdAtEnd = true;
    auto *job = new KvCountingContinuityJob(script);
    manager.addTask(job);
    job->start();
    // The job is held at its end, so deleteTask has to deal with a thread that is still running.
    QVERIFY(job->trace.entered.tryAcquire(1, 10000));

    manager.deleteTask(job);

    QVERIFY(manager.taskList().isEmpty());
}

void TestKvTaskManager::terminateAllStopsEveryJobAndKeepsThemListed()
{
    KvTaskManager &manager = KvTaskManager::instance();
    KvJobScript script;
    script.holdAtEnd = true;
    QList<KvCountingContinuityJob *> jobs;
    for (int i = 0; i < 3; ++i) {
        jobs << new KvCountingContinuityJob(script);
        // The disabled job is started and held like the others; unlike clear, terminateAll must
        // abort it too.
        if (i == 1)
            jobs.last()->setEnabled(false);
        manager.addTask(jobs.last());
        jobs.last()->start();
    }
    auto *done = new KvCountingJob;
    manager.addTask(done);
    done->start();
    for (KvCountingContinuityJob *job : jobs)
        QVERIFY(job->trace.entered.tryAcquire(1, 10000));
    // This job finishes before terminateAll, and afterwards it must still read Finished rather
    // than Aborted.
    QVERIFY(QTest::qWaitFor([&] { return done->status() == KvAbstractJob::Finished; }, 10000));

    manager.terminateAll();

    for (KvCountingContinuityJob *job : jobs) {
        QCOMPARE(job->status(), KvAbstractJob::Aborted);
        QVERIFY(job->trace.dropped);
    }
    QCOMPARE(done->status(), KvAbstractJob::Finished);
    // Terminating destroys nothing: all four jobs stay listed.
    QCOMPARE(manager.taskList().size(), 4);
}

KV_TEST_MAIN(TestKvTaskManager)
#include "TestKvTaskManager.moc"
