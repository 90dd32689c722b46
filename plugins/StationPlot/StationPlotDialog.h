#ifndef STATIONPLOTDIALOG_H
#define STATIONPLOTDIALOG_H

#include "KvDialog.h"
#include "StationPlotParams.h"

class StationPlotDialogPrivate;

//! Asks for the geometry or YDF file of a station map. OK stores the file as a project
//! value and opens a MapWindow for it, and the dialog stays open for further maps; OK is
//! enabled only while the file exists and is not empty. Modeless; GUI thread only.
class StationPlotDialog : public KvDialog
{
    Q_OBJECT

public:
    explicit StationPlotDialog(QWidget *parent = nullptr);
    ~StationPlotDialog() override;

    const StationPlotParams &params() const;

public slots:
    //! Stores the file and opens its map; the dialog is not closed.
    void accept() override;

protected:
    QString helpIndex() const override;

private slots:
    void on_geoName_textChanged();
    void on_openButton_clicked();

private:
    StationPlotDialogPrivate *d;
};

#endif
