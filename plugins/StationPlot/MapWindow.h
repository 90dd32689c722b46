#ifndef MAPWINDOW_H
#define MAPWINDOW_H

#include "OryxGeometryRecords.h"
#include "StationPlotParams.h"

#include <QMainWindow>
#include <QRectF>
#include <QVector>

class MapWindowPrivate;
class QAction;
class QwtPlot;
class QwtPlotCurve;
class QwtSymbol;
class XYPicker;

//! The plan map of one survey: every source and every receiver group of a geometry file
//! (".geo") or of a YDF file's tables (both read by StationPlotReader) as a symbol at its
//! easting and northing, one metre the same length on both axes. The user shows or hides
//! each layer, sets its symbol, colour and size and the background, moves (left button) and
//! zooms (wheel) the map, reads the coordinates under the mouse, and saves the plot as PNG
//! from the context menu. The file is read once, at construction; a file that cannot be
//! used gives a message box and an empty map. GUI thread only.
class MapWindow : public QMainWindow
{
    Q_OBJECT

public:
    //! The map's extent before margins start here, so that the first station replaces them.
    static constexpr float StartMinimum = 100000000.0f;
    static constexpr float StartMaximum = -10000000.0f;
    //! The easting span of a map whose stations share one easting.
    static constexpr float SingleEastingSpan = 100.0f;

    MapWindow(const StationPlotParams &params, QWidget *parent = nullptr);
    ~MapWindow() override;

    int sourceCount() const;
    int groupCount() const;
    const QVector<sgeo> &sources() const;
    const QVector<rgeo> &groups() const;
    //! xMin, xMax, yMin, yMax.
    float xMin() const;
    float xMax() const;
    float yMin() const;
    float yMax() const;

    QwtPlot *plot() const;
    QwtPlotCurve *sourceCurve() const;
    QwtPlotCurve *groupCurve() const;
    XYPicker *picker() const;
    QAction *saveAction() const;

    //! The window height for a map of that extent in a window \a width wide, before the
    //! desktop's limits: trunc(y range / x range x (width - 180)) + 230.
    static int mapHeight(float xMin, float xMax, float yMin, float yMax, int width);

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    //! On the first show, the whole extent in sight (fitExtent).
    void showEvent(QShowEvent *event) override;

private slots:
    void on_souSymbol_currentIndexChanged(int);
    void on_souColor_currentIndexChanged(int);
    void on_souSize_valueChanged(int);
    void on_grpSymbol_currentIndexChanged(int);
    void on_grpColor_currentIndexChanged(int);
    void on_grpSize_valueChanged(int);
    void on_showSource_stateChanged(int arg1);
    void on_showGroup_stateChanged(int arg1);
    void on_bgColor_currentIndexChanged(int index);
    void initBGColor();
    void initSouColor();
    void setSouSymbol();
    void initGrpColor();
    void setGrpSymbol();
    void slot_savePlot();

private:
    void readStations();
    void computeExtent();
    void initPlot();
    void plotSources();
    void plotGroups();
    void sizeWindow();
    void fitExtent();

    MapWindowPrivate *d;
};

#endif
