#ifndef KVTESTJOBS_H
#define KVTESTJOBS_H

#include "KvAbstractJob.h"
#include "KvBaseDelegateJob.h"
#include "KvContinuityJob.h"

#include <QList>
#include <QSemaphore>
#include <QThread>

#include <atomic>
#include <functional>

//! How a test job's doWork behaves.
struct KvJobScript
{
    //! Steps counted; progress reaches 1 at the last one.
    int steps = 100;
    //! Microseconds each step sleeps.
    int stepMicroseconds = 0;
    //! Keeps counting at the last step until the stop flag is raised.
    bool holdAtEnd = false;
    bool result = true;
    //! Report lines emitted while counting: one line at the start, one at the end.
    bool report = false;
};

//! What a test job saw on its thread.
struct KvJobTrace
{
    std::atomic<int> counted{0};
    std::atomic<bool> dropped{false};
    std::atomic<bool> ranOnOtherThread{false};
    std::atomic<bool> droppedOnOtherThread{false};
    //! Released once when doWork starts.
    QSemaphore entered;
};

//! Counts through the steps of its script on the job thread, polling the stop flag.
bool kvCountSteps(KvAbstractJob *job, const KvJobScript &script, KvJobTrace &trace,
                  const std::atomic<bool> &stop, QThread *creator,
                  const std::function<void(float)> &progress);

//! A job derived straight from KvAbstractJob.
class KvCountingJob : public KvAbstractJob
{
    Q_OBJECT

public:
    explicit KvCountingJob(const KvJobScript &script = KvJobScript(), QObject *parent = nullptr);
    ~KvCountingJob() override;

    int type() const override { return 2; }
    using KvAbstractJob::handleResults;
    using KvAbstractJob::setStatus;

    KvJobTrace trace;

protected:
    bool doWork(const std::atomic<bool> &stop) override;
    void dropWork() override;

private:
    KvJobScript m_script;
    QThread *m_creator;
};

//! A continuity job that counts with progress and writes to the log "Counter".
class KvCountingContinuityJob : public KvContinuityJob
{
    Q_OBJECT

public:
    explicit KvCountingContinuityJob(const KvJobScript &script = KvJobScript(),
                                     QObject *parent = nullptr);

    QString logName() const override { return QStringLiteral("Counter"); }
    using KvContinuityJob::setProgress;

    KvJobTrace trace;

protected:
    bool doWork(const std::atomic<bool> &stop) override;
    void dropWork() override;

private:
    KvJobScript m_script;
    QThread *m_creator;
};

//! A view's stand-in job whose end can be called from the test.
class KvTestDelegateJob : public KvBaseDelegateJob
{
    Q_OBJECT

public:
    using KvBaseDelegateJob::KvBaseDelegateJob;
    using KvBaseDelegateJob::handleResults;
};

//! Records each status at the moment it is announced, on whichever thread, and hands it
//! on to the GUI thread as recorded(int), so that a QSignalSpy there sees the sequence.
class KvStatusRecorder : public QObject
{
    Q_OBJECT

public:
    explicit KvStatusRecorder(KvAbstractJob *job);

    QList<int> statuses() const;

signals:
    void recorded(int status);

private:
    QList<int> m_statuses;
};

//! Hands a job's progress, announced on its thread, on to the GUI thread.
class KvProgressRelay : public QObject
{
    Q_OBJECT

public:
    explicit KvProgressRelay(KvContinuityJob *job)
    {
        connect(job, qOverload<float>(&KvContinuityJob::progress), this,
                &KvProgressRelay::progressed);
    }

signals:
    void progressed(float value);
};

#endif
