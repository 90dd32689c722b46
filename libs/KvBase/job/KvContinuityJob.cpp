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
    connect(this, &KvAbstractJob::statusChanged, this, &KvContinuityJob::slotStatusChanged);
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
    const StatusType current = status();
    if (current == Aborted || current == Finished)
        closeLogFile();
}

void KvContinuityJob::closeLogFile()
{
    if (!d->logFile)
        return;
    KvBaseUtil::closeLogFile(d->logFile);
    d->logFile = nullptr;
}
