/*
 * Ties the main window's commands to its MDI area of views: it finds the active view and passes
 * keys, captures, display settings and saves to it, and opens, reopens and closes projects through
 * the project-manager singleton. It also builds, changes and removes a parallel view made of the
 * plane views the user chooses; that view's subwindow is not deleted on close, and eventFilter
 * catches its close so removeParallelView runs instead. Methods that run a modal dialog guard
 * against objects that may disappear during its event loop.
 */
#include "KvQuillonHelper.h"

#include "KvAbstractJob.h"
#include "KvDataFolder.h"
#include "KvLinkWindowDlg.h"
#include "KvMdiArea.h"
#include "KvMessageBox.h"
#include "KvMultiPlaneViewController.h"
#include "KvProjectDefineNode.h"
#include "KvProjectManageDlg.h"
#include "KvProjectManager.h"
#include "KvQuillon.h"
#include "KvQuillonHelperPrivate.h"
#include "KvViewProperties.h"

#include <QAction>
#include <QCloseEvent>
#include <QMdiSubWindow>
#include <QStatusBar>

namespace {

// How long, in milliseconds, outputInfo's text stays in the status bar: 5 seconds.
const int StatusMessageMs = 5000;

} // namespace

KvQuillonHelper::KvQuillonHelper(KvQuillon *window, QObject *parent)
    : QObject(parent)
    , d(new KvQuillonHelperPrivate(this, window))
{
    d->init();
}

KvQuillonHelper::~KvQuillonHelper()
{
    delete d;
}

void KvQuillonHelper::changeLanguage()
{
    for (QMdiSubWindow *window : d->mdiArea->subWindowList(QMdiArea::CreationOrder)) {
        auto *view = qobject_cast<KvAbstractViewController *>(window->widget());
        if (!view)
            continue;
        // Titles and job names are both taken from the view's description, which follows the
        // current language.
        window->setWindowTitle(view->description());
        if (KvAbstractJob *job = view->delegateJob())
            job->setTaskName(view->description());
    }
}

void KvQuillonHelper::captureActiveView()
{
    if (KvAbstractViewController *view = d->activeView()) {
        view->captureScreenshot();
        return;
    }
    KvMessageBox::warning(d->mainWindow, tr("Warning"), tr("Nothing to capture!"));
}

void KvQuillonHelper::handleKeyEvent(QKeyEvent *event)
{
    if (KvAbstractViewController *view = d->activeView())
        view->handleKeyEvent(event);
}

void KvQuillonHelper::manageProjects()
{
    // The window may close over the dialog's run, and this helper go with it.
    const QPointer<KvQuillonHelper> self(this);
    KvProjectManageDlg dialog(KvProjectManageDlg::ManageMode);
    dialog.exec();
    // A null guard means the helper was deleted while the dialog ran, so nothing of it may be
    // touched.
    if (!self)
        return;
    // Deletions are written before the dialog closes, also when a failed one kept it open
    // and the user then cancelled; a rebuild of an unchanged list changes nothing.
    d->rebuildRecentMenu();
}

void KvQuillonHelper::clearRecentProjects()
{
    d->clearRecentProjects();
}

bool KvQuillonHelper::closeWorkspaces()
{
    return d->closeWorkspaces();
}

void KvQuillonHelper::openProject(const KvProjectDefine &project)
{
    KvProjectManager &manager = KvProjectManager::instance();
    const KvProjectDefine &current = manager.define();
    // The same project stays open as it is: its views stay too.
    if (current.isValid() && current.name != project.name && !closeWorkspaces())
        return;
    manager.openProject(project);
}

