#ifndef PICKSTAMP_H
#define PICKSTAMP_H

#include "KvGeneralPlugin.h"

#include <QtPlugin>

//! The Tools menu's "Pick Writer to SEGY Header": writes first-break times into a word of
//! the trace headers of SEG-Y files. Its action runs PickStampDialog modally.
class PickStamp : public KvGeneralPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID KvGeneralPlugin_iid)
    Q_INTERFACES(KvGeneralPlugin)

public:
    PickStamp();
    ~PickStamp() override;

    QString name() const override;
    //! 1: after the text export in the Tools menu.
    int generalID() const override;
    //! The action stays disabled while no project is open.
    bool needProject() const override;
    //! The three-state icon "pick_stamp" at 24 pixels, the order key 125 in its data.
    QAction *createAction() const override;

private slots:
    void slotAction(bool);
};

#endif
