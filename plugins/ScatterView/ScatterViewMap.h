#ifndef SCATTERVIEWMAP_H
#define SCATTERVIEWMAP_H

#include "ScatterViewData.h"
#include "ScatterViewParams.h"

#include <QMainWindow>

#include <memory>

class PointPicker;
class QAction;
class QwtColorMap;
class QwtPlot;
class QwtPlotSpectrogram;

namespace Ui {
class ScatterViewMap;
}

//! The density plot of one first-break file: offset along x, first-break time up y, coloured
//! by the picks in each cell, with a colour bar, a position readout and a velocity picker.
//!
//! The constructor reads the file under a progress dialog and builds everything; the caller
//! shows the window. Only the raster's cell edge, the colour stops and the background change
//! afterwards. Nothing is stored.
class ScatterViewMap : public QMainWindow
{
    Q_OBJECT

public:
    explicit ScatterViewMap(ScatterViewParams params, QWidget *parent = nullptr);
    ~ScatterViewMap() override;

private slots:
    //! Rebuilds the raster at the new cell edge; a raster that would be too large puts the
    //! spin box back to the last edge that fitted.
    void on_pointSize_valueChanged(int value);
    void on_backgroundColor_currentIndexChanged(int index);
    void on_resetColorSetting_clicked();
    //! Both colour maps anew from the stops.
    void applyColorSetting();
    void on_cyanSpin_valueChanged(int value);
    void on_greenSpin_valueChanged(int value);
    void on_yellowSpin_valueChanged(int value);
    void slot_savePlot();
    void slot_saveWindow();

protected:
    //! A press of the left button alone flips the position readout.
    void mousePressEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void readFBData();
    void buildDensityGrid();
    void buildRaster();
    void setupPlot();
    void initBackgroundIcons();
    void fillInfoLabels();
    void createActions();
    //! A new colour map with the current stops.
    QwtColorMap *colorMap() const;
    //! Hands a raster to the spectrogram, which drops the one it held.
    void setRaster(const ScatterViewData::Raster &raster);
    //! Asks for a name and writes a picture of \a source there as PNG.
    void saveImage(QWidget *source, const QString &caption);

    std::unique_ptr<Ui::ScatterViewMap> m_form;
    ScatterViewParams m_params;
    QString m_projectFolder;
    QwtPlot *m_plot = nullptr;
    ScatterViewData::Picks m_picks;
    ScatterViewData::DensityGrid m_grid;
    //! The cell edge of the raster shown.
    int m_pointSize = ScatterViewData::GridEdge;
    QAction *m_savePlotAction = nullptr;
    QAction *m_saveWindowAction = nullptr;
    QwtPlotSpectrogram *m_spectrogram = nullptr;
    PointPicker *m_pointPicker = nullptr;
    double m_cyanStop = 0.15;
    double m_greenStop = 0.25;
    double m_yellowStop = 0.55;
};

#endif
