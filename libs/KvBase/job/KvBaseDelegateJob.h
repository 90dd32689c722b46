#ifndef KVBASEDELEGATEJOB_H
#define KVBASEDELEGATEJOB_H

#include "KvAbstractJob.h"

#include <functional>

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

    //! Asks the work the job stands for to end the way its own window's close would, so that
    //! it may refuse (unsaved edits kept, say); true when it ended or nothing asks. The task
    //! monitor removes the job only then.
    bool requestClose();
    //! What requestClose asks; none by default.
    void setCloseRequest(std::function<bool()> request);

protected:
    bool doWork(const std::atomic<bool> &stop) override;
    void dropWork() override;

private:
    bool m_multiply = false;
    std::function<bool()> m_closeRequest;
};

#endif
