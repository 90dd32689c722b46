#include "KvContinuityJob.h"

#include "KvBaseUtilLog.h"

class KvContinuityJob::KvContinuityJobPrivate
{
public:
    explicit KvContinuityJobPrivate(KvContinuityJob *owner)
        : q(owner)
    {
    }

    KvContinuityJob *q;
    // Set on the job's thread, read on the GUI thread.
    std::atomic<float> progress{0.0f};
    // Opened, written and closed on the GUI thread only.
    FILE *logFile = nullptr;
};

KvContinuityJob::KvContinuityJob(QObject *parent)
    : KvAbstractJob(parent)
    , d(new KvContinuityJobPrivate(this))
{
    // Direct: the status is read as it is set. Read from a queued call, an earlier change
    // could already see the final status and close the log while lines still wait, which
    // then went into a second file.
    connect(this, &KvAbstractJob::statusChanged, this, &KvContinuityJob::slotStatusChanged,
            Qt::DirectConnection);
}

KvContinuityJob::~KvContinuityJob()
{
    terminate();
    closeLogFile();
    delete d;
}

int KvContinuityJob::type() const
{
    return 1;
}

float KvContinuityJob::progress() const
{
    return d->progress;
}

void KvContinuityJob::setProgress(float value)
{
    // NaN equals nothing, so storing NaN always emits.
    if (value == d->progress.load())
        return;
    d->progress = value;
    emit progress(value);
}

FILE *KvContinuityJob::logFileHandle() const
{
    if (!d->logFile)
        d->logFile = KvBaseUtil::createLogFile(logName());
    return d->logFile;
}

void KvContinuityJob::dropWork()
{
}

void KvContinuityJob::slotStatusChanged()
{
    // Closed on the job object's thread, after the lines that were posted before the end.
    const StatusType current = status();
    if (current == Aborted || current == Finished)
        QMetaObject::invokeMethod(this, &KvContinuityJob::closeLogFile, Qt::QueuedConnection);
}

void KvContinuityJob::closeLogFile()
{
    if (!d->logFile)
        return;
    KvBaseUtil::closeLogFile(d->logFile);
    d->logFile = nullptr;
}
