#ifndef KVEDITMODULE_H
#define KVEDITMODULE_H

#include "KvModulePlugin.h"

#include <QScopedPointer>
#include <QtPlugin>

class KvEditModulePrivate;

//! The first-break edit module: the menu "&Edit" of its page (KvEditWidget) and the page's
//! tool-bar gadget. The module factory loads it from "plugins/modules"; module and page live
//! until the process ends.
class KvEditModule : public KvModulePlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID KvModulePlugin_iid)
    Q_INTERFACES(KvModulePlugin)

public:
    //! Makes the page, without a parent.
    KvEditModule();
    //! Leaves the page, whose gadget and views may still be in use, to the process's end.
    ~KvEditModule() override;

    QString name() const override;
    int moduleID() const override;
    QMenu *menu() const override;
    //! The page forgets its gadget, which stays as it is: the tool bar deletes it.
    void detachToolBarGadget() const override;
    //! The page's gadget; null once detached.
    QWidget *toolBarGadget() const override;

protected:
    KvModuleWidget *widget() const override;

private:
    QScopedPointer<KvEditModulePrivate> d;
};

#endif
