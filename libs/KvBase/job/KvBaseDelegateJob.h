#ifndef KVBASEDELEGATEJOB_H
#define KVBASEDELEGATEJOB_H

#include "KvAbstractJob.h"

//! Stands in the task list for work done elsewhere, such as an open view. It is Processing
//! from its construction, never runs a thread, and is ended by its subclass through
//! handleResults.
class KVBASE_EXPORT KvBaseDelegateJob : public KvAbstractJob
{
    Q_OBJECT

public:
    explicit KvBaseDelegateJob(QObject *parent = nullptr);
    ~KvBaseDelegateJob() override;

    //! 0: a delegate job.
    int type() const override;

    //! While false, the task monitor offers to remove the job's window.
    bool isMultiply() const;
    void setMultiply(bool multiply);

protected:
    bool doWork(const std::atomic<bool> &stop) override;
    void dropWork() override;

private:
    bool m_multiply = false;
};

#endif
