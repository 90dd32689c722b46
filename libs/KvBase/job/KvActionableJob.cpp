/*
 * Binds a job to a QAction that it keeps a pointer to but never deletes.
 */
#include "KvActionableJob.h"

class KvActionableJob::KvActionableJobPrivate
{
public:
    KvActionableJobPrivate(KvActionableJob *owner, QAction *action)
        : q(owner)
        , action(action)
    {
    }

    KvActionableJob *q;
    QAction *action;
};

KvActionableJob::KvActionableJob(QAction *action, QObject *parent)
    : KvAbstractJob(parent)
    , d(new KvActionableJobPrivate(this, action))
{
}

KvActionableJob::~KvActionableJob()
{
    // Only the private part is freed, and the action outlives the job.
    delete d;
}

QAction *KvActionableJob::targetAction() const
{
    return d->action;
}
