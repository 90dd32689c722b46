#ifndef KVMONITORDRIVER_H
#define KVMONITORDRIVER_H

#include <QPoint>
#include <QStringList>

class KvAbstractJob;
class QTreeView;
class QWidget;

//! Drives the task monitor headless: its view, its rows and its context menu.
namespace KvMonitorDriver {

QTreeView *view();

//! The row that shows \a job, or -1.
int rowOf(const KvAbstractJob *job);

//! Selects the row of \a job, as a click would.
void select(const KvAbstractJob *job);

//! Where the row of \a job lies in the view's viewport; a point below every row for null.
QPoint pointAt(const KvAbstractJob *job);

//! Opens the context menu at \a point of the viewport and returns its entries; takes the
//! entry \a choose when it is there, else closes the menu.
QStringList contextMenu(const QPoint &point, const QString &choose = QString());

//! The task tracker window titled \a title, or null.
QWidget *tracker(const QString &title);

//! Deletes every job of the task manager, disabled ones too.
void deleteAllJobs();

} // namespace KvMonitorDriver

#endif
