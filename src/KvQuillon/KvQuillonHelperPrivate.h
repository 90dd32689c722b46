#ifndef KVQUILLONHELPERPRIVATE_H
#define KVQUILLONHELPERPRIVATE_H

#include <QList>

class KvQuillon;
class KvQuillonHelper;
class QAction;
class QMenu;
class QString;

//! The helper's parts and steps. Internal to the library.
class KvQuillonHelperPrivate
{
public:
    KvQuillonHelperPrivate(KvQuillonHelper *owner, KvQuillon *window);

    //! The property of a recent entry that holds its project's name.
    static constexpr const char *ProjectName = "projectName";

    void init();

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
    //! The recent entries, children of the helper.
    QList<QAction *> recentActions;
};

#endif
