/*
 * Test helpers that reach the task monitor's tree view through KvTaskMonitor::instance(), find a
 * job's row in its KvTaskItemModel, select it, and open its context menu as a mouse would. Other
 * helpers find tracker windows or delete every job. Each helper asks view() afresh, and those that
 * use the view dereference it without a null check, so the monitor's widget must be a QTreeView
 * before they are called.
 */
#include "KvMonitorDriver.h"

#include "KvAbstractJob.h"

#include "KvTaskItemModel.h"
#include "KvTaskManager.h"
#include "KvTaskMonitor.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QTreeView>

QTreeView *KvMonitorDriver::view()
{
    return qobject_cast<QTreeView *>(KvTaskMonitor::instance()->widget());
}

int KvMonitorDriver::rowOf(const KvAbstractJob *job)
{
    const auto *model = qobject_cast<const KvTaskItemModel *>(view()->model());
    // Linear scan by pointer; -1 when the model is not a KvTaskItemModel or no row holds the job.
    for (int row = 0; model && row < model->rowCount(); ++row) {
        if (model->taskAt(row) == job)
            return row;
    }
    return -1;
}

void KvMonitorDriver::select(const KvAbstractJob *job)
{
    view()->setCurrentIndex(view()->model()->index(rowOf(job), 0));
}

QPoint KvMonitorDriver::pointAt(const KvAbstractJob *job)
{
    if (job)
        return view()->visualRect(view()->model()->index(rowOf(job), 0)).center();
    // Four pixels in from the left and up from the bottom of the viewport; the point lies below
    // the rows only while they do not fill the viewport.
    return QPoint(4, view()->viewport()->height() - 4);
}

QStringList KvMonitorDriver::contextMenu(const QPoint &point, const QString &choose)
{
    QStringList entries;
    // Started before the event is sent: sendEvent returns only when the view's handler does, so if
    // that handler shows the menu modally, this timer answers it from inside the menu's own loop.
    QTimer watcher;
    watcher.setInterval(5);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        // Polls every 5 ms until a popup is active; stopping at once keeps the same menu from
        // being read twice.
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        watcher.stop();
        QAction *chosen = nullptr;
        for (QAction *action : menu->actions()) {
            entries << action->text();
            if (action->text() == choose)
                chosen = action;
        }
        if (chosen) {
            // Return on the active action triggers it as a user would; Escape closes the menu
            // without choosing.
            menu->setActiveAction(chosen);
            QTest::keyClick(menu, Qt::Key_Return);
        } else {
            QTest::keyClick(menu, Qt::Key_Escape);
        }
    });
    watcher.start();
    QWidget *viewport = view()->viewport();
    // Mouse reason, with the viewport point and its global position, as a right click would send.
    QContextMenuEvent event(QContextMenuEvent::Mouse, point, viewport->mapToGlobal(point));
    QApplication::sendEvent(viewport, &event);
    // Empty when no popup appeared before the handler returned.
    return entries;
}

QWidget *KvMonitorDriver::tracker(const QString &title)
{
    const QWidgetList widgets = QApplication::allWidgets();
    for (QWidget *widget : widgets) {
        if (widget->objectName() == QLatin1String("KvTaskTracker")
            && widget->windowTitle() == title)
            return widget;
    }
    return nullptr;
}

void KvMonitorDriver::deleteAllJobs()
{
    KvTaskManager &manager = KvTaskManager::instance();
    for (KvAbstractJob *job : manager.taskList())
        manager.deleteTask(job);
    // Delivers pending deferred deletions now, so objects scheduled with deleteLater are destroyed
    // before this returns, without running an event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
