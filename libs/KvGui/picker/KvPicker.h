#ifndef KVPICKER_H
#define KVPICKER_H

#include "KvGuiGlobal.h"

#include <qwt_plot_picker.h>

//! A picker of the plot canvas that selects traces: a line, two corners or a polygon of
//! canvas pixels, drawn as a red dashed polyline, on the bottom x and left y axes. Starts
//! with the click-rectangle machine.
class KVGUI_EXPORT KvPicker : public QwtPlotPicker
{
public:
    //! The picker on the plot's \a canvas widget. \a id numbers the pickers of one canvas
    //! for their owner and changes nothing in the picker.
    KvPicker(QWidget *canvas, int id);
    ~KvPicker() override;

    //! 0: drag line (press, drag, release: two points); 1: click rectangle (two clicks);
    //! 2: polygon (each click appends a point until the selection ends). Any other value
    //! keeps the current machine. A replaced machine is deleted.
    void setPickStyle(int style);

    //! Aborts the selection in progress, if any.
    void clear();

    //! Draws the selection so far as an open polyline with the prepared rubber-band pen.
    void drawRubberBand(QPainter *painter) const override;
};

#endif
