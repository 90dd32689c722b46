/*
 * Draws one first-break symbol and, beside it, a fitted-time cross held in a second curve owned by
 * the private part. That curve joins the same plot in `processAttached`, and `displayFittingTime`
 * moves it and sets its own visibility.
 */
#include "KvFBView.h"

#include <qwt_symbol.h>

class KvFBViewPrivate
{
public:
    explicit KvFBViewPrivate(KvFBView *owner)
        : owner(owner)
    {
        // No line: each curve holds a single point.
        fittingTime.setStyle(QwtPlotCurve::NoCurve);
        fittingTime.setSymbol(new QwtSymbol(
            QwtSymbol::Cross, QBrush(Qt::NoBrush),
            QPen(QBrush(Qt::green), 1.5, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin),
            QSize(8, 8)));
    }

    KvFBView *owner;
    QwtPlotCurve fittingTime;
};

KvFBView::KvFBView(const QString &title)
    : KvAbstractItemView(title)
    , d(new KvFBViewPrivate(this))
{
    setTitle(title);
    setStyle(QwtPlotCurve::NoCurve);
}

KvFBView::~KvFBView() = default;

void KvFBView::displayFittingTime(const QPointF &point, bool visible)
{
    d->fittingTime.setSamples(QVector<QPointF>{point});
    d->fittingTime.setVisible(visible);
}

const QwtPlotCurve *KvFBView::fittingTimeCurve() const
{
    return &d->fittingTime;
}

void KvFBView::processAttached()
{
    // Without this call the fitted-time curve would never reach the plot, since only the view
    // itself is attached from outside.
    d->fittingTime.attach(plot());
}
