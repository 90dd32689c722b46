#include "KvCanvas.h"

#include "KvCanvasHelper.h"
#include "KvLinearScaleEngine.h"

#include <QBrush>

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
