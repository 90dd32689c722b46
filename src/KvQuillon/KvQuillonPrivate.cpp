#include "KvQuillonPrivate.h"

#include "KvBaseUtil.h"
#include "KvConsole.h"
#include "KvMessageBox.h"
#include "KvProjectManager.h"
#include "KvTaskManager.h"
#include "KvTaskMonitor.h"
#include "KvTranslator.h"

#include <QActionGroup>

namespace {

// The docks open at most this high; the user may resize them once the window is shown.
const int DockStartHeight = 120;

} // namespace

KvQuillon::KvQuillonPrivate::KvQuillonPrivate(KvQuillon *owner)
    : q(owner)
{
    ui.setupUi(q);
    QObject::connect(&KvProjectManager::instance(), &KvProjectManager::projectChanged, q,
                     &KvQuillon::slotProjectChanged);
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
    // The module plugins join here, once the plugin framework exists.
}

void KvQuillon::KvQuillonPrivate::rebuildExtensions()
{
    // The extension actions and the tool bar's gadgets are (re)built here, once the plugin
    // framework exists; the states below then cover the new actions too.
    updateProjectActions(projectIsOpen());
}

void KvQuillon::KvQuillonPrivate::initHelper()
{
    // The main-window helper is made here, as the last step of the build.
}

void KvQuillon::KvQuillonPrivate::retranslate()
{
    ui.retranslateUi(q);
    updateTitle(projectIsOpen());
    // The helper re-titles its workspaces and the modules rebuild their menus here.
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

void KvQuillon::KvQuillonPrivate::shutDown()
{
    // Jobs read the project and the database on their threads: stop them and wait first.
    KvTaskManager::instance().terminateAll();
    KvProjectManager::instance().closeProject();
    KvBaseUtil::finish();
    // The helper goes here, after the project: its destruction removes the workspaces.
}

bool KvQuillon::KvQuillonPrivate::projectIsOpen()
{
    return KvProjectManager::instance().define().isValid();
}
