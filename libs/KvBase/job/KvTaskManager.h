#ifndef KVTASKMANAGER_H
#define KVTASKMANAGER_H

#include "KvBaseGlobal.h"

#include <QList>
#include <QObject>
#include <QPointer>

class KvAbstractJob;

//! The process-wide list of jobs. A job handed over with addTask belongs to the task
//! manager from then on; deleteTask and clear delete it. GUI thread only.
class KVBASE_EXPORT KvTaskManager : public QObject
{
    Q_OBJECT

public:
    //! The one task manager, made on first use and destroyed at exit.
    static KvTaskManager &instance();

    ~KvTaskManager() override;

    //! Lists \a job (once) and announces it with taskAdded; a null job is ignored.
    void addTask(QPointer<KvAbstractJob> job);
    //! Unlists \a job, announces taskDelete(job) while it still exists, then deletes it,
    //! which blocks until its thread has ended. Does nothing for a job not listed.
    void deleteTask(QPointer<KvAbstractJob> job);
    //! Unlists and deletes every enabled job, then emits taskDelete(nullptr).
    void clear();
    //! Raises every listed job's stop flag and waits for its thread, for example before the
    //! program closes. The jobs stay listed.
    void terminateAll();

    //! The listed jobs that still exist, in the order they were added.
    QList<KvAbstractJob *> taskList() const;

signals:
    void taskAdded(KvAbstractJob *job);
    //! Also emitted with null when a listed job is destroyed from outside.
    void taskDelete(KvAbstractJob *job = nullptr);

private:
    KvTaskManager();
    void removeEnabledJobs();

    class KvTaskManagerPrivate;
    KvTaskManagerPrivate *d;
};

#endif
