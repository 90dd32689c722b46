#include "KvAbstractJob.h"

#include <QThread>

#include <mutex>

// The job's thread is its private part: it runs the job's work and holds its state.
class KvAbstractJob::KvAbstractJobPrivate : public QThread
{
public:
    explicit KvAbstractJobPrivate(KvAbstractJob *owner)
        : q(owner)
        , creationTime(QDateTime::currentDateTime())
        , finishedTime(creationTime)
    {
    }

    void run() override;

    KvAbstractJob *q;
    // Written on one thread, read on the other.
    std::atomic<int> status{KvAbstractJob::Idle};
    QString taskName;
    QStringList usedFiles;
    const QDateTime creationTime;
    mutable std::mutex finishedTimeLock;
    QDateTime finishedTime;
    std::atomic<bool> stop{false};
    bool enabled = true;
    KvAbstractJob::JobPriority priority = KvAbstractJob::InheritPriority;
};

void KvAbstractJob::KvAbstractJobPrivate::run()
{
    if (status != KvAbstractJob::Starting)
        q->setStatus(KvAbstractJob::Starting);
    if (status != KvAbstractJob::Processing)
        q->setStatus(KvAbstractJob::Processing);
    const bool ok = q->doWork(stop);
    if (stop)
        q->dropWork();
    // Read again: a stop raised while dropWork ran still counts.
    const bool failed = stop || !ok;
    q->handleResults(failed);
}

KvAbstractJob::KvAbstractJob(QObject *parent)
    : QObject(parent)
    , d(new KvAbstractJobPrivate(this))
{
}

KvAbstractJob::~KvAbstractJob()
{
    terminate();
    // A job that has just reached its final status may still be leaving its thread.
    d->wait();
    delete d;
}

KvAbstractJob::StatusType KvAbstractJob::status() const
{
    return static_cast<StatusType>(d->status.load());
}

void KvAbstractJob::setStatus(StatusType status)
{
    d->status = status;
    if (status == Aborted || status == Finished) {
        const std::lock_guard<std::mutex> locker(d->finishedTimeLock);
        d->finishedTime = QDateTime::currentDateTime();
    }
    emit statusChanged();
}

const QString &KvAbstractJob::taskName() const
{
    return d->taskName;
}

void KvAbstractJob::setTaskName(const QString &name)
{
    if (name == d->taskName)
        return;
    d->taskName = name;
    emit changeTaskName(name);
}

const QStringList &KvAbstractJob::usedFiles() const
{
    return d->usedFiles;
}

void KvAbstractJob::setUsedFiles(const QStringList &files)
{
    if (files == d->usedFiles)
        return;
    d->usedFiles = files;
    emit changeUsedFiles();
}

bool KvAbstractJob::isEnabled() const
{
    return d->enabled;
}

void KvAbstractJob::setEnabled(bool enabled)
{
    if (enabled == d->enabled)
        return;
    d->enabled = enabled;
    emit enableChanged();
}

KvAbstractJob::JobPriority KvAbstractJob::priority() const
{
    if (d->isRunning())
        return static_cast<JobPriority>(d->QThread::priority());
    return d->priority;
}

void KvAbstractJob::setPriority(JobPriority priority)
{
    d->priority = priority;
    // A thread's priority cannot be set to "inherit" once it runs.
    if (d->isRunning() && priority != InheritPriority)
        d->setPriority(static_cast<QThread::Priority>(priority));
}

const QDateTime &KvAbstractJob::creationTime() const
{
    return d->creationTime;
}

QDateTime KvAbstractJob::finishedTime() const
{
    const std::lock_guard<std::mutex> locker(d->finishedTimeLock);
    return d->finishedTime;
}

void KvAbstractJob::sendInfo(const QString &info)
{
    emit outputInfo(info);
}

void KvAbstractJob::sendPairInfos(const QStringList &infos)
{
    emit outputPairInfos(infos);
}

void KvAbstractJob::hitCurrentDateTime()
{
    emit outputCurrentDateTime();
}

void KvAbstractJob::start()
{
    if (d->isRunning())
        return;
    // Done here rather than on the new thread, so that a terminate() that comes before the
    // thread got going is neither lost nor ignored as if the last run's end still held.
    d->stop = false;
    if (status() != Starting)
        setStatus(Starting);
    d->start(static_cast<QThread::Priority>(d->priority));
}

void KvAbstractJob::terminate()
{
    const StatusType current = status();
    if (current == Aborted || current == Finished)
        return;
    if (current != Terminating)
        setStatus(Terminating);
    d->stop = true;
    d->wait();
}

void KvAbstractJob::handleResults(int failed)
{
    const StatusType result = failed ? Aborted : Finished;
    if (status() == result)
        return;
    setStatus(result);
}
