/*
 * Builds a real main window for the pick module tests. It starts the base library, makes a test
 * database, logs in to it and starts shared memory, and only then makes the window. If the
 * database is not ready or the login fails, the window is never made and isReady reports false.
 * The destructor undoes these steps in reverse order, starting with the window.
 */
#include "KvPickModuleCase.h"

#include "KvMenuEntries.h"
#include "KvModuleFactory.h"
#include "KvModulePlugin.h"
#include "KvProjectManager.h"
#include "KvQuillon.h"
#include "KvQuillonTestSupport.h"
#include "KvSharedMemory.h"
#include "KvUserDefineNode.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>

KvPickModuleCase::KvPickModuleCase()
{
    KvQuillonTestSupport::startBaseLibrary();
    m_database = std::make_unique<KvTestDatabase>();
    if (!m_database->isReady() || !KvUserDefineNode::instance().login(m_database->path()))
        return;
    KvSharedMemory::init();
    m_window = std::make_unique<KvQuillon>();
}

KvPickModuleCase::~KvPickModuleCase()
{
    m_window.reset();
    KvTestDatabase::endSession();
    KvSharedMemory::finish();
    m_database.reset();
}

bool KvPickModuleCase::isReady() const
{
    // Ready needs the temporary folder, the window and a loaded plugin with ID 1.
    return m_folder.isValid() && m_window && pickModule();
}

const KvModulePlugin *KvPickModuleCase::pickModule()
{
    return KvModuleFactory::instance().findPluginByID(1);
}

QMenu *KvPickModuleCase::pickMenu()
{
    const KvModulePlugin *module = pickModule();
    return module ? module->menu() : nullptr;
}

void KvPickModuleCase::openProject(const QString &name)
{
    KvProjectDefine project = KvTestDatabase::project(m_database->addProject(1, name), 1, name);
    // Project data goes into this case's temporary folder.
    project.data_path = m_folder.path();
    KvProjectManager::instance().openProject(project);
}

void KvPickModuleCase::closeProject()
{
    KvProjectManager::instance().closeProject();
}

void KvPickModuleCase::switchLanguage(bool chinese)
{
    const QString name =
        chinese ? QStringLiteral("actionChinese") : QStringLiteral("actionEnglish");
    m_window->findChild<QAction *>(name)->trigger();
    // Delivers the posted LanguageChange events now, so the menus are retranslated before the
    // caller reads them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

bool KvPickModuleCase::allEnabled(const QMenu *menu, bool enabled)
{
    // The menu, the menu bar's action for it and every entry, separators included, must all have
    // the given state.
    if (menu->isEnabled() != enabled || menu->menuAction()->isEnabled() != enabled)
        return false;
    for (const QAction *entry : menu->actions()) {
        if (entry->isEnabled() != enabled)
            return false;
    }
    return true;
}

QStringList KvPickModuleCase::titles() const
{
    return KvMenuEntries::texts(m_window->menuBar());
}
