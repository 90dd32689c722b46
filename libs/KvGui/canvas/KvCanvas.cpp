#include "KvCanvas.h"

#include "KvCanvasHelper.h"
#include "KvLinearScaleEngine.h"

#include <QBrush>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>

#include <qwt_plot_canvas.h>
#include <qwt_plot_grid.h>
#include <qwt_scale_widget.h>

class KvCanvasPrivate
{
public:
    explicit KvCanvasPrivate(KvCanvas *owner)
        : owner(owner)
    {
    }

    KvCanvas *owner;
    KvCanvasHelper *helper = nullptr;
    QScopedPointer<QwtPlotGrid> grid;
    //! The items of the last paint through a rounded border, kept for its memory.
    QImage layer;
};

KvCanvas::KvCanvas(QWidget *parent)
    : QwtPlot(parent)
    , d(new KvCanvasPrivate(this))
{
    enableAxis(QwtPlot::xTop, true);
    enableAxis(QwtPlot::yRight, true);
    enableAxis(QwtPlot::xBottom, false);
    for (int axis : {QwtPlot::xTop, QwtPlot::yLeft, QwtPlot::yRight})
        axisWidget(axis)->setMargin(0);
    axisWidget(QwtPlot::yRight)->setColorBarEnabled(true);
    setAxisScaleEngine(QwtPlot::xTop, new KvLinearScaleEngine(10));
    setAxisTitles();

    // The items drawn here belong to their controllers (a scene owns its views), so the
    // plot deletes none of them, whichever of the two goes first; the grid is its own.
    setAutoDelete(false);
    d->grid.reset(new QwtPlotGrid);
    d->grid->setPen(Qt::black, 0, Qt::DashLine);
    d->grid->enableX(false);
    d->grid->attach(this);

    setCanvasBackground(QBrush(Qt::white, Qt::SolidPattern));
    if (auto *plotCanvas = qobject_cast<QwtPlotCanvas *>(canvas())) {
        plotCanvas->setFrameShape(QFrame::StyledPanel);
        plotCanvas->setBorderRadius(5);
    }
    d->helper = new KvCanvasHelper(this, nullptr);
}

// The helper goes first: it may still hold tools that are off the canvas widget.
KvCanvas::~KvCanvas()
{
    delete d->helper;
}

void KvCanvas::clearAction()
{
    d->helper->clearAction();
}

bool KvCanvas::enablePicking(bool on)
{
    return d->helper->enableEdit(on);
}

void KvCanvas::setPickStyle(int style)
{
    d->helper->setPickStyle(style);
}

// The canvas widget clips what it draws to its rounded border, a path. The raster engine
// draws the many short lines of the wiggles and their fills fast only under a rectangular
// clip: under the path a screen takes several times as long. So the items are drawn on a
// layer clipped to the frame's inside, and only the layer goes through the rounded clip.
void KvCanvas::drawCanvas(QPainter *painter)
{
    const auto *plotCanvas = qobject_cast<const QwtPlotCanvas *>(canvas());
    const QPaintEngine *engine = painter->paintEngine();
    const QPaintDevice *device = painter->device();
    if (!plotCanvas || plotCanvas->borderRadius() <= 0 || !engine
        || engine->type() != QPaintEngine::Raster || !device
        || painter->transform().type() > QTransform::TxTranslate) {
        QwtPlot::drawCanvas(painter);
        return;
    }
    const QRect area = canvas()->contentsRect();
    const qreal ratio = device->devicePixelRatioF();
    const QSize pixels = (QSizeF(area.size()) * ratio).toSize();
    if (pixels.isEmpty())
        return;
    if (d->layer.size() != pixels)
        d->layer = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    d->layer.setDevicePixelRatio(ratio);
    d->layer.fill(Qt::transparent);
    QPainter items(&d->layer);
    items.translate(-area.topLeft());
    items.setClipRect(area);
    QwtPlot::drawCanvas(&items);
    items.end();
    painter->drawImage(area.topLeft(), d->layer);
}

void KvCanvas::changeEvent(QEvent *event)
{
    setAxisTitles();
    update();
    QwtPlot::changeEvent(event);
}

void KvCanvas::setAxisTitles()
{
    setAxisTitle(QwtPlot::yLeft, tr("Time[ms]"));
    setAxisTitle(QwtPlot::yRight, tr("Time[ms]"));
}
