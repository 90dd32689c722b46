#ifndef KVPICKMODULE_H
#define KVPICKMODULE_H

#include "KvModulePlugin.h"

#include <QtPlugin>

class KvPickModulePrivate;

//! The pick module: the menu "&Pick" of its page (KvPickWidget), no tool-bar gadget. The
//! module factory loads it from "plugins/modules" and keeps it until the program ends.
class KvPickModule : public KvModulePlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID KvModulePlugin_iid)
    Q_INTERFACES(KvModulePlugin)

public:
    //! Makes the page, without a parent.
    KvPickModule();
    //! Deletes the page while the application object still lives; at the very end of the
    //! process no widget may be destroyed any more, and the page goes with the process.
    ~KvPickModule() override;

    QString name() const override;
    //! 1: after the SEG-Y module (0), before the edit module (3).
    int moduleID() const override;
    QMenu *menu() const override;

protected:
    KvModuleWidget *widget() const override;

private:
    KvPickModulePrivate *d;
};

#endif
