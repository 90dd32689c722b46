/*
 * Draws a dashed line between two clicked plot points and shows the apparent velocity between them
 * as tracker text, converting canvas pixels to values on the bottom and left axes.
 */
#include "velPicker.h"

#include <qwt_painter.h>
#include <qwt_picker_machine.h>
#include <qwt_plot.h>
#include <qwt_text.h>

#include <QPainter>

#include <cmath>

velPicker::velPicker(QWidget *canvas)
    : QwtPlotPicker(QwtPlot::xBottom, QwtPlot::yLeft, QwtPicker::CrossRubberBand,
                    QwtPicker::ActiveOnly, canvas)
{
    setStateMachine(new QwtPickerClickRectMachine);
    setRubberBandPen(QPen(QBrush(Qt::black), 2, Qt::DashLine, Qt::SquareCap, Qt::BevelJoin));
}

velPicker::~velPicker() = default;

void velPicker::drawRubberBand(QPainter *painter) const
{
    painter->setPen(rubberBandPen());
    QwtPainter::drawPolyline(painter, selection());
}

QwtText velPicker::trackerTextF(const QPointF &) const
{
    const QPolygon points = selection();
    if (points.size() < 2 || points.at(1) == points.at(0))
        return QwtText();
    const QPointF first = invTransform(points.first());
    const QPointF last = invTransform(points.last());
    // Both differences are absolute, so the direction of the line does not matter: 1000 m over 200
    // ms gives 1000 / 200 * 1000 = 5000 m/s, where the factor 1000 converts milliseconds.
    const float dx = float(std::fabs(last.x() - first.x()));
    const float dt = float(std::fabs(last.y() - first.y()));
    // A horizontal line gives dt 0, and the quotient is infinite.
    const double velocity = double(dx / dt) * 1000.0;
    QwtText text(QStringLiteral(" ( V = ") + QString::number(velocity, 'f', 0) + tr(" m/s ) "));
    text.setColor(Qt::darkRed);
    text.setBackgroundBrush(QColor(255, 255, 255, 200));
    return text;
}
