/*
 * Checks that KvActionableJob returns the QAction it was given and leaves it alive when the job is
 * destroyed; ActionJob is a minimal concrete job whose doWork does nothing.
 */
#include "KvActionableJob.h"

#include <QAction>
#include <QPointer>
#include <QTest>

#include <memory>

#include "KvTestRegistry.h"

namespace {

class ActionJob : public KvActionableJob
{
public:
    using KvActionableJob::KvActionableJob;
    ~ActionJob() override { terminate(); }
    int type() const override { return 2; }

protected:
    bool doWork(const std::atomic<bool> &) override { return true; }
    void dropWork() override {}
};

} // namespace

class TestKvActionableJob : public QObject
{
    Q_OBJECT

private slots:
    void keepsItsActionWithoutOwningIt();
};

void TestKvActionableJob::keepsItsActionWithoutOwningIt()
{
    QAction action(QStringLiteral("View SEGY"));
    auto job = std::make_unique<ActionJob>(&action);
    QCOMPARE(job->targetAction(), &action);
    QCOMPARE(job->status(), KvAbstractJob::Idle);

    // QPointer turns null if the action is deleted, so a live guard after reset shows the job did
    // not delete it.
    QPointer<QAction> guard(&action);
    job.reset();
    QVERIFY(guard);
}

KV_TEST_MAIN(TestKvActionableJob)
#include "TestKvActionableJob.moc"
