#ifndef KVZOOMER_H
#define KVZOOMER_H

#include "KvGuiGlobal.h"
#include "KvTrackerCallback.h"

#include <QScopedPointer>

#include <qwt_plot_zoomer.h>

class KvZoomerPrivate;

//! Zooms the plot into a dragged rectangle and replots; works on the plot's default axes
//! (the bottom x axis, or the top one when only that is shown, and likewise for y). The
//! tracker text is always shown.
class KVGUI_EXPORT KvZoomer : public QwtPlotZoomer
{
public:
    explicit KvZoomer(QWidget *canvas);
    ~KvZoomer() override;

    //! The tracker text comes from \a callback, called with \a context; a null callback
    //! restores the zoomer's own coordinates.
    void setTrackerCallback(KvTrackerCallback callback, void *context);

protected:
    QwtText trackerTextF(const QPointF &position) const override;

private:
    QScopedPointer<KvZoomerPrivate> d;
};

#endif
