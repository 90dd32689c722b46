/*
 * Builds and shows the first-break density plot of one file. The constructor runs a fixed
 * pipeline: it reads the picks under a progress dialog, bins them into m_grid and drops the
 * per-pick vectors, and turns the grid into a raster at the current cell edge. It then sets up the
 * plot, the colour map, the background icons, the info labels and the context actions. The slots
 * share m_grid, m_pointSize, the colour stops and the one spectrogram, and afterwards only rebuild
 * the raster, the colour maps or the background.
 */
#include "ScatterViewMap.h"
#include "ui_ScatterViewMap.h"

#include "KvFileDialog.h"
#include "KvMessageBox.h"
#include "KvProjectManager.h"
#include "LinearColorMapRGB.h"
#include "PointPicker.h"
#include "RealScaleDraw.h"
#include "ScatterViewMessage.h"
#include "velPicker.h"

#include <qwt_matrix_raster_data.h>
#include <qwt_plot.h>
#include <qwt_plot_canvas.h>
#include <qwt_plot_grid.h>
#include <qwt_plot_layout.h>
#include <qwt_plot_spectrogram.h>
#include <qwt_picker_machine.h>
#include <qwt_scale_widget.h>

#include <QContextMenuEvent>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QPainter>
#include <QProgressDialog>
#include <QSaveFile>

#include <limits>

namespace {

//! The canvas backgrounds of the combo's entries, in order.
const QColor &background(int index)
{
    // The index is clamped, so an index outside 0 to 3, such as -1 from an empty combo, still
    // yields a colour.
    static const QColor colours[] = {QColor(Qt::white), QColor(240, 240, 240),
                                     QColor(100, 200, 255), QColor(50, 200, 100)};
    return colours[qBound(0, index, 3)];
}

QwtText axisTitle(const QString &text, int pixelSize, const QColor &colour)
{
    QwtText title(text);
    QFont font = title.font();
    font.setBold(true);
    font.setPixelSize(pixelSize);
    title.setFont(font);
    title.setColor(colour);
    return title;
}

//! Written through a temporary file, so that a failed write leaves an earlier picture of
//! that name as it was.
bool writePng(const QPixmap &picture, const QString &name)
{
    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (!picture.save(&file, "PNG")) {
        file.cancelWriting();
        return false;
    }
    // commit reports whether the finished file could replace the target.
    return file.commit();
}

} // namespace

ScatterViewMap::ScatterViewMap(ScatterViewParams params, QWidget *parent)
    : QMainWindow(parent)
    , m_form(std::make_unique<Ui::ScatterViewMap>())
    , m_params(std::move(params))
{
    m_form->setupUi(this);
    m_plot = m_form->qwtPlot;
    m_projectFolder = KvProjectManager::instance().define().data_path;
    // m_plot must be set first, because this slot draws on it.
    on_backgroundColor_currentIndexChanged(m_form->backgroundColor->currentIndex());
    // The copy handed to the reader always has applyLVLCorr off, whatever the dialog stored.
    m_params.applyLVLCorr = false;
    m_pointSize = m_params.pointSize;
    // The order matters: the grid needs the picks, the raster needs the grid, and setupPlot
    // attaches the spectrogram that buildRaster creates. applyColorSetting, reached through the
    // reset, needs both the plot and the spectrogram.
    readFBData();
    buildDensityGrid();
    buildRaster();
    setupPlot();
    on_resetColorSetting_clicked();
    initBackgroundIcons();
    fillInfoLabels();
    createActions();
}

ScatterViewMap::~ScatterViewMap()
{
    // The spectrogram is created in buildRaster without an owner, so the window deletes it.
    delete m_spectrogram;
}

void ScatterViewMap::readFBData()
{
    QProgressDialog progress(tr("Read FB data......"), tr("Cancel"), 0, 100, this);
    progress.setWindowTitle(tr("Read FB data"));
    progress.setWindowModality(Qt::WindowModal);
    // The dialog appears only if the read lasts over a second, and it has no cancel button, so the
    // read always runs to its end.
    progress.setMinimumDuration(1000);
    progress.setMinimumSize(300, 80);
    progress.setCancelButton(nullptr);
    progress.setValue(0);
    m_picks = ScatterViewData::readFBData(
        m_params, [&progress](int percent) { progress.setValue(percent); });
}

