/*
 * Holds the listed jobs as guarded pointers, so a job deleted elsewhere drops out of taskList, and
 * owns their deletion. deleteTask, clear and the destructor call terminate on each job before
 * deleting it. Listing and unlisting are announced through taskAdded and taskDelete.
 */
#include "KvTaskManager.h"

#include "KvAbstractJob.h"

#include <algorithm>

class KvTaskManager::KvTaskManagerPrivate
{
public:
    explicit KvTaskManagerPrivate(KvTaskManager *owner)
        : q(owner)
    {
    }

    // Compares addresses. For a null job the result is true whenever a listed job has been
    // destroyed, so deleteTask(nullptr) purges those entries and emits taskDelete(nullptr).
    bool holds(const KvAbstractJob *job) const
    {
        for (const QPointer<KvAbstractJob> &entry : jobs) {
            if (entry.data() == job)
                return true;
        }
        return false;
    }

    KvTaskManager *q;
    QList<QPointer<KvAbstractJob>> jobs;
};

namespace {

void destroy(KvAbstractJob *job)
{
    // Stopped before it goes, also when its class did not stop it in its own destructor.
    job->terminate();
    delete job;
}

} // namespace

KvTaskManager &KvTaskManager::instance()
{
    static KvTaskManager manager;
    return manager;
}

KvTaskManager::KvTaskManager()
    : d(new KvTaskManagerPrivate(this))
{
}

KvTaskManager::~KvTaskManager()
{
    // Nothing is announced on the way out.
    blockSignals(true);
    // Disabled jobs that still exist are neither unlisted nor deleted here.
    removeEnabledJobs();
    delete d;
}

void KvTaskManager::addTask(QPointer<KvAbstractJob> job)
{
    if (!job || d->holds(job.data()))
        return;
    d->jobs.append(job);
    // A job deleted through deleteTask also arrives here, so its removal is announced a second
    // time, with null.
    connect(job.data(), &QObject::destroyed, this, [this] { emit taskDelete(); });
    emit taskAdded(job.data());
}

void KvTaskManager::deleteTask(QPointer<KvAbstractJob> job)
{
    if (!d->holds(job.data()))
        return;
    KvAbstractJob *const target = job.data();
    d->jobs.erase(std::remove_if(d->jobs.begin(), d->jobs.end(),
                                 [target](const QPointer<KvAbstractJob> &entry) {
                                     return entry.data() == target;
                                 }),
                  d->jobs.end());
    emit taskDelete(target);
    if (job)
        destroy(job.data());
}

void KvTaskManager::clear()
{
    removeEnabledJobs();
    emit taskDelete(nullptr);
}

void KvTaskManager::terminateAll()
{
    // Works on a snapshot of the jobs that still exist, so destroyed entries are skipped.
    const QList<KvAbstractJob *> jobs = taskList();
    for (KvAbstractJob *job : jobs)
        job->terminate();
}

QList<KvAbstractJob *> KvTaskManager::taskList() const
{
    QList<KvAbstractJob *> list;
    for (const QPointer<KvAbstractJob> &entry : qAsConst(d->jobs)) {
        if (entry)
            list.append(entry.data());
    }
    return list;
}

void KvTaskManager::removeEnabledJobs()
{
    for (int i = d->jobs.size() - 1; i >= 0; --i) {
        // A receiver of taskDelete may have changed the list while a job went.
        if (i >= d->jobs.size())
            continue;
        const QPointer<KvAbstractJob> job = d->jobs.at(i);
        // A disabled job stays listed; entries of destroyed jobs are dropped.
        if (job && !job->isEnabled())
            continue;
        d->jobs.removeAt(i);
        if (job)
            destroy(job.data());
    }
}
