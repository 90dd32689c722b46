#ifndef KVPROJECTMANAGER_H
#define KVPROJECTMANAGER_H

#include "KvBaseGlobal.h"
#include "KvProjectDefine.h"

#include <QObject>
#include <QScopedPointer>

class QEvent;
class KvAbstractViewController;
class KvProjectManagerPrivate;

//! The current project and the meeting point of project-wide notifications. Lives in the
//! GUI thread.
//!
//! - The main window opens and closes projects here; listeners follow projectChanged.
//! - The define nodes announce a stored change by sending an event of their type; it comes
//!   out, before their setDefine returns, as traceHeaderDefineChanged,
//!   displayDefineChanged or fitDisplayDefineChanged, or as customEventNotify for the
//!   picking, fitting and output nodes and for any other event type.
//! - While a project is open and the user has autosave on, timeout() fires every
//!   autosave interval.
//! - Views announce themselves through aboutToAddWorkspace and activeWorkspace, which
//!   pages and plugins connect their own signals to; the manager only relays them.
class KVBASE_EXPORT KvProjectManager : public QObject
{
    Q_OBJECT

public:
    //! The one manager, made on first use (in the GUI thread) and destroyed at exit.
    static KvProjectManager &instance();

    //! Announces "no project" (an invalid record) through projectChanged.
    void init();
    //! Makes \a project current: nothing happens when a project of the same name is open;
    //! else the open one is closed first. An invalid \a project is not announced.
    void openProject(const KvProjectDefine &project);
    //! Closes the open project, if any: projectAboutToClose, then projectChanged with an
    //! invalid record.
    void closeProject();

    //! The current project; invalid while none is open. GUI thread only: on other threads
    //! use project() or projectID().
    const KvProjectDefine &define() const;
    //! A copy of the current project (for example its data folder). Any thread.
    KvProjectDefine project() const;
    //! The current project's id, -1 while none is open. Any thread.
    int projectID() const;

public slots:
    //! Removes the current user's define rows of a removed project from the six define
    //! tables. The current project stays as it is, even when it is the removed one.
    void slotProjectDeleted(int projectId);

signals:
    void timeout();
    //! A custom event other than the three re-emitted define events; it belongs to its
    //! sender.
    void customEventNotify(QEvent *event);
    void projectChanged(const KvProjectDefine &project);
    //! The project is still current during the call.
    void projectAboutToClose(const KvProjectDefine &project);
    //! Declared for callers; not emitted here.
    void saveAFAs(const QString &path);
    void saveAsFinished(const QString &path);
    void displayDefineChanged();
    void fitDisplayDefineChanged();
    void traceHeaderDefineChanged();
    void activeWorkspace(KvAbstractViewController *view);
    void aboutToAddWorkspace(KvAbstractViewController *view);

protected:
    void timerEvent(QTimerEvent *event) override;
    void customEvent(QEvent *event) override;

private:
    KvProjectManager();
    ~KvProjectManager() override;

    void setCurrent(const KvProjectDefine &project);
    void stopAutoSave();

    QScopedPointer<KvProjectManagerPrivate> d;
};

#endif
