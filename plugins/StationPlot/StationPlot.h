#ifndef STATIONPLOT_H
#define STATIONPLOT_H

#include "KvGeneralPlugin.h"

#include <QtPlugin>

//! The tool "Station Plot" of the SEG-Y page: the shots and receiver groups of a geometry
//! or YDF file as a map. Its action, without icon, opens a modeless StationPlotDialog.
class StationPlot : public KvGeneralPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID KvGeneralPlugin_iid)
    Q_INTERFACES(KvGeneralPlugin)

public:
    StationPlot();
    ~StationPlot() override;

    QString name() const override;
    //! 6: after the station extraction (5).
    int generalID() const override;
    //! No icon and no order key.
    QAction *createAction() const override;

private slots:
    //! Each activation opens a further dialog, which deletes itself when closed.
    void slotAction(bool);
};

#endif
