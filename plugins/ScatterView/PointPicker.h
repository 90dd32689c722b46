#ifndef POINTPICKER_H
#define POINTPICKER_H

#include <qwt_plot_picker.h>

//! The readout of the offset and time under the mouse, "(1235 m, 87 ms)", on the bottom and
//! left axes. Its user sets the tracker mode, state machine and rubber band.
class PointPicker : public QwtPlotPicker
{
    Q_OBJECT

public:
    explicit PointPicker(QWidget *canvas);
    ~PointPicker() override;

    //! The readout is empty while this is set; the plot window flips it.
    bool textHidden = false;

protected:
    QwtText trackerTextF(const QPointF &pos) const override;
};

#endif
