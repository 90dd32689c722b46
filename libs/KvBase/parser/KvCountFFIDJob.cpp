/*
 * Holds the FFID scan thread's file name and stop flag; subclasses put the scan in doWork. The
 * flag is atomic because stop() sets it from other threads while doWork reads it through
 * isStopped. run() clears the flag before the work and raises it afterwards, so isStopped is true
 * after every run.
 */
#include "KvCountFFIDJob.h"

#include "KvModalProgress.h"

#include <atomic>

class KvCountFFIDJob::KvCountFFIDJobPrivate
{
public:
    KvCountFFIDJobPrivate(KvCountFFIDJob *owner, const QString &fileName)
        : q(owner)
        , fileName(fileName)
    {
    }

    KvCountFFIDJob *q;
    QString fileName;
    std::atomic<bool> stopped{false};
};

KvCountFFIDJob::KvCountFFIDJob(const QString &fileName)
    : d(new KvCountFFIDJobPrivate(this, fileName))
{
}

KvCountFFIDJob::~KvCountFFIDJob()
{
    stop();
    delete d;
}

QVector<QVector<int>> KvCountFFIDJob::orderFFIDs() const
{
    return {};
}

QVector<KvCountFFIDJob::RunMap> KvCountFFIDJob::ffidMapper() const
{
    return {};
}

bool KvCountFFIDJob::execModal()
{
    const KvModalProgress::Texts texts{tr("Build ffid cache"), tr("ffid caching"), tr("Cancel")};
    // Starting the thread counts as a successful launch; the dialog then waits for progress(100).
    const auto launch = [this] {
        start();
        return true;
    };
    // Only a finished run counts; a cancel gives false.
    return KvModalProgress::exec(this, launch, texts, KvModalProgress::focusWidget())
           == KvModalProgress::Finished;
}

void KvCountFFIDJob::stop()
{
    // Raised before waiting, so the scan sees it and ends.
    d->stopped = true;
    // From the job's own thread (a directly connected receiver) there is nothing to wait for.
    if (QThread::currentThread() != this)
        wait();
}

void KvCountFFIDJob::run()
{
    // Cleared here, so a job stopped earlier can be started again.
    d->stopped = false;
    doWork();
    d->stopped = true;
}

bool KvCountFFIDJob::isStopped() const
{
    return d->stopped;
}

const QString &KvCountFFIDJob::targetFile() const
{
    return d->fileName;
}
