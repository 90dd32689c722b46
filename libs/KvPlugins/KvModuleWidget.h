#ifndef KVMODULEWIDGET_H
#define KVMODULEWIDGET_H

#include "KvPluginsGlobal.h"

#include <QList>
#include <QMainWindow>
#include <QScopedPointer>

class QAction;
class QMenu;
struct KvProjectDefine;
class KvModuleWidgetPrivate;

//! The base of a module's page window. On the first project announcement it appends the
//! actions of the module's general plugins to the module's menu, then one separator; from
//! then on it enables the whole menu only while a project is open. A language change puts
//! new plugin actions at the end of the menu. The page owns those plugin actions, not the
//! subclass's own entries. GUI thread only.
class KVPLUGINS_EXPORT KvModuleWidget : public QMainWindow
{
    Q_OBJECT

public:
    //! Follows the project manager from now on.
    KvModuleWidget();
    //! Deletes the plugin actions it made.
    ~KvModuleWidget() override;

    //! The module's menu (the one the module plugin hands to the main window), or null; a
    //! page without a menu ignores the project.
    virtual QMenu *menu() const = 0;
    //! New actions, one per general plugin of the module's folder in the factory's order,
    //! usually createAction() of each plugin of the module's KvGeneralFactory. The page
    //! owns them.
    virtual QList<QAction *> pluginActions() const = 0;

    //! Makes the plugin actions again, in the current language, at the end of the menu,
    //! and sets the menu's state for the current project.
    void changeLanguage();

protected slots:
    //! The first call fills the menu; every call enables it for a valid \a define and
    //! disables it otherwise.
    virtual void slotProjectChanged(const KvProjectDefine &define);

private:
    QScopedPointer<KvModuleWidgetPrivate> d;
};

#endif
