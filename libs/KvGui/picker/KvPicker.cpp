#include "KvPicker.h"

#include <QPainter>
#include <QPen>

#include <qwt_picker_machine.h>
#include <qwt_plot.h>

KvPicker::KvPicker(QWidget *canvas, int id)
    : QwtPlotPicker(QwtPlot::xBottom, QwtPlot::yLeft, QwtPicker::CrossRubberBand,
                    QwtPicker::AlwaysOff, canvas)
{
    Q_UNUSED(id)
    setStateMachine(new QwtPickerClickRectMachine);
    setRubberBandPen(QPen(Qt::red, 2, Qt::DashLine, Qt::SquareCap, Qt::BevelJoin));
}

KvPicker::~KvPicker() = default;

void KvPicker::setPickStyle(int style)
{
    switch (style) {
    case 0:
        setStateMachine(new QwtPickerDragLineMachine);
        break;
    case 1:
        setStateMachine(new QwtPickerClickRectMachine);
        break;
    case 2:
        setStateMachine(new QwtPickerPolygonMachine);
        break;
    default:
        break;
    }
}

void KvPicker::clear()
{
    reset();
}

void KvPicker::drawRubberBand(QPainter *painter) const
{
    // Every style shows the picked points connected, so a rectangle's two corners read as
    // the line of traces they cross.
    painter->drawPolyline(selection());
}
