#include "KvQuillonHelperPrivate.h"

#include "KvAbstractJob.h"
#include "KvDisplayDefineNode.h"
#include "KvFitDisplayDefineNode.h"
#include "KvMainBillBoard.h"
#include "KvMdiArea.h"
#include "KvMultiPlaneViewController.h"
#include "KvProjectDefineNode.h"
#include "KvProjectManager.h"
#include "KvQuillon.h"
#include "KvQuillonHelper.h"
#include "KvRecentProjects.h"
#include "KvTaskManager.h"
#include "KvTaskMonitor.h"
#include "KvTraceHeaderDefineNode.h"
#include "KvViewProperties.h"

#include <QAction>
#include <QCoreApplication>
#include <QDebug>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

namespace {

const char DisplayProperty[] = "DisplayDefine";
const char FitDisplayProperty[] = "FitDisplayDefine";
const char TraceHeaderProperty[] = "TraceHeaderDefine";

//! The names of the user's projects; false when the database could not be read.
bool readProjectNames(QStringList &names)
{
    QVector<KvProjectDefine> projects;
    const bool read = KvProjectDefineNode().readProjects(projects);
    names.clear();
    for (const KvProjectDefine &project : qAsConst(projects))
        names << project.name;
    return read;
}

//! Stores the define of \a view's property \a name through a node of its kind, unless it
//! is stored already or came from a failed read; a node that refuses it is reported.
template <typename Node, typename Define>
void storeDefine(KvAbstractViewController *view, const char *name)
{
    // Defaults that stood in for the project's record would overwrite it.
    if (!KvViewProperties::has(view, name) || KvViewProperties::isUnread(view, name))
        return;
    const Define define = KvViewProperties::read<Define>(view, name);
    Node node;
    if (node.define() == define || node.setDefine(define))
        return;
    qWarning().noquote() << QCoreApplication::translate("KvQuillonHelper",
                                                        "Unable to store the %1 of the view %2.")
                                .arg(QLatin1String(name), view->description());
}

//! The stored define of \a Node's kind, shaped by \a adapt, into \a view's property
//! \a name. A read that fails writes nothing and marks the view's define unread, so that it
//! is never stored from the view.
template <typename Node, typename Define, typename Adapt>
void pushStored(QObject *view, const char *name, Adapt adapt)
{
    Define define;
    if (!Node().readDefine(define)) {
        KvViewProperties::setUnread(view, name, true);
        return;
    }
    adapt(define);
    // Cleared first: the view may store what it is given.
    KvViewProperties::setUnread(view, name, false);
    KvViewProperties::write(view, name, define);
}

} // namespace

KvQuillonHelperPrivate::KvQuillonHelperPrivate(KvQuillonHelper *owner, KvQuillon *window)
    : q(owner)
    , mainWindow(window)
    , mdiArea(new KvMdiArea)
{
    mainWindow->setCentralWidget(mdiArea);
    KvProjectManager &manager = KvProjectManager::instance();
    activation = QObject::connect(mdiArea.data(), &KvMdiArea::workspaceActivated, q,
                                  &KvQuillonHelper::slotWorkspaceActivated);
    QObject::connect(KvTaskMonitor::instance(), &KvTaskMonitor::changeActiveJob, q,
                     &KvQuillonHelper::slotActiveJobChanged);
    QObject::connect(q, &KvQuillonHelper::activeWorkspace, &manager,
                     &KvProjectManager::activeWorkspace);
    QObject::connect(&manager, &KvProjectManager::aboutToAddWorkspace, q,
                     &KvQuillonHelper::slotAboutToAddWorkspace);
    QObject::connect(&manager, &KvProjectManager::projectChanged, q,
                     &KvQuillonHelper::slotProjectChanged);
    QObject::connect(&manager, &KvProjectManager::projectAboutToClose, q,
                     &KvQuillonHelper::slotProjectAboutToClose);
    QObject::connect(&manager, &KvProjectManager::displayDefineChanged, q,
                     &KvQuillonHelper::changeDisplayDefine);
    QObject::connect(&manager, &KvProjectManager::fitDisplayDefineChanged, q,
                     &KvQuillonHelper::changeFitDisplayDefine);
    QObject::connect(&manager, &KvProjectManager::traceHeaderDefineChanged, q,
                     &KvQuillonHelper::changeTraceHeaderDefine);
    QObject::connect(&manager, &KvProjectManager::timeout, q, &KvQuillonHelper::processAutoSave);
}

