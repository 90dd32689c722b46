#ifndef XYPICKER_H
#define XYPICKER_H

#include <qwt_plot_picker.h>

//! The map's coordinate read-out: easting and northing under the mouse, "1234.50, 5678.00",
//! on a half-transparent white ground.
class XYPicker : public QwtPlotPicker
{
    Q_OBJECT

public:
    //! On \a canvas, with the bottom and left axes.
    explicit XYPicker(QWidget *canvas);
    ~XYPicker() override;

    QwtText trackerTextF(const QPointF &pos) const override;
};

#endif
