#ifndef KVFBVIEW_H
#define KVFBVIEW_H

#include "KvGraphicGlobal.h"

#include "KvAbstractItemView.h"

#include <QScopedPointer>

class KvFBViewPrivate;

//! The mark of one first break: a symbol without line. A second curve beside it marks the
//! fitted (model) time with a green cross; it joins the plot this view joins, and keeps
//! its own visibility, so that hiding the first breaks leaves the fitted times shown.
class KVGRAPHIC_EXPORT KvFBView : public KvAbstractItemView
{
public:
    explicit KvFBView(const QString &title = QStringLiteral("firstBreak"));
    ~KvFBView() override;

    //! Puts the fitted-time mark at \a point, shown or hidden.
    void displayFittingTime(const QPointF &point, bool visible);

    const QwtPlotCurve *fittingTimeCurve() const;

protected:
    //! Attaches the fitted-time curve to the plot this view was attached to.
    void processAttached() override;

private:
    QScopedPointer<KvFBViewPrivate> d;
};

#endif
