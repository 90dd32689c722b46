#ifndef KVZONEPICKER_H
#define KVZONEPICKER_H

#include "KvGuiGlobal.h"
#include "KvTrackerCallback.h"

#include <QScopedPointer>

#include <qwt_plot_picker.h>

class KvZonePickerPrivate;

//! Selects a range of the bottom x axis by dragging: the band between the two x positions
//! is shaded over the whole canvas height, and selected(const QRectF&) delivers the dragged
//! rectangle in plot coordinates. The tracker text is always shown.
class KVGUI_EXPORT KvZonePicker : public QwtPlotPicker
{
public:
    explicit KvZonePicker(QWidget *canvas);
    ~KvZonePicker() override;

    //! The tracker text comes from \a callback, called with \a context; a null callback
    //! restores the plot picker's own coordinates.
    void setTrackerCallback(KvTrackerCallback callback, void *context);

    //! Shades the band between the x positions of the selection's first and last points.
    void drawRubberBand(QPainter *painter) const override;

protected:
    QwtText trackerTextF(const QPointF &position) const override;

private:
    QScopedPointer<KvZonePickerPrivate> d;
};

#endif
