/*
 * Zoomer that always shows tracker text and can take that text from a registered callback and
 * context, styled the same way as the zone picker's label.
 */
#include "KvZoomer.h"

#include <QPen>

#include <qwt_text.h>

class KvZoomerPrivate
{
public:
    explicit KvZoomerPrivate(KvZoomer *owner)
        : owner(owner)
    {
    }

    KvZoomer *owner;
    KvTrackerCallback callback = nullptr;
    void *context = nullptr;
};

KvZoomer::KvZoomer(QWidget *canvas)
    : QwtPlotZoomer(canvas, true)
    , d(new KvZoomerPrivate(this))
{
    setTrackerMode(QwtPicker::AlwaysOn);
    // This colour also frames and fills the callback labels.
    setRubberBandPen(QPen(Qt::darkGreen));
}

KvZoomer::~KvZoomer() = default;

void KvZoomer::setTrackerCallback(KvTrackerCallback callback, void *context)
{
    d->callback = callback;
    d->context = context;
}

QwtText KvZoomer::trackerTextF(const QPointF &position) const
{
    // Without a callback, the label shows the zoomer's own coordinate text.
    if (!d->callback)
        return QwtPlotZoomer::trackerTextF(position);
    return kvCallbackTrackerText(d->callback(d->context, position), rubberBandPen().color());
}
