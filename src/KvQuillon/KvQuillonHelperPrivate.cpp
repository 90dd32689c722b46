#include "KvQuillonHelperPrivate.h"

#include "KvProjectDefineNode.h"
#include "KvProjectManager.h"
#include "KvQuillon.h"
#include "KvQuillonHelper.h"
#include "KvRecentProjects.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {

QStringList projectNames()
{
    QStringList names;
    for (const KvProjectDefine &project : KvProjectDefineNode().projects())
        names << project.name;
    return names;
}

} // namespace

KvQuillonHelperPrivate::KvQuillonHelperPrivate(KvQuillonHelper *owner, KvQuillon *window)
    : q(owner)
    , mainWindow(window)
{
    QObject::connect(&KvProjectManager::instance(), &KvProjectManager::projectAboutToClose, q,
                     &KvQuillonHelper::slotProjectAboutToClose);
}

void KvQuillonHelperPrivate::init()
{
    rebuildRecentMenu();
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
    const QStringList names = KvRecentProjects::withoutEmpty(KvRecentProjects::read());
    KvRecentProjects::write(KvRecentProjects::existing(names, projectNames()));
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
    if (name.isEmpty())
        return;
    KvRecentProjects::write(KvRecentProjects::withClosed(KvRecentProjects::read(), name));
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
