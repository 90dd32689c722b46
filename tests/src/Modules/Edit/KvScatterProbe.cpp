/*
 * Gives the tests access to a scatter plot's items and pixels. The curves are told apart only by
 * their position in the plot's list of curves: first the unselected points, second the selected
 * points, third the picker's vertices. The outline is the first shape item. Plot positions become
 * canvas pixels through the bottom and left axis maps.
 */
#include "KvScatterProbe.h"

#include <qwt_plot.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_shapeitem.h>

namespace {

QwtPlotCurve *curve(const QwtPlot &plot, int index)
{
    const QwtPlotItemList curves = plot.itemList(QwtPlotItem::Rtti_PlotCurve);
    // Null when the plot has no curve at this index, e.g. index 2 on a plot of two curves.
    return index < curves.size() ? static_cast<QwtPlotCurve *>(curves.at(index)) : nullptr;
}

} // namespace

QwtPlotCurve *KvScatterProbe::unselectedCurve(const QwtPlot &plot)
{
    return curve(plot, 0);
}

QwtPlotCurve *KvScatterProbe::selectedCurve(const QwtPlot &plot)
{
    return curve(plot, 1);
}

QwtPlotCurve *KvScatterProbe::vertexCurve(const QwtPlot &plot)
{
    return curve(plot, 2);
}

QwtPlotShapeItem *KvScatterProbe::outline(const QwtPlot &plot)
{
    const QwtPlotItemList shapes = plot.itemList(QwtPlotItem::Rtti_PlotShape);
    return shapes.isEmpty() ? nullptr : static_cast<QwtPlotShapeItem *>(shapes.first());
}

QPolygonF KvScatterProbe::polygon(std::initializer_list<QPointF> points)
{
    return QPolygonF(QVector<QPointF>(points));
}

QPolygonF KvScatterProbe::samples(const QwtPlotCurve *curve)
{
    QPolygonF points;
    // A null curve gives an empty polygon, so vertexPixels is empty without a vertex curve.
    for (size_t i = 0; curve && i < curve->dataSize(); ++i)
        points.append(curve->sample(int(i)));
    return points;
}

QPoint KvScatterProbe::pixel(const QwtPlot &plot, const QPointF &position)
{
    // Rounded to whole pixels, as mouse events need.
    return QPoint(qRound(plot.transform(QwtPlot::xBottom, position.x())),
                  qRound(plot.transform(QwtPlot::yLeft, position.y())));
}

QVector<QPoint> KvScatterProbe::vertexPixels(const QwtPlot &plot)
{
    QVector<QPoint> pixels;
    for (const QPointF &vertex : samples(vertexCurve(plot)))
        pixels.append(pixel(plot, vertex));
    return pixels;
}
