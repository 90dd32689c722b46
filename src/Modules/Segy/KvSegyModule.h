#ifndef KVSEGYMODULE_H
#define KVSEGYMODULE_H

#include "KvModulePlugin.h"

#include <QtPlugin>

class KvSegyModulePrivate;

//! The SEG-Y module: the menu "SE&GY" of its page (KvSegyWidget), no tool-bar gadget. The
//! module factory loads it from "plugins/modules" and keeps it until the program ends.
class KvSegyModule : public KvModulePlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID KvModulePlugin_iid)
    Q_INTERFACES(KvModulePlugin)

public:
    //! Makes the page, without a parent.
    KvSegyModule();
    //! Deletes the page while the application object still lives; at the very end of the
    //! process no widget may be destroyed any more, and the page goes with the process.
    ~KvSegyModule() override;

    QString name() const override;
    int moduleID() const override;
    QMenu *menu() const override;

protected:
    KvModuleWidget *widget() const override;

private:
    KvSegyModulePrivate *d;
};

#endif