void ScatterViewMap::buildDensityGrid()
{
    m_grid = ScatterViewData::buildDensityGrid(m_picks);
    // The grid holds what the picture needs from here on.
    m_picks.offsets = QVector<qint32>();
    m_picks.times = QVector<qint32>();
    // A grid that does not fit is reported, but the window is still built with whatever the grid
    // holds.
    if (!m_grid.fits) {
        ScatterViewMessage::critical(this, tr("Error: the input file is illegal."),
                                     QStringLiteral(":/resource/images/logo.ico"));
    }
}

void ScatterViewMap::buildRaster()
{
    ScatterViewData::Raster raster;
    // If the edge carried from the parameters gives no raster, the grid edge is tried instead;
    // m_pointSize then takes the edge the raster was actually built with.
    if (!ScatterViewData::buildRaster(m_grid, m_pointSize, raster))
        ScatterViewData::buildRaster(m_grid, ScatterViewData::GridEdge, raster);
    m_pointSize = raster.pointSize;
    // The spectrogram is created once; later rasters only replace its data.
    if (!m_spectrogram)
        m_spectrogram = new QwtPlotSpectrogram;
    setRaster(raster);
}

void ScatterViewMap::setRaster(const ScatterViewData::Raster &raster)
{
    auto *data = new QwtMatrixRasterData;
    const ScatterViewData::OffsetRange &range = m_grid.range;
    // Example: with range.lower 100 and 250 columns of edge 4, x runs from 100 to 1100; with 500
    // rows, y runs from 0 to 2000 ms.
    if (raster.columns > 0 && raster.rows > 0) {
        data->setValueMatrix(raster.values, raster.columns);
        // The raster spans its whole cells, so that each one lies at its offsets and times.
        data->setInterval(Qt::XAxis,
                          QwtInterval(range.lower,
                                      double(range.lower)
                                          + double(raster.columns) * raster.pointSize));
        data->setInterval(Qt::YAxis,
                          QwtInterval(0.0, double(raster.rows) * raster.pointSize));
    } else {
        // One transparent cell: the library reads a matrix without rows out of bounds.
        data->setValueMatrix(QVector<double>{std::numeric_limits<double>::quiet_NaN()}, 1);
        data->setInterval(Qt::XAxis, QwtInterval(range.lower, range.upper));
        data->setInterval(Qt::YAxis, QwtInterval(0.0, double(m_grid.maxTime)));
    }
    // In both cases colour values run from 0 to the grid's colour maximum, and the colour bar
    // reads this same interval.
    data->setInterval(Qt::ZAxis, QwtInterval(0.0, m_grid.colourMaximum));
    m_spectrogram->setData(data);
}

