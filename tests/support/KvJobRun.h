#ifndef KVJOBRUN_H
#define KVJOBRUN_H

#include "KvAbstractJob.h"

#include <QPointer>
#include <QSet>
#include <QStringList>

#include <atomic>

class KvContinuityJob;

//! One tool job run as the program runs it: handed to the task manager, its report shown
//! by the task monitor's tracker, which writes the log file. GUI thread.
class KvJobRun
{
public:
    //! \a logFolder is the open project's "<data folder>/log".
    KvJobRun(KvContinuityJob *job, const QString &logFolder);
    //! Deletes the job through the task manager.
    ~KvJobRun();
    KvJobRun(const KvJobRun &) = delete;
    KvJobRun &operator=(const KvJobRun &) = delete;

    //! Raises the job's stop, as the monitor's Abort does, once a report line that starts
    //! with \a lineStart has been shown; the job waits at that line until then.
    void stopAt(const QString &lineStart);

    //! Starts the job and waits, at most \a timeoutMs, until its final status has reached
    //! the GUI thread (every report line has then been written). False on a timeout.
    bool run(int timeoutMs = 60000);

    KvAbstractJob *job() const { return m_job; }
    //! The final status seen, or Idle before it.
    KvAbstractJob::StatusType status() const { return m_status.load(); }
    //! Whether the stop was raised by stopAt.
    bool stopped() const { return m_stopped; }

    //! The lines of the log file this run wrote, its date-and-time lines replaced by
    //! "<date time>"; empty when no new log file appeared.
    QStringList log() const;
    //! The log file this run wrote; empty when none appeared.
    QString logFile() const;

    //! \a lines with every date-and-time line (the current date in the interface's long
    //! format, a blank and "hh:mm:ss") replaced by "<date time>".
    static QStringList maskDateTime(const QStringList &lines);

private:
    QStringList logFiles() const;

    QPointer<KvAbstractJob> m_job;
    QString m_logFolder;
    QSet<QString> m_before;
    QString m_stopAt;
    bool m_stopped = false;
    std::atomic<bool> m_held{false};
    std::atomic<KvAbstractJob::StatusType> m_status{KvAbstractJob::Idle};
};

#endif
