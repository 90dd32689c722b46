#ifndef KVQUILLONHELPER_H
#define KVQUILLONHELPER_H

#include "KvQuillonGlobal.h"

#include <QObject>

class KvQuillon;
class KvQuillonHelperPrivate;
struct KvProjectDefine;

//! Ties the main window to the work on a project. The window makes it as the last step of
//! its set-up, without parent, and deletes it when it closes.
//!
//! It keeps the File menu's "Open Recent" entries: the projects closed last (see
//! KvRecentProjects), rebuilt at start, after every close, after Clear Menu and after the
//! project management dialog. GUI thread only.
class KVQUILLON_EXPORT KvQuillonHelper : public QObject
{
    Q_OBJECT

public:
    KvQuillonHelper(KvQuillon *window, QObject *parent = nullptr);
    ~KvQuillonHelper() override;

    //! Runs the project management dialog, then brings the recent entries up to date, since
    //! it may have deleted projects.
    void manageProjects();
    //! Empties the recent list and its menu; does nothing when the window has no such menu.
    void clearRecentProjects();

public slots:
    //! Opens the project of the recent entry that sent the signal, when its data folder
    //! exists; else warns and changes nothing.
    void slotRecentlyProject();
    //! Puts a valid closing project in front of the recent list.
    void slotProjectAboutToClose(const KvProjectDefine &project);

private:
    KvQuillonHelperPrivate *d;
};

#endif
