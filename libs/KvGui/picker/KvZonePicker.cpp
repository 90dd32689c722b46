/*
 * Implements a drag picker over an x range. The callback and context live in the private part, and
 * trackerTextF() either passes through to Qwt or wraps the callback's text as a label.
 * drawRubberBand() shades a vertical band between the dragged x positions, covering the full
 * height of the pick area.
 */
#include "KvZonePicker.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <qwt_picker_machine.h>
#include <qwt_plot.h>
#include <qwt_text.h>

class KvZonePickerPrivate
{
public:
    explicit KvZonePickerPrivate(KvZonePicker *owner)
        : owner(owner)
    {
    }

    KvZonePicker *owner;
    KvTrackerCallback callback = nullptr;
    void *context = nullptr;
};

KvZonePicker::KvZonePicker(QWidget *canvas)
    : QwtPlotPicker(QwtPlot::xBottom, QwtPlot::yLeft, QwtPicker::CrossRubberBand,
                    QwtPicker::AlwaysOn, canvas)
    , d(new KvZonePickerPrivate(this))
{
    // Press starts the selection, dragging moves the second point and release ends it, so the
    // finished selection has two points.
    setStateMachine(new QwtPickerDragRectMachine);
    // Only the callback labels take this green. The band itself is drawn in dark blue.
    setRubberBandPen(QPen(Qt::darkGreen, 1, Qt::DashLine, Qt::SquareCap, Qt::BevelJoin));
}

KvZonePicker::~KvZonePicker() = default;

void KvZonePicker::setTrackerCallback(KvTrackerCallback callback, void *context)
{
    d->callback = callback;
    d->context = context;
}

void KvZonePicker::drawRubberBand(QPainter *painter) const
{
    const QPolygon points = selection();
    // The selection is empty before a drag has started.
    if (points.isEmpty())
        return;
    // Only the x range is chosen, so the band spans the canvas from top to bottom.
    const QRect area = pickArea().boundingRect().toAlignedRect();
    // Sorting the two x values lets a leftward drag work: points at 300 and 120 give left 120 and
    // width 180.
    const int left = qMin(points.first().x(), points.last().x());
    const int right = qMax(points.first().x(), points.last().x());
    QColor pen(Qt::darkBlue);
    pen.setAlpha(100);
    QColor fill(Qt::darkBlue);
    fill.setAlpha(20);
    // Saving and restoring keeps this pen and brush from leaking into the rest of the painting.
    painter->save();
    painter->setPen(pen);
    painter->setBrush(QBrush(fill, Qt::SolidPattern));
    // A stroked rectangle reaches one pixel past its width: the outline lies on both x.
    painter->drawRect(QRect(left, area.top(), right - left, area.height() - 1));
    painter->restore();
}

QwtText KvZonePicker::trackerTextF(const QPointF &position) const
{
    if (!d->callback)
        return QwtPlotPicker::trackerTextF(position);
    return kvCallbackTrackerText(d->callback(d->context, position), rubberBandPen().color());
}
