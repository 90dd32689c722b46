#ifndef STATIONEXTRACT_H
#define STATIONEXTRACT_H

#include "KvGeneralPlugin.h"

#include <QtPlugin>

//! The tool "Geometry From SEGY" of the SEG-Y page: writes the geometry file
//! "<SEG-Y path>.geo" of each chosen SEG-Y file. Its action, without icon, opens
//! StationExtractDialog.
class StationExtract : public KvGeneralPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID KvGeneralPlugin_iid)
    Q_INTERFACES(KvGeneralPlugin)

public:
    StationExtract();
    ~StationExtract() override;

    QString name() const override;
    //! 5: before the station map (6).
    int generalID() const override;
    //! No icon and no order key.
    QAction *createAction() const override;

private slots:
    void slotAction(bool);
};

#endif