KvQuillonHelperPrivate::~KvQuillonHelperPrivate()
{
    clearWorkspaces();
    KvProjectManager::instance().closeProject();
}

void KvQuillonHelperPrivate::init()
{
    rebuildRecentMenu();
    const QList<QToolBar *> bars =
        mainWindow->findChildren<QToolBar *>(QStringLiteral("mainToolBar"),
                                              Qt::FindDirectChildrenOnly);
    if (!bars.isEmpty()) {
        QToolBar *bar = bars.last();
        auto *spacer = new QWidget;
        // Keeps the bill board at the end of the bar.
        spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        bar->addWidget(spacer)->setObjectName(QStringLiteral("spacer"));
        billBoard = new KvMainBillBoard;
        bar->addWidget(billBoard);
        billBoard->setEnabled(false);
    }
    q->changeLanguage();
}

QMdiSubWindow *KvQuillonHelperPrivate::addWorkspace(KvAbstractViewController *view)
{
    pushDefinesToView(view);
    QMdiSubWindow *window = mdiArea->addSubWindow(view);
    if (KvAbstractJob *job = view->delegateJob()) {
        QObject::connect(job, &KvAbstractJob::changeTaskName, window,
                         &QWidget::setWindowTitle);
    }
    window->setWindowTitle(view->description());
    window->showMaximized();
    QObject::connect(view, &KvAbstractViewController::populate, q, &KvQuillonHelper::populate);
    QObject::connect(view, &KvAbstractViewController::outputInfo, q,
                     &KvQuillonHelper::outputInfo);
    QObject::connect(view, &QObject::destroyed, window, &QObject::deleteLater);
    KvTaskManager::instance().addTask(view->delegateJob());
    return window;
}

void KvQuillonHelperPrivate::pushDefinesToView(KvAbstractViewController *view)
{
    if (!view)
        return;
    if (KvViewProperties::has(view, DisplayProperty))
        pushDisplayDefine(view);
    if (KvViewProperties::has(view, FitDisplayProperty))
        pushFitDisplayDefine(view, true);
    if (KvViewProperties::has(view, TraceHeaderProperty))
        pushTraceHeaderDefine(view);
}

void KvQuillonHelperPrivate::pushDisplayDefine(KvAbstractViewController *view)
{
    const bool polarity =
        KvViewProperties::read<KvDisplayDefine>(view, DisplayProperty).negative_polarity;
    pushStored<KvDisplayDefineNode, KvDisplayDefine>(
        view, DisplayProperty,
        [polarity](KvDisplayDefine &define) { define.negative_polarity = polarity; });
}

void KvQuillonHelperPrivate::pushFitDisplayDefine(KvAbstractViewController *view, bool newView)
{
    pushStored<KvFitDisplayDefineNode, KvFitDisplayDefine>(
        view, FitDisplayProperty, [newView](KvFitDisplayDefine &define) {
            if (newView)
                define.pick_editable = false;
        });
}

void KvQuillonHelperPrivate::pushTraceHeaderDefine(KvAbstractViewController *view)
{
    pushStored<KvTraceHeaderDefineNode, KvTraceHeaderDefine>(view, TraceHeaderProperty,
                                                             [](KvTraceHeaderDefine &) {});
}

