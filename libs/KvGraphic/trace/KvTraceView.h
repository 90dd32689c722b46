#ifndef KVTRACEVIEW_H
#define KVTRACEVIEW_H

#include "KvGraphicGlobal.h"

#include "KvAbstractItemView.h"

#include <QScopedPointer>

class KvTraceViewPrivate;

//! The curve of one trace: a vertical wiggle whose series runs along the time axis, so that
//! the curve is filled towards the vertical line x = baseline(); only the part right of the
//! baseline (the positive lobes) is filled.
//!
//! A screen holds hundreds of traces of thousands of samples, several to a pixel row, so
//! the curve is drawn a pixel row at a time: on a raster device at its own resolution as one
//! span of fill and one of line a row, elsewhere as a polyline of at most four points a row
//! (the first, the leftmost, the rightmost and the last, in their order). Either leaves the
//! picture as it is at a fraction of the cost.
class KVGRAPHIC_EXPORT KvTraceView : public KvAbstractItemView
{
public:
    explicit KvTraceView(const QString &title = QStringLiteral("trace"));
    ~KvTraceView() override;

    //! The points shown, the curve left with none: the caller holds their only share and can
    //! write the next curve over their storage without a copy.
    QVector<QPointF> takeSamples();

protected:
    //! The line and the fill of samples \a from to \a to.
    void drawLines(QPainter *painter, const QwtScaleMap &xMap, const QwtScaleMap &yMap,
                   const QRectF &canvasRect, int from, int to) const override;

    //! Fills only right of the baseline; nothing without a brush or when the baseline lies at
    //! or beyond the canvas's right edge.
    void fillCurve(QPainter *painter, const QwtScaleMap &xMap, const QwtScaleMap &yMap,
                   const QRectF &canvasRect, QPolygonF &polygon) const override;

private:
    QScopedPointer<KvTraceViewPrivate> d;
};

#endif