bool KvQuillonHelper::eventFilter(QObject *watched, QEvent *event)
{
    auto *window = qobject_cast<QMdiSubWindow *>(watched);
    if (window && event->type() == QEvent::Close) {
        if (auto *parallel = qobject_cast<KvMultiPlaneViewController *>(window->widget())) {
            d->removeParallelView(parallel);
            // Returning true keeps the close from reaching the subwindow; removeParallelView
            // handles the view instead.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void KvQuillonHelper::changeDisplayDefine()
{
    KvAbstractViewController *view = d->activeView();
    // Only a view that has the named property gets the setting.
    if (KvViewProperties::has(view, "DisplayDefine"))
        d->pushDisplayDefine(view);
}

void KvQuillonHelper::changeFitDisplayDefine()
{
    KvAbstractViewController *view = d->activeView();
    if (KvViewProperties::has(view, "FitDisplayDefine"))
        d->pushFitDisplayDefine(view, false);
}

void KvQuillonHelper::changeTraceHeaderDefine()
{
    KvAbstractViewController *view = d->activeView();
    if (KvViewProperties::has(view, "TraceHeaderDefine"))
        d->pushTraceHeaderDefine(view);
}

void KvQuillonHelper::processAutoSave()
{
    for (QMdiSubWindow *window : d->mdiArea->subWindowList(QMdiArea::CreationOrder)) {
        auto *view = qobject_cast<KvAbstractViewController *>(window->widget());
        // Called by name; a view without an invokable save is skipped by invokeMethod, which then
        // returns false.
        if (view && view->saveable())
            QMetaObject::invokeMethod(view, "save", Qt::AutoConnection);
    }
}

bool KvQuillonHelper::slotLinkWindow()
{
    // The chooser runs its own event loop, in which views may go.
    QPointer<KvMultiPlaneViewController> parallel = d->parallelView();
    QList<KvPlaneViewController *> available;
    for (QMdiSubWindow *window : d->mdiArea->subWindowList(QMdiArea::CreationOrder)) {
        auto *view = qobject_cast<KvPlaneViewController *>(window->widget());
        // A view lent to the parallel view has its job switched off.
        if (view && view != parallel && view->delegateJob() && view->delegateJob()->isEnabled())
            available << view;
    }
    // Views already in the parallel view are listed as linked, and the loop below removes them
    // from the available ones so none appears twice.
    const QList<KvPlaneViewController *> linked =
        parallel ? parallel->usedViewControllers() : QList<KvPlaneViewController *>();
    for (int i = available.size() - 1; i >= 0; --i) {
        if (linked.contains(available.at(i)))
            available.removeAt(i);
    }

    KvLinkWindowDlg dialog(available, linked);
    // A cancelled chooser changes nothing and leaves the docks open.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const QList<KvPlaneViewController *> chosen = dialog.selectedViewControllers();
    // An empty choice removes an existing parallel view and returns false, so the caller keeps its
    // docks.
    if (chosen.isEmpty()) {
        if (parallel)
            d->removeParallelView(parallel);
        return false;
    }
    QMdiSubWindow *window = nullptr;
    if (parallel) {
        // An existing parallel view takes the new views and keeps its subwindow.
        parallel->setUsedViewControllers(chosen);
        window = d->subWindowOf(parallel);
    } else {
        auto *created = new KvMultiPlaneViewController;
        created->setUsedViewControllers(chosen);
        window = d->addWorkspace(created);
        // Its close goes through eventFilter, which gives the views back first.
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->installEventFilter(this);
        // When the parallel view is destroyed the remaining subwindows are tiled vertically; that
        // slot alone checks mdiArea for null.
        connect(created, &QObject::destroyed, this, &KvQuillonHelper::slotTileSubWindowsVertically);
    }
    if (window)
        window->showMaximized();
    return true;
}

void KvQuillonHelper::slotCascadeSubWindows()
{
    d->mdiArea->cascadeSubWindows();
}

void KvQuillonHelper::slotTileSubWindows()
{
    d->mdiArea->tileSubWindows();
}

void KvQuillonHelper::slotTileSubWindowsVertically()
{
    if (d->mdiArea)
        d->mdiArea->tileVertically();
}

void KvQuillonHelper::slotTileSubWindowsHorizontally()
{
    d->mdiArea->tileHorizontally();
}

void KvQuillonHelper::slotRecentlyProject()
{
    auto *action = qobject_cast<QAction *>(sender());
    if (!action)
        return;
    // The project list is read anew on each use; the first project with the action's name is
    // taken, and with no match nothing happens.
    const QString name = action->property(KvQuillonHelperPrivate::ProjectName).toString();
    for (const KvProjectDefine &project : KvProjectDefineNode().projects()) {
        if (project.name != name)
            continue;
        if (KvDataFolder::exists(project.data_path)) {
            openProject(project);
        } else {
            KvMessageBox::warning(d->mainWindow, tr("Warning"),
                                  tr("The data folder does not exist, the project cannot be "
                                     "opened."));
        }
        return;
    }
}

void KvQuillonHelper::slotProjectChanged(const KvProjectDefine &project)
{
    // A newly valid project announces that no view is active; an invalid one, after a close,
    // clears the views.
    if (project.isValid())
        emit activeWorkspace(nullptr);
    else
        d->clearWorkspaces();
}

void KvQuillonHelper::slotProjectAboutToClose(const KvProjectDefine &project)
{
    // The name is added to the recent list while the closing project is still known.
    if (project.isValid())
        d->addRecentProject(project.name);
}

void KvQuillonHelper::outputInfo(const QString &text)
{
    d->mainWindow->statusBar()->showMessage(text, StatusMessageMs);
}

void KvQuillonHelper::populate()
{
    auto *view = qobject_cast<KvAbstractViewController *>(sender());
    // Reports from views that are not the active one are ignored.
    if (view && view == d->activeView())
        d->showActiveView(view);
}

void KvQuillonHelper::slotActiveJobChanged(KvAbstractJob *job)
{
    // A null job is ignored; the first subwindow, in creation order, whose view delegates the job
    // is activated.
    if (!job)
        return;
    for (QMdiSubWindow *window : d->mdiArea->subWindowList(QMdiArea::CreationOrder)) {
        auto *view = qobject_cast<KvAbstractViewController *>(window->widget());
        if (view && view->delegateJob() == job) {
            d->mdiArea->setActiveSubWindow(window);
            return;
        }
    }
}

void KvQuillonHelper::slotWorkspaceActivated(KvAbstractViewController *view)
{
    // Before the announcement, so that its listeners see the project's records.
    d->refreshUnreadDefines(view);
    emit activeWorkspace(view);
    d->copyDefinesFromView(view);
    d->showActiveView(view);
}

void KvQuillonHelper::slotAboutToAddWorkspace(KvAbstractViewController *view)
{
    // A null view is ignored.
    if (view)
        d->addWorkspace(view);
}
