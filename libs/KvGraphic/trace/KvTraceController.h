#ifndef KVTRACECONTROLLER_H
#define KVTRACECONTROLLER_H

#include "KvGraphicGlobal.h"

#include "KvAbstractItemController.h"

#include <QPointF>
#include <QScopedPointer>
#include <QVector2D>
#include <QVector>

class KvTraceControllerPrivate;
class KvTraceModel;

//! One trace of a section, drawn in screen column index() at x = index() + 1 with y the time
//! in ms: the samples scaled by scale() column widths (clipped to one column width either
//! way when the display define truncates), shifted by offset() ms, between the display
//! define's start and end times. Every setter that sees a new value rebuilds the curve
//! (a NaN always counts as new); nothing is drawn before itemView() made the view.
class KVGRAPHIC_EXPORT KvTraceController : public KvAbstractItemController
{
public:
    //! Takes over \a model; index 0, scale 3, offset 0, value range (0, 0).
    KvTraceController(KvTraceModel *model, const QString &name);
    ~KvTraceController() override;

    //! The trace's curve, made on first use with the title "trace".
    KvAbstractItemView *itemView() override;

    KvTraceModel *traceModel() const;

    int index() const;
    void setIndex(int index);
    float scale() const;
    void setScale(float scale);
    float offset() const;
    void setOffset(float offset);
    //! The amplitude range the samples were normalised against; kept for the owner, not
    //! used for drawing.
    const QVector2D &valueRange() const;
    void setValueRange(const QVector2D &range);

    //! The curve of the current samples and settings: the baseline at the start time, the
    //! samples whose shifted times lie inside the model's time range (the last one replaced
    //! by the return to the baseline), the baseline down to the end time. Fewer than two
    //! samples or a zero time step give the baseline alone. Reads only, so it may run on
    //! another thread while nothing changes this controller or its model. \a points is
    //! resized to the curve and written over, so storage taken by takeCurve() is reused.
    void curvePoints(QVector<QPointF> &points) const;

    //! The points of the curve shown, the view left without them (none before itemView()
    //! made the view), for curvePoints() to write the next curve into. GUI thread only.
    QVector<QPointF> takeCurve();
    //! Shows \a points, made by curvePoints() (on any thread), as the curve; nothing before
    //! itemView() made the view. GUI thread only, as every change of a plot item.
    void showCurve(const QVector<QPointF> &points);

    //! Rebuilds the curve from the model and the settings.
    void update() override;

private:
    QScopedPointer<KvTraceControllerPrivate> d;
};

#endif
