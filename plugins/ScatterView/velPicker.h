#ifndef VELPICKER_H
#define VELPICKER_H

#include <qwt_plot_picker.h>

//! Measures an apparent velocity: a press of the left button fixes the first point, a dashed
//! line follows the mouse to the second with " ( V = 5000 m/s ) ", and the next press ends
//! the measurement. Nothing is stored or emitted.
class velPicker : public QwtPlotPicker
{
    Q_OBJECT

public:
    explicit velPicker(QWidget *canvas);
    ~velPicker() override;

protected:
    //! The line between the picked points.
    void drawRubberBand(QPainter *painter) const override;
    //! Offset difference over time difference, in m/s; empty until two distinct points are
    //! picked.
    QwtText trackerTextF(const QPointF &pos) const override;
};

#endif
