/*
 * Shows the stations of one geometry file as a map in a Qwt plot. The constructor reads the
 * sources and groups, computes a padded extent, builds the plot with one curve per layer, applies
 * the controls' start values, and sizes the window from the extent's shape. On the first show, the
 * whole extent is fitted to the canvas once. After that, the rescaler keeps equal scales on all
 * axes while the panner and magnifier move the view. Layer controls change one marker per layer in
 * place and replot. The context menu saves the plot as a PNG.
 */
#include "MapWindow.h"
#include "ui_MapWindow.h"

#include "KvFileDialog.h"
#include "KvMessageBox.h"
#include "KvProjectManager.h"
#include "RealScaleDraw.h"
#include "StationPlotReader.h"
#include "XYPicker.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>

#include <qwt_picker_machine.h>
#include <qwt_plot.h>
#include <qwt_plot_canvas.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_grid.h>
#include <qwt_plot_layout.h>
#include <qwt_plot_magnifier.h>
#include <qwt_plot_panner.h>
#include <qwt_plot_rescaler.h>
#include <qwt_scale_widget.h>
#include <qwt_symbol.h>
#include <qwt_text.h>

#include <cmath>

namespace {

// Indexed from 0 to 3 by bgColor's current index, in on_bgColor_currentIndexChanged and in
// initBGColor.
const QColor BackgroundColors[] = {QColor(Qt::white), QColor(240, 240, 240),
                                   QColor(100, 200, 255), QColor(50, 200, 100)};
// Shared by both layers' colour combos, indexes 0 to 2, for the marker's fill and outline alike.
const QColor LayerColors[] = {QColor(Qt::red), QColor(Qt::black), QColor(Qt::blue)};
// Three styles per layer. Each is matched by index with its icon in SourceImages or GroupImages.
const QwtSymbol::Style SourceStyles[] = {QwtSymbol::XCross, QwtSymbol::Cross, QwtSymbol::Star1};
const QwtSymbol::Style GroupStyles[] = {QwtSymbol::Triangle, QwtSymbol::DTriangle,
                                        QwtSymbol::Diamond};
const char *const SourceImages[] = {":/resource/images/xcross.png", ":/resource/images/cross.png",
                                    ":/resource/images/star.png"};
const char *const GroupImages[] = {":/resource/images/triangle.png",
                                   ":/resource/images/dtriangle.png",
                                   ":/resource/images/diamond.png"};

// Builds the plot title and the axis titles: the text with the given pixel size, colour and
// weight.
QwtText titleText(const QString &text, int pixelSize, const QColor &color, bool bold = false)
{
    QwtText title(text);
    QFont font = title.font();
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    title.setFont(font);
    title.setColor(color);
    return title;
}

QPixmap colorIcon(const QColor &color)
{
    // A 16-pixel icon holding a 12 × 12 patch of the colour inside a white border of 2 pixels.
    QPixmap icon(16, 16);
    icon.fill(Qt::white);
    QPainter painter(&icon);
    painter.fillRect(2, 2, 12, 12, color);
    return icon;
}

QPixmap backgroundIcon(const QColor &color)
{
    QPixmap icon(16, 16);
    icon.fill(Qt::white);
    QPainter painter(&icon);
    // A one-pixel dark grey frame around the patch, so that the white choice still shows an edge.
    painter.fillRect(1, 1, 14, 14, QColor(80, 80, 80));
    painter.fillRect(2, 2, 12, 12, color);
    return icon;
}

} // namespace

// State of one map window: the stations as read, their padded extent, the plot parts it made, and
// the first-show flag.
class MapWindowPrivate
{
public:
    Ui::MapWindow form;
    StationPlotParams params;
    QString dataPath;
    QVector<sgeo> souGeos;
    QVector<rgeo> grpGeos;
    // The sizes of the two vectors, taken once after reading.
    qint32 souNum = 0;
    qint32 grpNum = 0;
    float xMin = 0;
    float xMax = 0;
    float yMin = 0;
    float yMax = 0;
    // The form's width at construction, narrowed in sizeWindow to fit the desktop. It is the width
    // used in the height rule.
    int winWidth = 0;
    QwtPlot *plot = nullptr;
    XYPicker *picker = nullptr;
    QwtPlotMagnifier *magnifier = nullptr;
    QwtPlotRescaler *rescaler = nullptr;
    // One marker per layer, changed in place by the apply methods and set on its curve again each
    // time. Once set, the curve owns it.
    QwtSymbol *souMarker = nullptr;
    QwtSymbol *grpMarker = nullptr;
    QwtPlotCurve *souCurve = nullptr;
    QwtPlotCurve *grpCurve = nullptr;
    QAction *saveAction = nullptr;
    // Set by the first showEvent, so fitExtent runs only once.
    bool fitted = false;

