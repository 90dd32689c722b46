/*
 * Invisible picker whose tracker machine follows the mouse, so the moved signals fire while
 * nothing is drawn.
 */
#include "KvTracker.h"

#include <QPen>

#include <qwt_picker_machine.h>
#include <qwt_plot.h>

KvTracker::KvTracker(QWidget *canvas)
    : QwtPlotPicker(QwtPlot::xBottom, QwtPlot::yLeft, QwtPicker::CrossRubberBand,
                    QwtPicker::AlwaysOff, canvas)
{
    setStateMachine(new QwtPickerTrackerMachine);
    // With no pen, the cross rubber band stays invisible.
    setRubberBandPen(QPen(Qt::NoPen));
}

KvTracker::~KvTracker() = default;
