#include "KvTraceView.h"

#include <QPainter>

#include <qwt_scale_map.h>

class KvTraceViewPrivate
{
public:
    explicit KvTraceViewPrivate(KvTraceView *owner)
        : owner(owner)
    {
    }

    KvTraceView *owner;
};

KvTraceView::KvTraceView(const QString &title)
    : KvAbstractItemView(title)
    , d(new KvTraceViewPrivate(this))
{
    setTitle(title);
    setOrientation(Qt::Horizontal);
}

KvTraceView::~KvTraceView() = default;

void KvTraceView::fillCurve(QPainter *painter, const QwtScaleMap &xMap, const QwtScaleMap &yMap,
                            const QRectF &canvasRect, QPolygonF &polygon) const
{
    if (brush().style() == Qt::NoBrush)
        return;
    const double base = xMap.transform(baseline());
    if (!(base < canvasRect.right()))
        return;
    painter->save();
    painter->setClipRect(QRectF(QPointF(qMax(canvasRect.left(), base), canvasRect.top()),
                                canvasRect.bottomRight()),
                         Qt::IntersectClip);
    QwtPlotCurve::fillCurve(painter, xMap, yMap, canvasRect, polygon);
    painter->restore();
}
