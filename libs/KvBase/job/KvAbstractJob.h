#ifndef KVABSTRACTJOB_H
#define KVABSTRACTJOB_H

#include "KvBaseGlobal.h"

#include <QDateTime>
#include <QObject>
#include <QStringList>

#include <atomic>

//! A long operation whose work runs on a thread of its own while the GUI thread goes on.
//!
//! The job object lives on the thread that created it (the GUI thread); doWork, dropWork and
//! handleResults run on the job's thread, and the signals they emit reach receivers on the
//! GUI thread queued, in the order of emission.
//!
//! A subclass that implements doWork must stop its thread before its own members go: call
//! terminate() first thing in its destructor (KvContinuityJob does so for its subclasses).
class KVBASE_EXPORT KvAbstractJob : public QObject
{
    Q_OBJECT

public:
    enum StatusType {
        Idle = 0,
        Starting = 1,
        Processing = 2,
        Stopping = 3,
        Pause = 4,
        //! While terminate() waits for the thread; shown without a text.
        Terminating = 5,
        Aborted = 6,
        Finished = 7
    };
    Q_ENUM(StatusType)

    //! The values of QThread::Priority, handed to the job's thread unchanged.
    enum JobPriority {
        IdlePriority = 0,
        LowestPriority = 1,
        LowPriority = 2,
        NormalPriority = 3,
        HighPriority = 4,
        HighestPriority = 5,
        TimeCriticalPriority = 6,
        InheritPriority = 7
    };
    Q_ENUM(JobPriority)

    explicit KvAbstractJob(QObject *parent = nullptr);
    //! Stops a running job (terminate) and waits for its thread.
    ~KvAbstractJob() override;

    //! The kind of job: 0 a delegate job standing for a view, 1 a continuity job.
    virtual int type() const = 0;

    StatusType status() const;

    const QString &taskName() const;
    void setTaskName(const QString &name);

    const QStringList &usedFiles() const;
    void setUsedFiles(const QStringList &files);

    bool isEnabled() const;
    void setEnabled(bool enabled);

    JobPriority priority() const;
    //! Applies at once to a running thread, else to the next start().
    void setPriority(JobPriority priority);

    const QDateTime &creationTime() const;
    //! Equal to the creation time until the job reaches Aborted or Finished. Stamped on the
    //! job's thread, so it is handed out by value.
    QDateTime finishedTime() const;

    Q_INVOKABLE void sendInfo(const QString &info);
    Q_INVOKABLE void sendPairInfos(const QStringList &infos);
    Q_INVOKABLE void hitCurrentDateTime();

public slots:
    //! Runs the job on its thread; does nothing while the thread runs. A later start after
    //! the end runs the job again.
    void start();
    //! Unless the job is Aborted or Finished: shows Terminating, raises the stop flag and
    //! blocks until the job's thread has ended.
    void terminate();

signals:
    void statusChanged();
    void enableChanged();
    void changeTaskName(const QString &name);
    void changeUsedFiles();
    void outputInfo(const QString &info);
    void outputPairInfos(const QStringList &infos);
    void outputCurrentDateTime();

protected:
    void setStatus(StatusType status);

    //! The work, run on the job's thread. \a stop is raised from the GUI thread by terminate;
    //! poll it (it reads as a bool) and return early when it is up. True on success.
    virtual bool doWork(const std::atomic<bool> &stop) = 0;
    //! Runs on the job's thread after doWork when the stop flag was raised.
    virtual void dropWork() = 0;
    //! Runs last on the job's thread: Aborted when \a failed is non-zero, else Finished.
    //! Overrides call this one.
    virtual void handleResults(int failed);

private:
    class KvAbstractJobPrivate;
    KvAbstractJobPrivate *d;
};

#endif
