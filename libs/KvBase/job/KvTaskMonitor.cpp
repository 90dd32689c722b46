/*
 * A dock window that shows the task manager's jobs through a KvTaskItemModel and offers per-job
 * actions from a context menu. Every taskAdded, taskDelete and enableChanged leads to refreshList,
 * which hands the whole job list to the model again and hides the rows of disabled jobs. Each
 * continuity job gets a KvTaskTracker window when first announced, recorded under a guarded job
 * pointer. Actions work on the selected row through currentJob, and deletion goes through the task
 * manager, which owns the jobs.
 */
#include "KvTaskMonitor.h"

#include "KvBaseDelegateJob.h"
#include "KvBaseUtil.h"
#include "KvContinuityJob.h"
#include "KvMessageBox.h"
#include "KvTaskItemModel.h"
#include "KvTaskManager.h"
#include "KvTaskTracker.h"
#include "ProgressDelegate.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QPointer>
#include <QTreeView>

#include <algorithm>
#include <vector>

namespace {

bool isFinal(const KvAbstractJob *job)
{
    return job->status() == KvAbstractJob::Aborted || job->status() == KvAbstractJob::Finished;
}

// Only delegate jobs can be multiply; every other job reads false.
bool isMultiply(const KvAbstractJob *job)
{
    const auto *delegate = qobject_cast<const KvBaseDelegateJob *>(job);
    return delegate && delegate->isMultiply();
}

// A delegate job's view is asked first, as its window's close button would, and may refuse;
// the question it asks may outlive the job, which is then gone already.
bool removeJob(QPointer<KvAbstractJob> job)
{
    // job is a QPointer, so the check after requestClose sees whether the job survived it. False
    // is returned only for a refusal.
    auto *delegate = qobject_cast<KvBaseDelegateJob *>(job.data());
    if (delegate && !delegate->requestClose())
        return false;
    if (job)
        KvTaskManager::instance().deleteTask(job);
    return true;
}

} // namespace

class KvTaskMonitor::KvTaskMonitorPrivate
{
public:
    explicit KvTaskMonitorPrivate(KvTaskMonitor *owner)
        : q(owner)
    {
    }

    // Guarded, so that an entry whose job is gone matches no job, not even a new one made
    // at the same address.
    struct Tracker
    {
        QPointer<KvAbstractJob> job;
        QPointer<QWidget> window;
    };

    QWidget *trackerOf(const KvAbstractJob *job) const
    {
        for (const Tracker &tracker : trackers) {
            // A null job never matches, not even entries whose job is gone.
            if (job && tracker.job.data() == job)
                return tracker.window.data();
        }
        return nullptr;
    }

    bool hasTracker(const KvAbstractJob *job) const
    {
        return std::any_of(trackers.begin(), trackers.end(), [job](const Tracker &tracker) {
            return job && tracker.job.data() == job;
        });
    }

    KvTaskMonitor *q;
    QTreeView *view = nullptr;
    KvTaskItemModel model;
    std::vector<Tracker> trackers;
};

KvTaskMonitor *KvTaskMonitor::instance()
{
    // A QPointer, so a new parentless monitor is made whenever the previous one has been
    // destroyed.
    static QPointer<KvTaskMonitor> monitor;
    if (!monitor)
        monitor = new KvTaskMonitor;
    return monitor.data();
}

KvTaskMonitor::KvTaskMonitor()
    : d(new KvTaskMonitorPrivate(this))
{
    KvTaskManager &manager = KvTaskManager::instance();
    connect(&manager, &KvTaskManager::taskAdded, this, &KvTaskMonitor::slotTaskAdded);
    connect(&manager, &KvTaskManager::taskDelete, this, &KvTaskMonitor::slotTaskDelete);

    d->view = new QTreeView(this);
    setWidget(d->view);
    d->view->setModel(&d->model);
    d->view->setItemDelegate(new ProgressDelegate(this));
    // The filter sends the view's context-menu events to showContextMenu.
    d->view->installEventFilter(this);
    connect(d->view, &QTreeView::clicked, this, &KvTaskMonitor::selectedJob);

    setWindowTitle(tr("Task Monitor"));
}

KvTaskMonitor::~KvTaskMonitor()
{
    // Deletes every enabled job, delegate jobs included, as the monitor goes.
    KvTaskManager::instance().clear();
    delete d;
}

bool KvTaskMonitor::hasRunningJob() const
{
    // Only jobs with a tracker are counted, which means continuity jobs, and only while they are
    // Processing; Starting or Pause does not count.
    return std::any_of(d->trackers.begin(), d->trackers.end(),
                       [](const KvTaskMonitorPrivate::Tracker &tracker) {
                           return tracker.job
                                  && tracker.job->status() == KvAbstractJob::Processing;
                       });
}

bool KvTaskMonitor::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == d->view && event->type() == QEvent::ContextMenu) {
        showContextMenu(static_cast<QContextMenuEvent *>(event)->globalPos());
        // Consumed, so the view shows no menu of its own.
        return true;
    }
    return QDockWidget::eventFilter(watched, event);
}

void KvTaskMonitor::slotTaskAdded(KvAbstractJob *job)
{
    if (!job)
        return;
    // hasTracker stops a second tracker from being made for the same job.
    if (qobject_cast<KvContinuityJob *>(job) && !d->hasTracker(job)) {
        // Entries of destroyed jobs match nothing any more.
        d->trackers.erase(std::remove_if(d->trackers.begin(), d->trackers.end(),
                                         [](const KvTaskMonitorPrivate::Tracker &tracker) {
                                             return !tracker.job;
                                         }),
                          d->trackers.end());
        // The window is parented to the top widget, titled with the task name when there is one,
        // and shown at once.
        auto *tracker = new KvTaskTracker(job, KvBaseUtil::topWidget());
        if (!job->taskName().isEmpty())
            tracker->setWindowTitle(job->taskName());
        d->trackers.push_back({job, tracker});
        tracker->show();
    }
    // UniqueConnection stops repeated announcements from adding further connections.
    connect(job, &KvAbstractJob::enableChanged, this, &KvTaskMonitor::slotJobEnableChanged,
            Qt::UniqueConnection);
    refreshList();
}