void ScatterViewMap::setupPlot()
{
    QwtText title(tr("Offset-FB ScatterView"));
    QFont titleFont = title.font();
    titleFont.setPixelSize(18);
    title.setFont(titleFont);
    title.setColor(Qt::darkRed);
    m_plot->setTitle(title);
    m_plot->setCanvasBackground(QBrush(Qt::white));

    const ScatterViewData::OffsetRange &range = m_grid.range;
    // Times run from 0 to the grid's largest. The top axis repeats the bottom range with a small
    // blank title that only adds space above the canvas.
    m_plot->setAxisScale(QwtPlot::yLeft, 0.0, double(m_grid.maxTime));
    m_plot->setAxisTitle(QwtPlot::yLeft, axisTitle(tr("FB Time (ms)"), 13, Qt::black));
    m_plot->setAxisScaleDraw(QwtPlot::yLeft, new RealScaleDraw);
    m_plot->setAxisScale(QwtPlot::xBottom, range.lower, range.upper);
    m_plot->setAxisTitle(QwtPlot::xBottom, axisTitle(tr("Offset (m)"), 13, Qt::black));
    m_plot->setAxisScaleDraw(QwtPlot::xBottom, new RealScaleDraw);
    m_plot->enableAxis(QwtPlot::xTop);
    m_plot->setAxisScale(QwtPlot::xTop, range.lower, range.upper);
    m_plot->setAxisTitle(QwtPlot::xTop, axisTitle(QStringLiteral(" "), 6, Qt::black));

    m_plot->enableAxis(QwtPlot::yRight);
    // The right axis serves as the colour bar and is scaled like the raster's z interval.
    m_plot->axisWidget(QwtPlot::yRight)->setColorBarEnabled(true);
    m_plot->setAxisScale(QwtPlot::yRight, 0.0, m_grid.colourMaximum);
    m_plot->setAxisTitle(QwtPlot::yRight, axisTitle(tr("FB Density"), 15, Qt::darkRed));
    for (int axis = 0; axis < QwtPlot::axisCnt; ++axis)
        m_plot->axisWidget(axis)->setSpacing(10);
    m_plot->setContentsMargins(15, 15, 15, 15);
    m_plot->plotLayout()->setAlignCanvasToScales(true);
    m_plot->setFooter(tr("FB file: ") + m_params.fbName);

    auto *grid = new QwtPlotGrid;
    grid->enableXMin(false);
    grid->enableYMin(false);
    grid->setMajorPen(Qt::gray, 0.0, Qt::DotLine);
    grid->attach(m_plot);

    // Both pickers are children of the canvas, which deletes them; the velocity picker needs no
    // pointer because nothing here reaches it again.
    m_pointPicker = new PointPicker(m_plot->canvas());
    m_pointPicker->setTrackerMode(QwtPicker::ActiveOnly);
    m_pointPicker->setStateMachine(new QwtPickerTrackerMachine);
    m_pointPicker->setRubberBand(QwtPicker::CrossRubberBand);
    m_pointPicker->setRubberBandPen(QColor(Qt::blue));
    new velPicker(m_plot->canvas());

    // A thread count of 0 lets Qwt choose the count for the machine; PaintCache keeps the rendered
    // image for repaints.
    m_spectrogram->setRenderThreadCount(0);
    m_spectrogram->setCachePolicy(QwtPlotRasterItem::PaintCache);
    m_spectrogram->attach(m_plot);

    applyColorSetting();
    m_plot->show();
}

QwtColorMap *ScatterViewMap::colorMap() const
{
    auto *map = new LinearColorMapRGB;
    map->addColorStop(m_cyanStop, Qt::cyan);
    map->addColorStop(m_greenStop, Qt::green);
    map->addColorStop(m_yellowStop, Qt::yellow);
    return map;
}

void ScatterViewMap::applyColorSetting()
{
    // The spectrogram and the colour bar each delete the map they hold.
    m_spectrogram->setColorMap(colorMap());
    // The bar takes its range from the current raster's z interval, so it spans the same values as
    // the colours drawn.
    m_plot->axisWidget(QwtPlot::yRight)
        ->setColorMap(m_spectrogram->data()->interval(Qt::ZAxis), colorMap());
    m_plot->replot();
}

void ScatterViewMap::initBackgroundIcons()
{
    // Each swatch is one white outer pixel, one dark grey frame pixel, and 12 by 12 pixels of the
    // entry's background.
    for (int i = 0; i < 4; ++i) {
        QImage swatch(16, 16, QImage::Format_ARGB32);
        swatch.fill(Qt::white);
        QPainter painter(&swatch);
        painter.fillRect(1, 1, 14, 14, QColor(80, 80, 80));
        painter.fillRect(2, 2, 12, 12, background(i));
        painter.end();
        m_form->backgroundColor->setItemIcon(i, QIcon(QPixmap::fromImage(swatch)));
    }
}

void ScatterViewMap::fillInfoLabels()
{
    // Both is the fallback when neither of the other flags is set.
    QString type = tr("Both");
    if (m_params.plotCorrectFB)
        type = tr("Correct");
    else if (m_params.plotErrorFB)
        type = tr("Error");
    m_form->forTypeLabel->setText(type);
    m_form->forOffsetRangeLabel->setText(
        QStringLiteral("%1 - %2").arg(m_grid.range.lower).arg(m_grid.range.upper));
    // %L1 groups the count's digits by locale and the share keeps two decimals, for example 12,345
    // ( 6.78% ) in an English locale.
    m_form->forFBNumLabel->setText(tr("%L1 ( %2% )")
                                       .arg(m_picks.selected)
                                       .arg(double(m_picks.selectedPercent()), 0, 'f', 2));
}