    void failToOpen() const;
    void notComplete() const;
    void applySymbol(QwtSymbol *marker, QwtPlotCurve *curve, QwtSymbol::Style style) const;
    void applyColor(QwtSymbol *marker, QwtPlotCurve *curve, int index) const;
    void applySize(QwtSymbol *marker, QwtPlotCurve *curve, int size) const;
};

// Both messages name the geometry file and have no parent window.
void MapWindowPrivate::failToOpen() const
{
    KvMessageBox::critical(nullptr, MapWindow::tr("Error"),
                           MapWindow::tr("Error: fail to open the file: %1").arg(params.geoName));
}

void MapWindowPrivate::notComplete() const
{
    KvMessageBox::critical(nullptr, MapWindow::tr("Error"),
                           MapWindow::tr("Error: the file is not complete: %1")
                               .arg(params.geoName));
}

void MapWindowPrivate::applySymbol(QwtSymbol *marker, QwtPlotCurve *curve,
                                   QwtSymbol::Style style) const
{
    marker->setStyle(style);
    curve->setSymbol(marker);
    plot->replot();
}

void MapWindowPrivate::applyColor(QwtSymbol *marker, QwtPlotCurve *curve, int index) const
{
    // An index outside the table, such as -1 from an empty combo, changes nothing.
    if (index < 0 || index > 2)
        return;
    marker->setBrush(QBrush(LayerColors[index], Qt::SolidPattern));
    marker->setPen(QPen(LayerColors[index], 0, Qt::SolidLine));
    curve->setSymbol(marker);
    plot->replot();
}

void MapWindowPrivate::applySize(QwtSymbol *marker, QwtPlotCurve *curve, int size) const
{
    // The size is in pixels, with equal width and height.
    marker->setSize(size, size);
    curve->setSymbol(marker);
    plot->replot();
}

MapWindow::MapWindow(const StationPlotParams &params, QWidget *parent)
    : QMainWindow(parent)
    , d(new MapWindowPrivate)
{
    d->form.setupUi(this);
    d->params = params;
    d->dataPath = KvProjectManager::instance().define().data_path;
    d->plot = d->form.qwtPlot;

    // Moved before anything is sized; sizeWindow later pulls a negative position back to 0.
    move(100, 200);
    d->winWidth = width();

    // Runs in this order because initPlot needs the counts and the extent, and sizeWindow needs
    // both as well.
    readStations();
    computeExtent();
    initPlot();

    // Start values: sources use the first symbol and colour at size 2, groups the second symbol
    // and colour at size 1, on a white background.
    d->form.showSource->setChecked(true);
    d->form.souSymbol->setCurrentIndex(0);
    d->form.souColor->setCurrentIndex(0);
    d->form.souSize->setValue(2);
    d->form.showGroup->setChecked(true);
    d->form.grpSymbol->setCurrentIndex(1);
    d->form.grpColor->setCurrentIndex(1);
    d->form.grpSize->setValue(1);
    d->form.bgColor->setCurrentIndex(0);
    // The controls that already held their value sent no change.
    plotSources();
    plotGroups();
    on_bgColor_currentIndexChanged(d->form.bgColor->currentIndex());

    // Icons are set after the values. setItemIcon changes no index, so none of the change slots
    // runs.
    initBGColor();
    initSouColor();
    initGrpColor();
    setSouSymbol();
    setGrpSymbol();

    // Owned by the window. The same action is reused by every context menu and returned by
    // saveAction().
    d->saveAction = new QAction(tr("Save map to file"), this);
    connect(d->saveAction, &QAction::triggered, this, &MapWindow::slot_savePlot);
}

MapWindow::~MapWindow()
{
    // A hidden layer's curve is detached, and only attached items go with the plot.
    if (!d->souCurve->plot())
        delete d->souCurve;
    if (!d->grpCurve->plot())
        delete d->grpCurve;
    // d goes last, since the curves were reached through it.
    delete d;
}

