#ifndef KVMODULEPLUGIN_H
#define KVMODULEPLUGIN_H

#include "KvPluginsGlobal.h"

#include <QObject>
#include <QString>

class QMenu;
class QWidget;
class KvModuleWidget;

//! The identifier of the module-plugin interface: the IID of every module plugin's
//! metadata, and what its interface cast answers.
#define KvModulePlugin_iid "example.ostrel.KvModulePlugin"

//! A module: a menu in the main window's menu bar, optionally a gadget in its tool bar,
//! and a page window (KvModuleWidget) that fills the menu with the general plugins of the
//! module's folder. Loaded as a Qt plugin from "plugins/modules" by KvModuleFactory. The
//! module owns its menu, gadget and page; the main window only shows them.
//!
//! Every operation is const: the factory hands out const plugins.
class KVPLUGINS_EXPORT KvModulePlugin : public QObject
{
    Q_OBJECT

public:
    KvModulePlugin();
    //! Plugins are deleted by their factory at exit.
    ~KvModulePlugin() override;

    //! The display name, also written to the console when the module is imported.
    virtual QString name() const = 0;
    //! Orders the modules in the menu bar and tool bar; need not be unique.
    virtual int moduleID() const = 0;
    //! The module's menu, the same one for the module's whole life.
    virtual QMenu *menu() const = 0;
    //! Called before the main window goes: the tool bar that took the gadget deletes it
    //! with the window, so the module lets go of it here (toolBarGadget() is null from
    //! then on). Does nothing by default.
    virtual void detachToolBarGadget() const;
    //! A widget for the main tool bar, the same one each call, or null (the default). Once
    //! added, it belongs to the tool bar. The main window invokes its slot "reset", when it
    //! has one, whenever the views change.
    virtual QWidget *toolBarGadget() const;

    //! Lets the page rebuild its plugin actions in the current language; nothing without a
    //! page. The main window calls it after a language change.
    void changeLanguage() const;

    //! By moduleID().
    bool operator<(const KvModulePlugin &other) const;

protected:
    //! The module's page, or null (the default).
    virtual KvModuleWidget *widget() const;
};

Q_DECLARE_INTERFACE(KvModulePlugin, KvModulePlugin_iid)

#endif
