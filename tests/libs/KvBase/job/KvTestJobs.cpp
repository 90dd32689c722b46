/*
 * The test jobs share one counting routine, kvCountSteps, which doWork calls on the job's thread.
 * It writes what it sees into the job's public KvJobTrace so the test thread can check it. Each
 * job remembers the thread that created it, to tell whether doWork and dropWork ran on another
 * thread. KvStatusRecorder reads each status where it is announced and passes it to its own thread
 * through a queued call.
 */
#include "KvTestJobs.h"

bool kvCountSteps(KvAbstractJob *job, const KvJobScript &script, KvJobTrace &trace,
                  const std::atomic<bool> &stop, QThread *creator,
                  const std::function<void(float)> &progress)
{
    trace.ranOnOtherThread = QThread::currentThread() != creator;
    // Released before any step, so a test can block on tryAcquire until the work has really
    // started.
    trace.entered.release();
    if (script.report)
        emit job->outputInfo(QStringLiteral("Counting"));
    for (int step = 1; step <= script.steps; ++step) {
        // Checked before each step, so a stop ends the count early and returns false without the
        // closing report line.
        if (stop)
            return false;
        if (script.stepMicroseconds > 0)
            QThread::usleep(ulong(script.stepMicroseconds));
        trace.counted = step;
        // With the default 100 steps, progress goes 0.01, 0.02, and so on, up to exactly 1 at step
        // 100; zero steps skip the loop and never divide.
        progress(float(step) / float(script.steps));
    }
    // A stop raised during the hold ends it, but the function still returns script.result.
    while (script.holdAtEnd && !stop)
        QThread::usleep(200);
    if (script.report)
        emit job->outputInfo(QStringLiteral("Counted %1").arg(trace.counted.load()));
    return script.result;
}

KvCountingJob::KvCountingJob(const KvJobScript &script, QObject *parent)
    : KvAbstractJob(parent)
    , m_script(script)
    , m_creator(QThread::currentThread())
{
}

KvCountingJob::~KvCountingJob()
{
    // Ends the thread before m_script and trace are destroyed, since doWork still reads them
    // there; the base destructor would run only after they are gone.
    terminate();
}

bool KvCountingJob::doWork(const std::atomic<bool> &stop)
{
    return kvCountSteps(this, m_script, trace, stop, m_creator, [](float) {});
}

void KvCountingJob::dropWork()
{
    trace.dropped = true;
    trace.droppedOnOtherThread = QThread::currentThread() != m_creator;
}

KvCountingContinuityJob::KvCountingContinuityJob(const KvJobScript &script, QObject *parent)
    : KvContinuityJob(parent)
    , m_script(script)
    , m_creator(QThread::currentThread())
{
}

bool KvCountingContinuityJob::doWork(const std::atomic<bool> &stop)
{
    return kvCountSteps(this, m_script, trace, stop, m_creator,
                        [this](float value) { setProgress(value); });
}

void KvCountingContinuityJob::dropWork()
{
    trace.dropped = true;
    trace.droppedOnOtherThread = QThread::currentThread() != m_creator;
}

KvStatusRecorder::KvStatusRecorder(KvAbstractJob *job)
{
    connect(
        job, &KvAbstractJob::statusChanged, this,
        [this, job] {
            // Read on the announcing thread, through the direct connection, before the status can
            // move on.
            const int status = job->status();
            // Queued to this object's thread, so recorded fires there in the order the statuses
            // were announced.
            QMetaObject::invokeMethod(this, [this, status] { emit recorded(status); },
                                      Qt::QueuedConnection);
        },
        Qt::DirectConnection);
    connect(this, &KvStatusRecorder::recorded, this, [this](int status) { m_statuses << status; });
}

QList<int> KvStatusRecorder::statuses() const
{
    return m_statuses;
}
