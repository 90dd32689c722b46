/*
 * Right-click picker that turns the start of a selection into a context-menu request at the global
 * cursor position.
 */
#include "KvContextMenuPicker.h"

#include <QCursor>

#include <qwt_picker_machine.h>
#include <qwt_plot.h>

KvContextMenuPicker::KvContextMenuPicker(QWidget *canvas)
    : QwtPlotPicker(QwtPlot::xBottom, QwtPlot::yLeft, QwtPicker::NoRubberBand,
                    QwtPicker::AlwaysOff, canvas)
{
    setStateMachine(new QwtPickerClickPointMachine);
    // This replaces the default patterns, so only a plain right click starts a selection.
    setMousePattern(QVector<MousePattern>{MousePattern(Qt::RightButton, Qt::NoModifier)});
    connect(this, &QwtPicker::activated, this, &KvContextMenuPicker::slotActived);
}

KvContextMenuPicker::~KvContextMenuPicker() = default;

void KvContextMenuPicker::clear()
{
    reset();
}

void KvContextMenuPicker::slotActived(bool on)
{
    // The matching activated(false) at the end of the selection is ignored, so each click gives
    // one request.
    if (on)
        emit customContextMenuRequested(QCursor::pos());
}