void ScatterViewMap::createActions()
{
    // The actions belong to the window and are reused by every context menu.
    m_savePlotAction = new QAction(tr("Save plot to image file"), this);
    connect(m_savePlotAction, &QAction::triggered, this, &ScatterViewMap::slot_savePlot);
    m_saveWindowAction = new QAction(tr("Save window to image file"), this);
    connect(m_saveWindowAction, &QAction::triggered, this, &ScatterViewMap::slot_saveWindow);
}

void ScatterViewMap::on_pointSize_valueChanged(int value)
{
    ScatterViewData::Raster raster;
    if (!ScatterViewData::buildRaster(m_grid, value, raster)) {
        // Signals are blocked while the old edge is put back, so this slot does not run again for
        // it.
        const QSignalBlocker blocker(m_form->pointSize);
        m_form->pointSize->setValue(m_pointSize);
        return;
    }
    m_pointSize = value;
    setRaster(raster);
    m_plot->replot();
}

void ScatterViewMap::on_backgroundColor_currentIndexChanged(int index)
{
    m_plot->setCanvasBackground(QBrush(background(index)));
    m_plot->replot();
}

void ScatterViewMap::on_resetColorSetting_clicked()
{
    // The defaults are written to the sliders as whole percents, 15, 25 and 55, before both maps
    // are rebuilt.
    m_cyanStop = 0.15;
    m_greenStop = 0.25;
    m_yellowStop = 0.55;
    m_form->cyanSlider->setValue(int(m_cyanStop * 100));
    m_form->greenSlider->setValue(int(m_greenStop * 100));
    m_form->yellowSlider->setValue(int(m_yellowStop * 100));
    applyColorSetting();
}

void ScatterViewMap::on_cyanSpin_valueChanged(int value)
{
    // The spin value is a percent: 30 gives a stop at 0.30.
    m_cyanStop = value / 100.0f;
    applyColorSetting();
}

void ScatterViewMap::on_greenSpin_valueChanged(int value)
{
    m_greenStop = value / 100.0f;
    applyColorSetting();
}

void ScatterViewMap::on_yellowSpin_valueChanged(int value)
{
    m_yellowStop = value / 100.0f;
    applyColorSetting();
}

void ScatterViewMap::slot_savePlot()
{
    saveImage(m_plot, tr("Save plot to image"));
}

void ScatterViewMap::slot_saveWindow()
{
    saveImage(this, tr("Save window to mage"));
}

void ScatterViewMap::saveImage(QWidget *source, const QString &caption)
{
    QString name = KvFileDialog::getSaveFileName(this, caption, m_projectFolder,
                                                 tr("Images (*.png)"));
    if (name.isEmpty())
        return;
    // Any other suffix gets .png appended: map becomes map.png, while map.PNG stays as typed.
    if (QFileInfo(name).suffix().compare(QLatin1String("png"), Qt::CaseInsensitive) != 0)
        name += QLatin1String(".png");
    // Without the cross-hair and the readout in the picture.
    m_pointPicker->setEnabled(false);
    const QPixmap picture = source->grab();
    m_pointPicker->setEnabled(true);
    // On failure the name is shown with the platform's separators.
    if (!writePng(picture, name)) {
        KvMessageBox::warning(this, tr("Warning"),
                              tr("Unable to save the image %1.")
                                  .arg(QDir::toNativeSeparators(name)));
    }
}

void ScatterViewMap::mousePressEvent(QMouseEvent *event)
{
    // Only the left button alone counts: a press with another button also held does not flip the
    // readout. The event still goes on to the base class.
    if (event->buttons() == Qt::LeftButton)
        m_pointPicker->textHidden = !m_pointPicker->textHidden;
    QMainWindow::mousePressEvent(event);
}

void ScatterViewMap::contextMenuEvent(QContextMenuEvent *)
{
    // WA_DeleteOnClose frees the menu once it closes; popup returns at once, so the menu cannot
    // live on the stack.
    auto *menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(m_savePlotAction);
    menu->addAction(m_saveWindowAction);
    menu->popup(QCursor::pos());
}
