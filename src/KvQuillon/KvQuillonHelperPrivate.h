#ifndef KVQUILLONHELPERPRIVATE_H
#define KVQUILLONHELPERPRIVATE_H

#include <QList>
#include <QMetaObject>
#include <QPointer>

class KvAbstractViewController;
class KvMainBillBoard;
class KvMdiArea;
class KvMultiPlaneViewController;
class KvQuillon;
class KvQuillonHelper;
class QAction;
class QMdiSubWindow;
class QMenu;
class QString;

//! The helper's parts and steps. Internal to the library.
class KvQuillonHelperPrivate
{
public:
    //! Puts the work area in the window's centre and makes the helper's connections.
    KvQuillonHelperPrivate(KvQuillonHelper *owner, KvQuillon *window);
    //! Removes the sub-windows, then closes the project.
    ~KvQuillonHelperPrivate();

    //! The property of a recent entry that holds its project's name.
    static constexpr const char *ProjectName = "projectName";

    //! The recent entries, the bill board at the end of the tool bar, the titles.
    void init();

    //! Shows \a view in a maximised sub-window titled after it, and lists its job.
    QMdiSubWindow *addWorkspace(KvAbstractViewController *view);
    //! The stored defines into a new view, which keeps its polarity and never starts in
    //! edit mode. A define that cannot be read is not written and is marked unread on the
    //! view (KvViewProperties::isUnread).
    void pushDefinesToView(KvAbstractViewController *view);
    //! The stored display define into \a view, which keeps its polarity.
    void pushDisplayDefine(KvAbstractViewController *view);
    //! The stored fit-display define into \a view; a new view never starts in edit mode.
    void pushFitDisplayDefine(KvAbstractViewController *view, bool newView);
    void pushTraceHeaderDefine(KvAbstractViewController *view);
    //! The defines of \a view marked unread are pushed again, as into a new view, now that
    //! the database may be read.
    void refreshUnreadDefines(KvAbstractViewController *view);
    //! The defines of a view that became active are stored, except those marked unread.
    void copyDefinesFromView(KvAbstractViewController *view);
    void showActiveView(KvAbstractViewController *view);
    void updateBillBoard(KvAbstractViewController *view);
    KvAbstractViewController *activeView() const;
    //! Every sub-window, the parallel view first, while the work area's announcements are
    //! held back.
    void clearWorkspaces();
    bool closeWorkspaces();
    //! The view of the first sub-window that is a parallel view; null without one.
    KvMultiPlaneViewController *parallelView() const;
    QMdiSubWindow *subWindowOf(const QWidget *view) const;
    //! Takes the parallel view's sub-window out of the work area and deletes the view;
    //! its frame follows, and the other sub-windows are tiled.
    void removeParallelView(KvMultiPlaneViewController *parallel);

    //! The File menu's "Open Recent" submenu, found by object name; null without one.
    QMenu *recentMenu() const;
    //! Drops from the stored list the empty names and those of no project of the user.
    void pruneRecentProjects();
    void rebuildRecentMenu();
    void addRecentProject(const QString &name);
    void clearRecentProjects();
    void deleteRecentActions();

    KvQuillonHelper *q;
    KvQuillon *mainWindow;
    //! Owned by the window as its central widget.
    QPointer<KvMdiArea> mdiArea;
    //! Owned by the tool bar; null without a tool bar.
    QPointer<KvMainBillBoard> billBoard;
    //! The recent entries, children of the helper.
    QList<QAction *> recentActions;
    //! The work area's announcements of the active view, held back while the sub-windows
    //! of a closed project go.
    QMetaObject::Connection activation;
};

#endif