int MapWindow::sourceCount() const { return d->souNum; }
int MapWindow::groupCount() const { return d->grpNum; }
const QVector<sgeo> &MapWindow::sources() const { return d->souGeos; }
const QVector<rgeo> &MapWindow::groups() const { return d->grpGeos; }
float MapWindow::xMin() const { return d->xMin; }
float MapWindow::xMax() const { return d->xMax; }
float MapWindow::yMin() const { return d->yMin; }
float MapWindow::yMax() const { return d->yMax; }
QwtPlot *MapWindow::plot() const { return d->plot; }
QwtPlotCurve *MapWindow::sourceCurve() const { return d->souCurve; }
QwtPlotCurve *MapWindow::groupCurve() const { return d->grpCurve; }
XYPicker *MapWindow::picker() const { return d->picker; }
QAction *MapWindow::saveAction() const { return d->saveAction; }

void MapWindow::readStations()
{
    // A failed or incomplete read is reported, and the map is still built from the vectors as the
    // reader left them.
    switch (StationPlotReader::read(d->params.geoName, d->souGeos, d->grpGeos)) {
    case StationPlotReader::Result::Read:
        break;
    case StationPlotReader::Result::NotOpened:
        d->failToOpen();
        break;
    case StationPlotReader::Result::Incomplete:
        d->notComplete();
        break;
    }
    // These counts feed the footer and the count accessors.
    d->souNum = d->souGeos.size();
    d->grpNum = d->grpGeos.size();
}

void MapWindow::computeExtent()
{
    // The running bounds start from StartMinimum and StartMaximum. With no station, the extent
    // comes from these two alone.
    float minX = StartMinimum;
    float minY = StartMinimum;
    float maxX = StartMaximum;
    float maxY = StartMaximum;
    auto take = [&](float x, float y) {
        minX = qMin(minX, x);
        maxX = qMax(maxX, x);
        minY = qMin(minY, y);
        maxY = qMax(maxY, y);
    };
    for (const sgeo &source : qAsConst(d->souGeos))
        take(source.source_x, source.source_y);
    for (const rgeo &group : qAsConst(d->grpGeos))
        take(group.group_x, group.group_y);
    // The spans are taken in double. Each side is then padded by 1 % of its span; for example,
    // eastings from 1000 to 2000 become 990 to 2010.
    const double rangeX = double(maxX) - double(minX);
    const double rangeY = double(maxY) - double(minY);
    d->xMin = float(minX - 0.01 * rangeX);
    d->xMax = float(maxX + 0.01 * rangeX);
    d->yMin = float(minY - 0.01 * rangeY);
    d->yMax = float(maxY + 0.01 * rangeY);
    // One easting for all would make an easting axis of no width and a height of x / 0.
    if (d->xMax == d->xMin) {
        const double centre = d->xMin;
        d->xMin = float(centre - SingleEastingSpan / 2);
        d->xMax = float(centre + SingleEastingSpan / 2);
    }
}

// Gives the canvas height for the extent's shape plus 230 pixels, with 180 pixels of width left
// outside the canvas. Example: an extent twice as tall as wide, at width 980, gives 2 × 800 + 230
// = 1830.
int MapWindow::mapHeight(float xMin, float xMax, float yMin, float yMax, int width)
{
    // For the window's own extent, computeExtent keeps this divisor non-zero.
    const float ratio = (yMax - yMin) / (xMax - xMin);
    const float height = std::trunc(ratio * float(width - 180)) + 230.0f;
    // Far beyond any desktop either way; the desktop's limit follows.
    return int(qBound(-1.0e9f, height, 1.0e9f));
}

