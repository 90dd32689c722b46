#ifndef KVSCATTERPROBE_H
#define KVSCATTERPROBE_H

#include <QPoint>
#include <QPolygonF>

#include <initializer_list>

class QwtPlot;
class QwtPlotCurve;
class QwtPlotShapeItem;

//! What the tests read of a scatter plot: its items in the order the plot attaches them
//! (unselected points, selected points, the picker's vertices; the outline), and positions
//! on its canvas.
namespace KvScatterProbe {

QwtPlotCurve *unselectedCurve(const QwtPlot &plot);
QwtPlotCurve *selectedCurve(const QwtPlot &plot);
QwtPlotCurve *vertexCurve(const QwtPlot &plot);
QwtPlotShapeItem *outline(const QwtPlot &plot);

//! Qt 5's QPolygonF takes no list of points.
QPolygonF polygon(std::initializer_list<QPointF> points);
QPolygonF samples(const QwtPlotCurve *curve);
//! The canvas pixel of a plot position (offset, time).
QPoint pixel(const QwtPlot &plot, const QPointF &position);
//! The pixels of the vertices.
QVector<QPoint> vertexPixels(const QwtPlot &plot);

} // namespace KvScatterProbe

#endif
