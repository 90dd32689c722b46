#include "KvQuillonPrivate.h"

#include "KvBaseUtil.h"
#include "KvConsole.h"
#include "KvGeneralFactory.h"
#include "KvGeneralPlugin.h"
#include "KvMainGadget.h"
#include "KvMessageBox.h"
#include "KvModuleFactory.h"
#include "KvModulePlugin.h"
#include "KvProjectManager.h"
#include "KvTaskManager.h"
#include "KvTaskMonitor.h"
#include "KvTranslator.h"

#include <QActionGroup>
#include <QApplication>
#include <QDebug>
#include <QMenu>
#include <QThread>
#include <QTimer>

#include <algorithm>

namespace {

// The docks open at most this high; the user may resize them once the window is shown.
const int DockStartHeight = 120;

// Order keys of the window's own actions in the main gadget; the module pages and the
// extension plugins key theirs around these.
const int SnapshotKey = 90;
const int DataFolderKey = 110;

// QApplication::exec runs the program's own event loop, the first; any further one is a
// modal run, a menu or a wait nested in it.
const int ProgramLoopLevel = 1;
// How often a waiting close looks again while a nested loop without a modal dialog runs.
const int CloseRetryMs = 10;

bool nestedLoopRuns()
{
    return QThread::currentThread()->loopLevel() > ProgramLoopLevel;
}

} // namespace

KvQuillon::KvQuillonPrivate::KvQuillonPrivate(KvQuillon *owner)
    : q(owner)
{
    ui.setupUi(q);
    QObject::connect(&KvProjectManager::instance(), &KvProjectManager::projectChanged, q,
                     &KvQuillon::slotProjectChanged);
}

KvQuillon::KvQuillonPrivate::~KvQuillonPrivate()
{
    // While the window is whole: the helper removes the views and closes the project,
    // which the window hears of.
    helper.reset();
    for (const KvModulePlugin *module : KvModuleFactory::instance().plugins())
        module->detachToolBarGadget();
    qDeleteAll(extensionActions);
}

void KvQuillon::KvQuillonPrivate::init()
{
    initLanguage();
    initDocks();
    initModules();
    KvProjectManager::instance().init();
    rebuildExtensions();
    initHelper();
}

void KvQuillon::KvQuillonPrivate::initLanguage()
{
    auto *group = new QActionGroup(q);
    group->setExclusive(true);
    group->addAction(ui.actionEnglish);
    group->addAction(ui.actionChinese);
    const bool chinese = KvTranslator::instance().languageType() == KvTranslator::Chinese;
    (chinese ? ui.actionChinese : ui.actionEnglish)->setChecked(true);
}

void KvQuillon::KvQuillonPrivate::initDocks()
{
    console = KvConsole::instance();
    taskMonitor = KvTaskMonitor::instance();
    q->addDockWidget(Qt::BottomDockWidgetArea, console);
    q->addDockWidget(Qt::BottomDockWidgetArea, taskMonitor);
    ui.menu_Window->addAction(console->toggleViewAction());
    ui.menu_Window->addAction(taskMonitor->toggleViewAction());
    console->setMaximumHeight(DockStartHeight);
    taskMonitor->setMaximumHeight(DockStartHeight);
    console->close();
}

void KvQuillon::KvQuillonPrivate::initModules()
{
    for (const KvModulePlugin *module : KvModuleFactory::instance().plugins()) {
        QMenu *menu = module->menu();
        // Every module has a menu; one without is left out rather than half taken in.
        if (!menu)
            continue;
        moduleMenus.append(menu);
        ui.menuBar->insertMenu(ui.menuTool->menuAction(), menu);
        qDebug().noquote() << QObject::tr("Import module [%1] successfully.").arg(module->name());
    }
    resetGadgets(nullptr);
}

void KvQuillon::KvQuillonPrivate::resetGadgets(KvAbstractViewController *)
{
    for (const KvModulePlugin *module : KvModuleFactory::instance().plugins()) {
        // A gadget without the slot is skipped; Qt notes it on the debug output.
        if (QWidget *gadget = module->toolBarGadget())
            QMetaObject::invokeMethod(gadget, "reset");
    }
}

void KvQuillon::KvQuillonPrivate::rebuildExtensions()
{
    initExtensions();
    initToolBar();
    initialized = true;
    updateProjectActions(projectIsOpen());
}

void KvQuillon::KvQuillonPrivate::initExtensions()
{
    // Deleted actions leave the Tools menu and the gadget's buttons by themselves.
    qDeleteAll(extensionActions);
    extensionActions.clear();
    extensionPlugins.clear();
    for (const KvGeneralPlugin *plugin : KvGeneralFactory::instance().plugins()) {
        QAction *action = plugin->createAction();
        if (!action)
            continue;
        extensionPlugins.insert(action, plugin);
        extensionActions.append(action);
        if (!initialized) {
            qDebug().noquote()
                << QObject::tr("Import extension [%1] successfully.").arg(plugin->name());
        }
    }
    if (extensionActions.isEmpty())
        return;
    // The form always fills the Tools menu. After the first build its first entry is the
    // separator below the extensions, so there is never a second one.
    QAction *first = ui.menuTool->actions().value(0);
    ui.menuTool->insertActions(first, extensionActions);
    if (first && !first->isSeparator())
        ui.menuTool->insertSeparator(first);
}