void MapWindow::initPlot()
{
    QwtPlot *plot = d->plot;
    plot->setTitle(titleText(tr("Station Plot"), 16, Qt::darkRed));
    plot->setAxisTitle(QwtPlot::xBottom, titleText(tr("Easting"), 14, Qt::black));
    plot->setAxisTitle(QwtPlot::yLeft, titleText(tr("Northing"), 14, Qt::black));
    plot->setAxisTitle(QwtPlot::yRight, titleText(tr("Northing"), 14, Qt::black));
    // A small blank title on the top axis, leaving some space above its labels.
    plot->setAxisTitle(QwtPlot::xTop, titleText(QStringLiteral(" "), 6, Qt::black, true));
    // Ten pixels between each of the four axes and its title.
    for (int axis = 0; axis < QwtPlot::axisCnt; ++axis)
        plot->axisWidget(axis)->setSpacing(10);
    plot->setCanvasBackground(Qt::white);

    // All four axes get the same scales, so the map is labelled on every side.
    plot->enableAxis(QwtPlot::yRight);
    plot->enableAxis(QwtPlot::xTop);
    plot->setAxisScale(QwtPlot::yLeft, d->yMin, d->yMax);
    plot->setAxisScale(QwtPlot::yRight, d->yMin, d->yMax);
    plot->setAxisScale(QwtPlot::xBottom, d->xMin, d->xMax);
    plot->setAxisScale(QwtPlot::xTop, d->xMin, d->xMax);
    for (int axis = 0; axis < QwtPlot::axisCnt; ++axis)
        plot->setAxisScaleDraw(axis, new RealScaleDraw);
    plot->setContentsMargins(10, 10, 10, 10);

    // %L groups the counts by the current locale.
    plot->setFooter(tr("Geometry file: %1, number of sources: %L2, number of groups: %L3")
                        .arg(d->params.geoName)
                        .arg(d->souNum)
                        .arg(d->grpNum));

    // Attached to the plot, and so deleted with it.
    auto *grid = new QwtPlotGrid;
    grid->setMajorPen(Qt::gray, 0, Qt::DotLine);
    grid->attach(plot);

    d->magnifier = new QwtPlotMagnifier(plot->canvas());
    // NoButton turns off zooming by dragging and leaves the wheel to zoom. Dragging goes to the
    // panner.
    d->magnifier->setMouseButton(Qt::NoButton);
    new QwtPlotPanner(plot->canvas());

    d->picker = new XYPicker(plot->canvas());
    d->picker->setTrackerMode(QwtPicker::ActiveOnly);
    d->picker->setStateMachine(new QwtPickerTrackerMachine);
    d->picker->setRubberBand(QwtPicker::CrossRubberBand);
    d->picker->setRubberBandPen(QColor(Qt::blue));

    // The canvas edges meet the ends of the scales, so the scale ranges describe the canvas
    // exactly. fitExtent relies on this when it converts pixels to metres.
    plot->plotLayout()->setAlignCanvasToScales(true);

    // Start markers only; plotSources and plotGroups set their style, colour and size right after
    // initPlot.
    d->souMarker = new QwtSymbol(QwtSymbol::XCross, QBrush(Qt::red), QPen(Qt::red), QSize(1, 1));
    d->souCurve = new QwtPlotCurve(QString());
    d->grpMarker = new QwtSymbol(QwtSymbol::Rect, QBrush(Qt::black), QPen(Qt::black), QSize(2, 2));
    d->grpCurve = new QwtPlotCurve(QString());
    d->souCurve->setSymbol(d->souMarker);
    d->grpCurve->setSymbol(d->grpMarker);
    // One point buffer serves both layers and is cleared between them.
    QVector<QPointF> points;
    points.reserve(d->souGeos.size());
    for (const sgeo &source : qAsConst(d->souGeos))
        points.append(QPointF(source.source_x, source.source_y));
    d->souCurve->setSamples(points);
    points.clear();
    points.reserve(d->grpGeos.size());
    for (const rgeo &group : qAsConst(d->grpGeos))
        points.append(QPointF(group.group_x, group.group_y));
    d->grpCurve->setSamples(points);
    // Dots draws each station on its own, with no line joining one to the next.
    d->souCurve->setStyle(QwtPlotCurve::Dots);
    d->grpCurve->setStyle(QwtPlotCurve::Dots);
    d->souCurve->attach(plot);
    d->grpCurve->attach(plot);

    // Expanding around xBottom with ratio 1 on the other three axes keeps one metre the same
    // length on every axis whenever the canvas resizes.
    d->rescaler = new QwtPlotRescaler(plot->canvas(), QwtPlot::xBottom, QwtPlotRescaler::Expanding);
    d->rescaler->setAspectRatio(QwtPlot::yLeft, 1.0);
    d->rescaler->setAspectRatio(QwtPlot::yRight, 1.0);
    d->rescaler->setAspectRatio(QwtPlot::xTop, 1.0);

    plot->replot();
    plot->show();
    // Needs the extent and winWidth, both set before initPlot runs.
    sizeWindow();
}

