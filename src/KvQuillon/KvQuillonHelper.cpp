#include "KvQuillonHelper.h"

#include "KvDataFolder.h"
#include "KvMessageBox.h"
#include "KvProjectDefineNode.h"
#include "KvProjectManageDlg.h"
#include "KvProjectManager.h"
#include "KvQuillon.h"
#include "KvQuillonHelperPrivate.h"

#include <QAction>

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

void KvQuillonHelper::manageProjects()
{
    KvProjectManageDlg dialog(KvProjectManageDlg::ManageMode);
    dialog.exec();
    // Deletions are written before the dialog closes, also when a failed one kept it open
    // and the user then cancelled; a rebuild of an unchanged list changes nothing.
    d->rebuildRecentMenu();
}

void KvQuillonHelper::clearRecentProjects()
{
    d->clearRecentProjects();
}

void KvQuillonHelper::slotRecentlyProject()
{
    auto *action = qobject_cast<QAction *>(sender());
    if (!action)
        return;
    const QString name = action->property(KvQuillonHelperPrivate::ProjectName).toString();
    for (const KvProjectDefine &project : KvProjectDefineNode().projects()) {
        if (project.name != name)
            continue;
        if (KvDataFolder::exists(project.data_path)) {
            KvProjectManager::instance().openProject(project);
        } else {
            KvMessageBox::warning(d->mainWindow, tr("Warning"),
                                  tr("The data folder does not exist, the project cannot be "
                                     "opened."));
        }
        return;
    }
}

void KvQuillonHelper::slotProjectAboutToClose(const KvProjectDefine &project)
{
    if (project.isValid())
        d->addRecentProject(project.name);
}
