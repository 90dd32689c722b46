#ifndef SCATTERVIEW_H
#define SCATTERVIEW_H

#include "KvGeneralPlugin.h"

#include <QtPlugin>

//! The Tools menu's "Offset-FB ScatterView": opens the density plot dialog, modeless. Needs
//! no open project.
class ScatterView : public KvGeneralPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID KvGeneralPlugin_iid)
    Q_INTERFACES(KvGeneralPlugin)

public:
    QString name() const override;
    int generalID() const override;
    QAction *createAction() const override;

private slots:
    void slotAction(bool);
};

#endif