void KvTaskMonitor::slotTaskDelete(KvAbstractJob *)
{
    refreshList();
}

void KvTaskMonitor::slotJobEnableChanged()
{
    refreshList();
}

void KvTaskMonitor::refreshList()
{
    const QList<KvAbstractJob *> jobs = KvTaskManager::instance().taskList();
    d->model.setTaskList(jobs);
    // With no jobs the model is emptied and the view is left as it is.
    if (jobs.isEmpty())
        return;
    // Row i of the model is job i, because the model's refresh keeps its rows in list order.
    for (int row = 0; row < jobs.size(); ++row)
        d->view->setRowHidden(row, QModelIndex(), !jobs.at(row)->isEnabled());
    for (int column = 0; column < d->model.columnCount(); ++column)
        d->view->resizeColumnToContents(column);
    int width = d->view->columnWidth(0);
    const QFontMetrics metrics(d->view->font());
    for (const KvAbstractJob *job : jobs)
        width = std::max(width, metrics.horizontalAdvance(job->taskName()) + 32);
    d->view->setColumnWidth(0, width);
}

KvAbstractJob *KvTaskMonitor::currentJob() const
{
    const QModelIndexList rows = d->view->selectionModel()->selectedRows();
    // The first selected row decides; the result is null when nothing is selected or the job is
    // gone.
    return rows.isEmpty() ? nullptr : d->model.taskAt(rows.first().row());
}

void KvTaskMonitor::selectedJob()
{
    KvAbstractJob *job = currentJob();
    // Disabled jobs, whose rows are hidden, are never made active.
    if (job && job->isEnabled())
        emit changeActiveJob(job);
}

void KvTaskMonitor::showJobInformation()
{
    QWidget *tracker = d->trackerOf(currentJob());
    // Null for jobs without a tracker and once the tracker window has been destroyed.
    if (!tracker)
        return;
    tracker->show();
    tracker->activateWindow();
    KvBaseUtil::targetCenterAligned(tracker, KvBaseUtil::topWidget());
}

void KvTaskMonitor::terminalJob()
{
    QPointer<KvAbstractJob> job = currentJob();
    if (!job)
        return;
    const QMessageBox::StandardButton answer =
        KvMessageBox::question(this, tr("Question"), tr("Are you sure to abort the task?"),
                               QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    // The job may have gone while the question was open.
    if (answer == QMessageBox::Yes && job)
        job->terminate();
}

void KvTaskMonitor::deleteJob()
{
    if (KvAbstractJob *job = currentJob())
        removeJob(job);
}

void KvTaskMonitor::clearAllTasks()
{
    const QList<KvAbstractJob *> jobs = KvTaskManager::instance().taskList();
    for (const QPointer<KvAbstractJob> job : jobs) {
        // Continuity jobs (type 1) in any status but Processing are deleted, enabled or not. The
        // QPointer copy skips a job that is already destroyed.
        if (job && job->type() == 1 && job->status() != KvAbstractJob::Processing)
            KvTaskManager::instance().deleteTask(job);
    }
}

void KvTaskMonitor::removeAllWindows()
{
    const QList<KvAbstractJob *> jobs = KvTaskManager::instance().taskList();
    for (const QPointer<KvAbstractJob> job : jobs) {
        // Only enabled, non-multiply delegate jobs (type 0) are asked. The first refusal stops the
        // loop and leaves the remaining windows open.
        if (job && job->isEnabled() && job->type() == 0 && !isMultiply(job) && !removeJob(job))
            return;
    }
}

void KvTaskMonitor::showContextMenu(const QPoint &globalPos)
{
    const QModelIndex index = d->view->indexAt(d->view->viewport()->mapFromGlobal(globalPos));
    QMenu menu(this);
    if (!index.isValid()) {
        menu.addAction(tr("Clear all tasks"), this, &KvTaskMonitor::clearAllTasks);
        menu.addAction(tr("Remove all windows"), this, &KvTaskMonitor::removeAllWindows);
    } else if (KvAbstractJob *job = d->model.taskAt(index.row())) {
        if (qobject_cast<KvContinuityJob *>(job)) {
            menu.addAction(tr("Task Information"), this, &KvTaskMonitor::showJobInformation);
            // Finished or aborted jobs can be cleared. Any other is offered an abort, which asks
            // for confirmation first.
            if (isFinal(job))
                menu.addAction(tr("Clear this task"), this, &KvTaskMonitor::deleteJob);
            else
                menu.addAction(tr("Abort this task"), this, &KvTaskMonitor::terminalJob);
        } else if (!isMultiply(job)) {
            menu.addAction(tr("Remove this window"), this, &KvTaskMonitor::deleteJob);
        }
    }
    if (!menu.isEmpty())
        menu.exec(globalPos);
}

void KvTaskMonitor::closeEvent(QCloseEvent *event)
{
    // close(false) is emitted before the dock widget handles the close.
    emit close(false);
    QDockWidget::closeEvent(event);
}

void KvTaskMonitor::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        setWindowTitle(tr("Task Monitor"));
    QDockWidget::changeEvent(event);
}
