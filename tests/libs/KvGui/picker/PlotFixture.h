#ifndef PLOTFIXTURE_H
#define PLOTFIXTURE_H

#include <QPointF>

#include <qwt_plot.h>

//! A shown 400 x 300 plot on the bottom x (0 to 100) and left y (0 to 2000) axes, for the
//! mouse tools to sit on.
class PlotFixture : public QwtPlot
{
public:
    PlotFixture();

    //! The point of the canvas pixel \a pos in the coordinates of the bottom and left axes.
    QPointF plotPoint(const QPoint &pos) const;
};

#endif
