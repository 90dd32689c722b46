#ifndef PICKADJUST_H
#define PICKADJUST_H

#include "KvGeneralPlugin.h"

#include <QtPlugin>

//! The tool "Calibrate CFB" of the pick page: moves compact first breaks to the largest
//! amplitude near them and writes ".cal" files. Its action opens PickAdjustDialog.
class PickAdjust : public KvGeneralPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID KvGeneralPlugin_iid)
    Q_INTERFACES(KvGeneralPlugin)

public:
    PickAdjust();
    ~PickAdjust() override;

    QString name() const override;
    //! 3: after the conversion (0) and the remote picking (2).
    int generalID() const override;
    //! The three-state icon "calibrate", the order key 85 in its data.
    QAction *createAction() const override;

private slots:
    void slotAction(bool);
};

#endif