void KvQuillon::KvQuillonPrivate::initToolBar()
{
    if (!initialized) {
        mainGadget = new KvMainGadget(ui.mainToolBar);
        ui.mainToolBar->addWidget(mainGadget);
        for (const KvModulePlugin *module : KvModuleFactory::instance().plugins()) {
            if (QWidget *gadget = module->toolBarGadget()) {
                ui.mainToolBar->addSeparator();
                ui.mainToolBar->addWidget(gadget);
            }
        }
        ui.mainToolBar->addSeparator();
    }
    mainGadget->setActions(gadgetActions());
}

QList<QAction *> KvQuillon::KvQuillonPrivate::gadgetActions()
{
    ui.actionExport_to_Image->setData(SnapshotKey);
    ui.actionExplorer->setData(DataFolderKey);
    QList<QAction *> actions;
    for (QObject *child : ui.menuBar->children()) {
        if (auto *menu = qobject_cast<QMenu *>(child))
            collectActions(menu->menuAction(), actions);
    }
    for (QMenu *menu : qAsConst(moduleMenus))
        collectActions(menu->menuAction(), actions);
    // Separators and submenus carry no key.
    for (int i = actions.size() - 1; i >= 0; --i) {
        if (!actions.at(i)->data().isValid())
            actions.removeAt(i);
    }
    std::sort(actions.begin(), actions.end(), [](const QAction *a, const QAction *b) {
        return a->data().toInt() < b->data().toInt();
    });
    return actions;
}

void KvQuillon::KvQuillonPrivate::collectActions(QAction *action, QList<QAction *> &actions)
{
    if (!action)
        return;
    if (!actions.contains(action))
        actions.append(action);
    if (QMenu *submenu = action->menu()) {
        const QList<QAction *> entries = submenu->actions();
        for (QAction *entry : entries)
            collectActions(entry, actions);
    }
}

void KvQuillon::KvQuillonPrivate::initHelper()
{
    helper = std::make_unique<KvQuillonHelper>(q);
    KvQuillonHelper *target = helper.get();
    QObject::connect(ui.actionTile, &QAction::triggered, target,
                     &KvQuillonHelper::slotTileSubWindows);
    QObject::connect(ui.actionTileHorizontally, &QAction::triggered, target,
                     &KvQuillonHelper::slotTileSubWindowsHorizontally);
    QObject::connect(ui.actionTileVertically, &QAction::triggered, target,
                     &KvQuillonHelper::slotTileSubWindowsVertically);
    QObject::connect(ui.actionCascade, &QAction::triggered, target,
                     &KvQuillonHelper::slotCascadeSubWindows);
}

void KvQuillon::KvQuillonPrivate::retranslate()
{
    ui.retranslateUi(q);
    updateTitle(projectIsOpen());
    if (helper)
        helper->changeLanguage();
    for (const KvModulePlugin *module : KvModuleFactory::instance().plugins())
        module->changeLanguage();
    rebuildExtensions();
}

void KvQuillon::KvQuillonPrivate::releaseDockHeights()
{
    if (shown)
        return;
    shown = true;
    console->setMaximumHeight(QWIDGETSIZE_MAX);
    taskMonitor->setMaximumHeight(QWIDGETSIZE_MAX);
}

void KvQuillon::KvQuillonPrivate::updateProjectActions(bool valid)
{
    updateTitle(valid);
    updateActionStates(valid);
}

void KvQuillon::KvQuillonPrivate::updateTitle(bool valid)
{
    q->setWindowTitle(KvQuillon::tr("Pellow"));
    const KvProjectDefine &project = KvProjectManager::instance().define();
    if (valid && project.isValid())
        q->setWindowTitle(project.name + QStringLiteral(" - ") + project.data_path);
}

void KvQuillon::KvQuillonPrivate::updateActionStates(bool valid)
{
    ui.action_Close_Project->setEnabled(valid);
    for (QAction *action : qAsConst(extensionActions)) {
        const KvGeneralPlugin *plugin = extensionPlugins.value(action);
        if (plugin && plugin->needProject())
            action->setEnabled(valid);
    }
}

bool KvQuillon::KvQuillonPrivate::closeModalRunsFirst()
{
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal && !nestedLoopRuns())
        return false;
    if (modal && !modal->close())
        return true;
    if (!closeWaiting) {
        closeWaiting = true;
        QTimer::singleShot(0, q, [this] { retryClose(); });
    }
    return true;
}

void KvQuillon::KvQuillonPrivate::retryClose()
{
    if (!QApplication::activeModalWidget() && nestedLoopRuns()) {
        QTimer::singleShot(CloseRetryMs, q, [this] { retryClose(); });
        return;
    }
    closeWaiting = false;
    q->close();
}

bool KvQuillon::KvQuillonPrivate::confirmClose()
{
    if (!taskMonitor->hasRunningJob())
        return true;
    return KvMessageBox::warning(q, KvQuillon::tr("Warning"),
                                 KvQuillon::tr("There are some jobs active, still want to close?"),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
           == QMessageBox::Yes;
}

void KvQuillon::KvQuillonPrivate::openProject(const KvProjectDefine &project)
{
    if (helper)
        helper->openProject(project);
    else
        KvProjectManager::instance().openProject(project);
}

void KvQuillon::KvQuillonPrivate::shutDown()
{
    // Jobs read the project and the database on their threads: stop them and wait first.
    KvTaskManager::instance().terminateAll();
    KvProjectManager::instance().closeProject();
    KvBaseUtil::finish();
    // After the project: the helper records it among the recent projects as it closes.
    helper.reset();
}

bool KvQuillon::KvQuillonPrivate::projectIsOpen()
{
    return KvProjectManager::instance().define().isValid();
}
