#ifndef KVQUILLONPRIVATE_H
#define KVQUILLONPRIVATE_H

#include "KvQuillon.h"

#include "KvQuillonHelper.h"
#include "ui_KvQuillon.h"

#include <QList>
#include <QMap>

#include <memory>

class QAction;
class QMenu;
class KvAbstractViewController;
class KvConsole;
class KvGeneralPlugin;
class KvMainGadget;
class KvTaskMonitor;

//! The main window's parts and the steps that build and update them. Internal to the
//! library: the plugin integration and the main-window helper extend it here.
class KvQuillon::KvQuillonPrivate
{
public:
    //! Builds the form and follows the project manager's announcements from now on, so the
    //! window sees the first one, made by init.
    explicit KvQuillonPrivate(KvQuillon *owner);
    //! Lets the modules take their gadgets out of the tool bar before it goes, and deletes
    //! the extension actions. The module menus stay with their modules.
    ~KvQuillonPrivate();

    //! The build order of the window. Each step is a function of its own.
    void init();

    void initLanguage();
    void initDocks();
    //! The module plugins' menus join the menu bar before Tools, in the module factory's
    //! order, and their tool-bar gadgets are reset.
    void initModules();
    //! Invokes "reset" on every module gadget that has it. \a controller is not used.
    void resetGadgets(KvAbstractViewController *controller);
    //! The extension plugins' actions at the top of the Tools menu, then the tool bar with
    //! the main gadget; ends by bringing the project-bound actions in line with the open
    //! project. Runs again on every language change.
    void rebuildExtensions();
    //! Deletes the extension actions of an earlier build and makes new ones above one
    //! separator at the top of the Tools menu.
    void initExtensions();
    //! The first time: the main gadget, then a separator and the gadget of each module that
    //! has one, then a closing separator. Every time: the main gadget's buttons.
    void initToolBar();
    //! Every action with an order key in the menu bar's menus and the module menus, by
    //! ascending key.
    QList<QAction *> gadgetActions();
    //! Adds \a action, unless listed already, then its submenu's tree depth first.
    static void collectActions(QAction *action, QList<QAction *> &actions);
    //! The main-window helper: the MDI area in the centre, workspaces, defines, autosave,
    //! recent projects, and the tiling actions of the Window menu. Made last.
    void initHelper();

    //! On a language change: the form's texts, the title, then the parts that the modules,
    //! the extensions and the helper translate themselves.
    void retranslate();
    //! Lifts the docks' start-up height limit; only the first show counts.
    void releaseDockHeights();

    //! Title and project-bound actions for an open (\a valid) project or none.
    void updateProjectActions(bool valid);
    void updateTitle(bool valid);
    void updateActionStates(bool valid);

    //! True when the close has to wait: a modal dialog runs, or another event loop nested in
    //! the program's own, whose frames below may own widgets of the window (a dialog on the
    //! stack, which the window would delete a second time). The modal dialog on top is closed
    //! and the window closes again once the nested loops have returned; a dialog that refuses
    //! its close keeps the window open, as for the window manager's close.
    bool closeModalRunsFirst();
    //! The waiting close, again: from the program's own loop, or to close a modal dialog that
    //! opened meanwhile.
    void retryClose();
    //! True when the window may close: no running job, or the user chose Yes.
    bool confirmClose();
    //! Opens \a project through the helper, which first closes the views of another one.
    void openProject(const KvProjectDefine &project);
    //! What an accepted close does before the window goes: no job thread outlives the
    //! window, then the project closes and the base library finishes.
    void shutDown();

    static bool projectIsOpen();

    KvQuillon *q;
    Ui_KvQuillon ui;
    //! Docked here, so owned by the window.
    KvConsole *console = nullptr;
    KvTaskMonitor *taskMonitor = nullptr;
    //! From the end of init until the window closes.
    std::unique_ptr<KvQuillonHelper> helper;
    bool shown = false;
    //! A close waits for nested loops to return.
    bool closeWaiting = false;

    //! The modules' menus, in the order they joined the menu bar; owned by the modules.
    QList<QMenu *> moduleMenus;
    //! Owned by the tool bar.
    KvMainGadget *mainGadget = nullptr;
    //! Set once the extensions and the tool bar have been built.
    bool initialized = false;
    //! Owned; rebuilt on every language change.
    QList<QAction *> extensionActions;
    //! Which extension plugin made each action.
    QMap<QAction *, const KvGeneralPlugin *> extensionPlugins;
};

#endif