void KvQuillonHelperPrivate::refreshUnreadDefines(KvAbstractViewController *view)
{
    if (KvViewProperties::has(view, DisplayProperty)
        && KvViewProperties::isUnread(view, DisplayProperty))
        pushDisplayDefine(view);
    // It never had the project's record: it starts as a new view does.
    if (KvViewProperties::has(view, FitDisplayProperty)
        && KvViewProperties::isUnread(view, FitDisplayProperty))
        pushFitDisplayDefine(view, true);
    if (KvViewProperties::has(view, TraceHeaderProperty)
        && KvViewProperties::isUnread(view, TraceHeaderProperty))
        pushTraceHeaderDefine(view);
}

void KvQuillonHelperPrivate::copyDefinesFromView(KvAbstractViewController *view)
{
    // Without a project the nodes store nothing.
    if (!view || !KvProjectManager::instance().define().isValid())
        return;
    storeDefine<KvDisplayDefineNode, KvDisplayDefine>(view, DisplayProperty);
    storeDefine<KvFitDisplayDefineNode, KvFitDisplayDefine>(view, FitDisplayProperty);
    storeDefine<KvTraceHeaderDefineNode, KvTraceHeaderDefine>(view, TraceHeaderProperty);
}

void KvQuillonHelperPrivate::showActiveView(KvAbstractViewController *view)
{
    updateBillBoard(view);
    mainWindow->populate(view);
}

void KvQuillonHelperPrivate::updateBillBoard(KvAbstractViewController *view)
{
    if (!billBoard)
        return;
    billBoard->clear();
    billBoard->setEnabled(false);
    if (KvViewProperties::has(view, "SegyFile")) {
        billBoard->setEnabled(true);
        billBoard->setSegyFile(view->property("SegyFile").toString());
    }
    if (KvViewProperties::has(view, "FBFile")) {
        billBoard->setEnabled(true);
        billBoard->setFBFile(view->property("FBFile").toString());
    }
}

KvAbstractViewController *KvQuillonHelperPrivate::activeView() const
{
    return mdiArea ? mdiArea->activeViewController() : nullptr;
}

void KvQuillonHelperPrivate::clearWorkspaces()
{
    if (!mdiArea)
        return;
    QObject::disconnect(activation);
    const auto removeWhere = [this](bool parallelOnly) {
        const QList<QMdiSubWindow *> windows =
            mdiArea->subWindowList(QMdiArea::ActivationHistoryOrder);
        QList<QPointer<QMdiSubWindow>> chosen;
        for (QMdiSubWindow *window : windows) {
            if (!parallelOnly || qobject_cast<KvMultiPlaneViewController *>(window->widget()))
                chosen << window;
        }
        for (const QPointer<QMdiSubWindow> &window : qAsConst(chosen)) {
            if (!window)
                continue;
            mdiArea->removeSubWindow(window);
            // The view before its frame: a parallel view gives the canvases back while
            // the frame is still whole.
            delete window->widget();
            delete window.data();
        }
    };
    // The parallel view shows the canvases of others: it gives them back first.
    removeWhere(true);
    removeWhere(false);
    activation = QObject::connect(mdiArea.data(), &KvMdiArea::workspaceActivated, q,
                                  &KvQuillonHelper::slotWorkspaceActivated);
}

bool KvQuillonHelperPrivate::closeWorkspaces()
{
    if (!mdiArea)
        return true;
    const QList<QMdiSubWindow *> history =
        mdiArea->subWindowList(QMdiArea::ActivationHistoryOrder);
    QList<QPointer<QMdiSubWindow>> order;
    // The parallel view shows the canvases of others: it gives them back first.
    for (QMdiSubWindow *window : history) {
        if (qobject_cast<KvMultiPlaneViewController *>(window->widget()))
            order << window;
    }
    for (QMdiSubWindow *window : history) {
        if (!qobject_cast<KvMultiPlaneViewController *>(window->widget()))
            order << window;
    }
    for (const QPointer<QMdiSubWindow> &window : qAsConst(order)) {
        // A view may take others with it as it goes.
        if (window && !window->close())
            return false;
    }
    return true;
}

