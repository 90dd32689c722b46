#ifndef SEISLOCK_H
#define SEISLOCK_H

#include "KvGeneralPlugin.h"

#include <QtPlugin>

//! The tool "Seis Lock" of the SEG-Y page: writes copies of SEG-Y files whose coordinates
//! are shifted and rotated. Its action opens SeisLockDialog.
class SeisLock : public KvGeneralPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID KvGeneralPlugin_iid)
    Q_INTERFACES(KvGeneralPlugin)

public:
    SeisLock();
    ~SeisLock() override;

    QString name() const override;
    //! 1: after the subset writer.
    int generalID() const override;
    //! The three-state icon "encrypt", the order key 55 in its data.
    QAction *createAction() const override;

private slots:
    void slotAction(bool);
};

#endif
