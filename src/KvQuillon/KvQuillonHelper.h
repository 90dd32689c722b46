#ifndef KVQUILLONHELPER_H
#define KVQUILLONHELPER_H

#include "KvQuillonGlobal.h"

#include <QObject>

class QKeyEvent;
class KvAbstractJob;
class KvAbstractViewController;
class KvQuillon;
class KvQuillonHelperPrivate;
struct KvProjectDefine;

//! Ties the main window to the views of a project. The window makes it as the last step of
//! its set-up, without parent, and deletes it when it closes. GUI thread only.
//!
//! - It puts the work area (KvMdiArea) in the window's centre. A view that a module
//!   announces through the project manager becomes a maximised, titled sub-window, and its
//!   delegate job joins the task monitor; choosing the job there brings the view to front.
//! - It keeps the stored display, fit-display and trace-header defines and the active view
//!   in step through the view properties "DisplayDefine", "FitDisplayDefine" and
//!   "TraceHeaderDefine": a stored change goes into the active view, and a view that
//!   becomes active has its defines stored. Both directions stop where the values are
//!   equal already, and a view keeps its own polarity. A define that cannot be read from
//!   the database is not written into a view but marked unread on it
//!   (KvViewProperties::isUnread); such a define is never stored from the view, and is
//!   read again when the view next becomes active.
//! - It shows the active view's files in the tool bar's bill board, hands it the window's
//!   key presses, asks saveable views to "save" on the autosave tick, and captures it.
//! - It arranges the sub-windows and builds the parallel view from the views chosen in
//!   the parallel-view chooser.
//! - It keeps the File menu's "Open Recent" entries: the projects closed last (see
//!   KvRecentProjects), rebuilt at start, after every close, after Clear Menu and after
//!   the project management dialog. A list or projects that cannot be read leave the
//!   stored list as it is.
//!
//! Closing the project removes every sub-window, the parallel view first. The window's
//! close, Close Project and the opening of another project close them first
//! (closeWorkspaces), and stop when one stays open.
class KVQUILLON_EXPORT KvQuillonHelper : public QObject
{
    Q_OBJECT

public:
    KvQuillonHelper(KvQuillon *window, QObject *parent = nullptr);
    //! Removes the sub-windows and closes the project, if one is still open.
    ~KvQuillonHelper() override;

    //! Titles every sub-window, and its view's task, with the view's description.
    void changeLanguage();
    //! Asks the active view for a picture; warns "Nothing to capture!" without one.
    void captureActiveView();
    //! Hands a key press to the active view; dropped without one.
    void handleKeyEvent(QKeyEvent *event);
    //! Runs the project management dialog, then brings the recent entries up to date, since
    //! it may have deleted projects.
    void manageProjects();
    //! Empties the recent list and its menu; does nothing when the window has no such menu.
    void clearRecentProjects();
    //! Closes the sub-windows as the user would, so that each view may ask about its unsaved
    //! work: the parallel view first, then the others in the order of their activation. Stops
    //! at the first that stays open (a view whose chosen save failed); false then.
    bool closeWorkspaces();
    //! Opens \a project; the sub-windows of another open project are closed first, and
    //! nothing is opened when one of them stays open.
    void openProject(const KvProjectDefine &project);

    //! Closing the parallel view's sub-window deletes the parallel view.
    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    //! The view that became active, or null; the project manager passes it on.
    void activeWorkspace(KvAbstractViewController *view);

public slots:
    void changeDisplayDefine();
    void changeFitDisplayDefine();
    void changeTraceHeaderDefine();
    //! Invokes "save" on every saveable view.
    void processAutoSave();
    //! Lets the user choose the views of the parallel view, then builds, changes or removes
    //! it. True when a parallel view is shown afterwards.
    bool slotLinkWindow();
    void slotCascadeSubWindows();
    void slotTileSubWindows();
    void slotTileSubWindowsVertically();
    void slotTileSubWindowsHorizontally();
    //! Opens the project of the recent entry that sent the signal, when its data folder
    //! exists; else warns and changes nothing.
    void slotRecentlyProject();
    //! An opened project starts with no active view; a closed one takes every sub-window
    //! with it.
    void slotProjectChanged(const KvProjectDefine &project);
    //! Puts a valid closing project in front of the recent list.
    void slotProjectAboutToClose(const KvProjectDefine &project);
    //! Shows \a text in the status bar for five seconds.
    void outputInfo(const QString &text);
    //! The sending view wants what depends on it refreshed; ignored unless it is active.
    void populate();
    //! Brings the view of \a job to the front.
    void slotActiveJobChanged(KvAbstractJob *job);
    void slotWorkspaceActivated(KvAbstractViewController *view);
    void slotAboutToAddWorkspace(KvAbstractViewController *view);

private:
    KvQuillonHelperPrivate *d;
};

#endif
