#ifndef KVGENERALPLUGIN_H
#define KVGENERALPLUGIN_H

#include "KvPluginsGlobal.h"

#include <QObject>
#include <QString>

class QAction;
class QWidget;

//! The identifier of the general-plugin interface: the IID of every general plugin's
//! metadata, and what its interface cast answers.
#define KvGeneralPlugin_iid "example.ostrel.KvGeneralPlugin"

//! One tool: a menu action that usually opens a dialog and starts a job. Loaded as a Qt
//! plugin from a plugin folder by KvGeneralFactory; the main window puts the tools of
//! "extensions" into its Tools menu, each module page those of its own folder.
//!
//! Every operation is const: the factories hand out const plugins.
class KVPLUGINS_EXPORT KvGeneralPlugin : public QObject
{
    Q_OBJECT

public:
    KvGeneralPlugin();
    //! Plugins are deleted by their factory at exit.
    ~KvGeneralPlugin() override;

    //! The display name, also written to the console when the plugin is imported.
    virtual QString name() const = 0;
    //! Orders the plugins of a folder; need not be unique.
    virtual int generalID() const = 0;
    //! True when the action may only run while a project is open; false by default.
    virtual bool needProject() const;
    //! A new action, without parent, that runs the tool; the caller owns it. Called again
    //! each time the menus are built (after a language change too), so the action carries
    //! its own connection to the plugin. An integer in its data is its order key in the
    //! main tool-bar gadget.
    virtual QAction *createAction() const = 0;

    //! The main window, the parent of the tool's dialogs; null before the base library is
    //! initialised or while there is no main window.
    static QWidget *topWidget();

    //! By generalID().
    bool operator<(const KvGeneralPlugin &other) const;
};

Q_DECLARE_INTERFACE(KvGeneralPlugin, KvGeneralPlugin_iid)

#endif