void MapWindow::sizeWindow()
{
    int height = mapHeight(d->xMin, d->xMax, d->yMin, d->yMax, d->winWidth);
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect desktop = screen->availableGeometry();
        // Height and width are each capped at the desktop's size less 100 pixels. Without a
        // primary screen, neither cap applies.
        if (desktop.height() - 100 < height)
            height = desktop.height() - 100;
        if (desktop.width() - 100 < d->winWidth)
            d->winWidth = desktop.width() - 100;
    }
    resize(d->winWidth, height);
    // Keeps the window's top-left corner at or beyond 0 on both sides.
    if (x() < 0)
        move(0, y());
    if (y() < 0)
        move(x(), 0);
}

// The layers' own settings: the curve was filled and attached by initPlot.
void MapWindow::plotSources()
{
    // The slots read the controls themselves, so the argument passed here only repeats the current
    // value.
    on_souSymbol_currentIndexChanged(d->form.souSymbol->currentIndex());
    on_souColor_currentIndexChanged(d->form.souColor->currentIndex());
    on_souSize_valueChanged(d->form.souSize->value());
}

void MapWindow::plotGroups()
{
    on_grpSymbol_currentIndexChanged(d->form.grpSymbol->currentIndex());
    on_grpColor_currentIndexChanged(d->form.grpColor->currentIndex());
    on_grpSize_valueChanged(d->form.grpSize->value());
}

void MapWindow::on_souSymbol_currentIndexChanged(int)
{
    // The control is read again instead of using the argument. An index outside 0 to 2 keeps the
    // current style.
    const int index = d->form.souSymbol->currentIndex();
    if (index >= 0 && index <= 2)
        d->applySymbol(d->souMarker, d->souCurve, SourceStyles[index]);
}

void MapWindow::on_souColor_currentIndexChanged(int)
{
    d->applyColor(d->souMarker, d->souCurve, d->form.souColor->currentIndex());
}

void MapWindow::on_souSize_valueChanged(int)
{
    d->applySize(d->souMarker, d->souCurve, d->form.souSize->value());
}

void MapWindow::on_grpSymbol_currentIndexChanged(int)
{
    const int index = d->form.grpSymbol->currentIndex();
    if (index >= 0 && index <= 2)
        d->applySymbol(d->grpMarker, d->grpCurve, GroupStyles[index]);
}

void MapWindow::on_grpColor_currentIndexChanged(int)
{
    d->applyColor(d->grpMarker, d->grpCurve, d->form.grpColor->currentIndex());
}

void MapWindow::on_grpSize_valueChanged(int)
{
    d->applySize(d->grpMarker, d->grpCurve, d->form.grpSize->value());
}

void MapWindow::on_showSource_stateChanged(int arg1)
{
    // Hiding detaches the curve, which the destructor then deletes itself. Showing attaches it
    // again.
    const bool shown = arg1 == Qt::Checked;
    if (shown)
        d->souCurve->attach(d->plot);
    else
        d->souCurve->detach();
    // The layer's controls are enabled only while the layer is shown.
    d->form.souSymbol->setEnabled(shown);
    d->form.souColor->setEnabled(shown);
    d->form.souSize->setEnabled(shown);
    d->plot->replot();
}

void MapWindow::on_showGroup_stateChanged(int arg1)
{
    const bool shown = arg1 == Qt::Checked;
    if (shown)
        d->grpCurve->attach(d->plot);
    else
        d->grpCurve->detach();
    d->form.grpSymbol->setEnabled(shown);
    d->form.grpColor->setEnabled(shown);
    d->form.grpSize->setEnabled(shown);
    d->plot->replot();
}

void MapWindow::on_bgColor_currentIndexChanged(int index)
{
    // Indexes outside the four colours, such as -1 from an empty combo, are ignored.
    if (index < 0 || index > 3)
        return;
    d->plot->setCanvasBackground(BackgroundColors[index]);
    d->plot->replot();
}

void MapWindow::initBGColor()
{
    // Bounded by both the table and the combo's item count, so a combo with fewer items simply
    // gets fewer icons.
    for (int i = 0; i < 4 && i < d->form.bgColor->count(); ++i)
        d->form.bgColor->setItemIcon(i, backgroundIcon(BackgroundColors[i]));
}

void MapWindow::initSouColor()
{
    for (int i = 0; i < 3 && i < d->form.souColor->count(); ++i)
        d->form.souColor->setItemIcon(i, colorIcon(LayerColors[i]));
}

