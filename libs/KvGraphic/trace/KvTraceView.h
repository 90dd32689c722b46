#ifndef KVTRACEVIEW_H
#define KVTRACEVIEW_H

#include "KvGraphicGlobal.h"

#include "KvAbstractItemView.h"

#include <QScopedPointer>

class KvTraceViewPrivate;

//! The curve of one trace: a vertical wiggle whose series runs along the time axis, so that
//! the curve is filled towards the vertical line x = baseline(); only the part right of the
//! baseline (the positive lobes) is filled.
class KVGRAPHIC_EXPORT KvTraceView : public KvAbstractItemView
{
public:
    explicit KvTraceView(const QString &title = QStringLiteral("trace"));
    ~KvTraceView() override;

protected:
    //! Fills only right of the baseline; nothing without a brush or when the baseline lies at
    //! or beyond the canvas's right edge.
    void fillCurve(QPainter *painter, const QwtScaleMap &xMap, const QwtScaleMap &yMap,
                   const QRectF &canvasRect, QPolygonF &polygon) const override;

private:
    QScopedPointer<KvTraceViewPrivate> d;
};

#endif
