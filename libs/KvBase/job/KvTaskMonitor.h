#ifndef KVTASKMONITOR_H
#define KVTASKMONITOR_H

#include "KvBaseGlobal.h"

#include <QDockWidget>

class KvAbstractJob;

//! The dock "Task Monitor": lists the task manager's jobs, opens a task tracker for each
//! continuity job, and offers a context menu to show, abort, clear and remove jobs.
//! GUI thread only.
class KVBASE_EXPORT KvTaskMonitor : public QDockWidget
{
    Q_OBJECT

public:
    //! The one monitor, made on the first call (again after it was deleted). The window that
    //! docks it owns it.
    static KvTaskMonitor *instance();

    //! Deletes every enabled job through the task manager.
    ~KvTaskMonitor() override;

    //! A job that has a task tracker is still Processing; open views never count.
    bool hasRunningJob() const;

    bool eventFilter(QObject *watched, QEvent *event) override;

public slots:
    void slotTaskAdded(KvAbstractJob *job);
    void slotTaskDelete(KvAbstractJob *job);
    //! Shows the selected job's tracker, centred on the main window.
    void showJobInformation();
    //! Asks, then stops the selected job and waits for its thread.
    void terminalJob();
    //! Stops and deletes the selected job; a delegate job only once its work agreed to close
    //! (KvBaseDelegateJob::requestClose), else it stays as it is.
    void deleteJob();
    //! Announces the selected job, when it is enabled, through changeActiveJob.
    void selectedJob();

signals:
    void close(bool);
    void changeActiveJob(KvAbstractJob *job);

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private slots:
    void slotJobEnableChanged();
    void clearAllTasks();
    //! Removes the windows' jobs one by one as deleteJob does, stopping at one that stays.
    void removeAllWindows();

private:
    KvTaskMonitor();
    void refreshList();
    KvAbstractJob *currentJob() const;
    void showContextMenu(const QPoint &globalPos);

    class KvTaskMonitorPrivate;
    KvTaskMonitorPrivate *d;
};

#endif