void MapWindow::initGrpColor()
{
    for (int i = 0; i < 3 && i < d->form.grpColor->count(); ++i)
        d->form.grpColor->setItemIcon(i, colorIcon(LayerColors[i]));
}

void MapWindow::setSouSymbol()
{
    for (int i = 0; i < 3 && i < d->form.souSymbol->count(); ++i)
        d->form.souSymbol->setItemIcon(i, QIcon(QLatin1String(SourceImages[i])));
}

void MapWindow::setGrpSymbol()
{
    for (int i = 0; i < 3 && i < d->form.grpSymbol->count(); ++i)
        d->form.grpSymbol->setItemIcon(i, QIcon(QLatin1String(GroupImages[i])));
}

void MapWindow::showEvent(QShowEvent *event)
{
    // The base class runs first. The zero-delay timer then fires only after the events already
    // queued.
    QMainWindow::showEvent(event);
    if (d->fitted)
        return;
    // Set before the timer, so a later show after hiding does not fit the view again.
    d->fitted = true;
    // After the layout's last resizes of the first show, which the rescaler follows.
    QTimer::singleShot(0, this, &MapWindow::fitExtent);
}

// The height rule sizes the window for a canvas of the extent's shape, but the canvas takes
// what the window's other parts leave, and the rescaler, which keeps one metre the same
// length on both axes, would cut off the top stations where the shapes differ. So the
// first view shows the whole extent, centred, at the scale that fits it; the rescaler takes
// over from there. An empty map's axes are left as they are.
void MapWindow::fitExtent()
{
    const double xSpan = double(d->xMax) - double(d->xMin);
    const double ySpan = double(d->yMax) - double(d->yMin);
    const double xCentre = (double(d->xMin) + double(d->xMax)) / 2;
    const double yCentre = (double(d->yMin) + double(d->yMax)) / 2;
    // A zero northing span passes: the scale then comes from the width alone.
    if (xSpan <= 0 || ySpan < 0)
        return;
    // New labels may widen the axes and so narrow the canvas: again until it keeps its size.
    for (int round = 0; round < 4; ++round) {
        const QSize canvas = d->plot->canvas()->contentsRect().size();
        if (canvas.isEmpty())
            return;
        // The larger of the two ratios fits both spans; the other axis gets extra room around its
        // centre. Example: 2000 m by 1000 m on 800 × 600 pixels gives max(2.5, 1.67) = 2.5 m per
        // pixel, so northing shows 750 m on each side of its centre.
        const double metresPerPixel = qMax(xSpan / canvas.width(), ySpan / canvas.height());
        const double xHalf = metresPerPixel * canvas.width() / 2;
        const double yHalf = metresPerPixel * canvas.height() / 2;
        d->plot->setAxisScale(QwtPlot::xBottom, xCentre - xHalf, xCentre + xHalf);
        d->plot->setAxisScale(QwtPlot::xTop, xCentre - xHalf, xCentre + xHalf);
        d->plot->setAxisScale(QwtPlot::yLeft, yCentre - yHalf, yCentre + yHalf);
        d->plot->setAxisScale(QwtPlot::yRight, yCentre - yHalf, yCentre + yHalf);
        // These apply the new scales and labels now, so the canvas size below is measured after
        // them.
        d->plot->updateAxes();
        d->plot->updateLayout();
        // Stops once the canvas keeps its size. After four rounds, the last scales stand.
        if (d->plot->canvas()->contentsRect().size() == canvas)
            break;
    }
    d->plot->replot();
}

void MapWindow::contextMenuEvent(QContextMenuEvent *)
{
    auto *menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(d->saveAction);
    menu->popup(QCursor::pos());
}

void MapWindow::slot_savePlot()
{
    QString name =
        KvFileDialog::getSaveFileName(this, tr("Save Image"), d->dataPath, tr("Images (*.png)"));
    if (name.isEmpty())
        return;
    // Any suffix other than png, in any case, gets ".png" added: "map.jpg" becomes "map.jpg.png",
    // while "map.PNG" stays as it is.
    if (QFileInfo(name).suffix().compare(QLatin1String("png"), Qt::CaseInsensitive) != 0)
        name += QLatin1String(".png");
    // Without the crosshair and the coordinate text in the picture.
    d->picker->setEnabled(false);
    // Draws the plot widget as it is shown, including the title, the axis titles and the footer.
    const QPixmap picture = d->plot->grab();
    picture.save(name);
    d->picker->setEnabled(true);
}