KvMultiPlaneViewController *KvQuillonHelperPrivate::parallelView() const
{
    for (QMdiSubWindow *window : mdiArea->subWindowList(QMdiArea::CreationOrder)) {
        if (auto *parallel = qobject_cast<KvMultiPlaneViewController *>(window->widget()))
            return parallel;
    }
    return nullptr;
}

QMdiSubWindow *KvQuillonHelperPrivate::subWindowOf(const QWidget *view) const
{
    for (QMdiSubWindow *window : mdiArea->subWindowList(QMdiArea::CreationOrder)) {
        if (window->widget() == view)
            return window;
    }
    return nullptr;
}

void KvQuillonHelperPrivate::removeParallelView(KvMultiPlaneViewController *parallel)
{
    if (QMdiSubWindow *window = subWindowOf(parallel))
        mdiArea->removeSubWindow(window);
    delete parallel;
}

QMenu *KvQuillonHelperPrivate::recentMenu() const
{
    QMenu *found = nullptr;
    for (QObject *child : mainWindow->menuBar()->children()) {
        auto *file = qobject_cast<QMenu *>(child);
        if (!file || file->objectName() != QLatin1String("menu_File"))
            continue;
        for (QObject *grandChild : file->children()) {
            auto *menu = qobject_cast<QMenu *>(grandChild);
            if (menu && menu->objectName() == QLatin1String("menuRecently_Projects"))
                found = menu;
        }
    }
    return found;
}

void KvQuillonHelperPrivate::pruneRecentProjects()
{
    // A list or projects that could not be read would prune every name.
    bool read = false;
    const QStringList names = KvRecentProjects::withoutEmpty(KvRecentProjects::read(&read));
    QStringList projects;
    if (!read || !readProjectNames(projects))
        return;
    KvRecentProjects::write(KvRecentProjects::existing(names, projects));
}

void KvQuillonHelperPrivate::rebuildRecentMenu()
{
    deleteRecentActions();
    QMenu *menu = recentMenu();
    if (!menu)
        return;
    pruneRecentProjects();
    const QStringList names = KvRecentProjects::withoutEmpty(KvRecentProjects::read());
    menu->setEnabled(!names.isEmpty());
    if (names.isEmpty())
        return;
    QAction *before = menu->actions().value(0);
    for (const QString &name : names.mid(0, KvRecentProjects::MaxCount)) {
        auto *action = new QAction(q);
        // In the text an "&" marks a shortcut key; the name itself travels in a property,
        // since the data of the window's actions holds their order keys.
        action->setText(QString(name).replace(QLatin1Char('&'), QStringLiteral("&&")));
        action->setProperty(KvQuillonHelperPrivate::ProjectName, name);
        QObject::connect(action, &QAction::triggered, q, &KvQuillonHelper::slotRecentlyProject);
        menu->insertAction(before, action);
        recentActions << action;
    }
}

void KvQuillonHelperPrivate::addRecentProject(const QString &name)
{
    // The project's views are about to go.
    if (billBoard) {
        billBoard->clear();
        billBoard->setEnabled(false);
    }
    if (name.isEmpty())
        return;
    bool read = false;
    const QStringList names = KvRecentProjects::read(&read);
    // A list that could not be read would be cut to this one name.
    if (read)
        KvRecentProjects::write(KvRecentProjects::withClosed(names, name));
    rebuildRecentMenu();
}

void KvQuillonHelperPrivate::clearRecentProjects()
{
    if (!recentMenu())
        return;
    deleteRecentActions();
    KvRecentProjects::write(QStringList());
    rebuildRecentMenu();
}

void KvQuillonHelperPrivate::deleteRecentActions()
{
    for (QAction *action : qAsConst(recentActions)) {
        // The entry being triggered opens a project, whose close rebuilds the menu: out of
        // the menu now, freed once its signal has returned.
        for (QWidget *widget : action->associatedWidgets())
            widget->removeAction(action);
        action->deleteLater();
    }
    recentActions.clear();
}
