/*
 * Builds a shown plot with fixed axis scales and maps canvas pixels back to axis values. Picker
 * tests use it to compare signalled points with expected plot coordinates.
 */
#include "PlotFixture.h"

#include <QTest>

#include <qwt_scale_map.h>

PlotFixture::PlotFixture()
{
    setAxisScale(QwtPlot::xBottom, 0.0, 100.0);
    setAxisScale(QwtPlot::yLeft, 0.0, 2000.0);
    resize(400, 300);
    show();
    QVERIFY(QTest::qWaitForWindowExposed(this));
    replot();
}

QPointF PlotFixture::plotPoint(const QPoint &pos) const
{
    return QPointF(canvasMap(QwtPlot::xBottom).invTransform(pos.x()),
                   canvasMap(QwtPlot::yLeft).invTransform(pos.y()));
}
