#ifndef KVCONTINUITYJOB_H
#define KVCONTINUITYJOB_H

#include "KvAbstractJob.h"

#include <cstdio>

//! The base of the jobs that plugins and dialogs run in the background: a progress value
//! and a log file of its own, opened on the first report line and closed when the job
//! reaches Aborted or Finished.
class KVBASE_EXPORT KvContinuityJob : public KvAbstractJob
{
    Q_OBJECT

public:
    explicit KvContinuityJob(QObject *parent = nullptr);
    //! Stops a running job first, so its work has ended before anything is torn down, then
    //! closes the log file.
    ~KvContinuityJob() override;

    //! 1: a continuity job.
    int type() const override;

    float progress() const;

    //! The job's log file, opened through KvBaseUtil::createLogFile on the first call after
    //! none was open; null when it cannot be opened (the next call tries again). GUI thread.
    FILE *logFileHandle() const;

    //! The base name of the job's log file, such as the plugin's name.
    virtual QString logName() const = 0;

signals:
    void progress(float value);
    void terminated();

protected:
    //! Emits progress(value) when the value changed; NaN always counts as a change.
    void setProgress(float value);

    void dropWork() override;

private slots:
    void slotStatusChanged();

private:
    void closeLogFile();

    class KvContinuityJobPrivate;
    KvContinuityJobPrivate *d;
};

#endif
