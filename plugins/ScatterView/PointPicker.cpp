/*
 * Formats the tracker text at a plot position given in bottom- and left-axis coordinates, on a
 * translucent white background.
 */
#include "PointPicker.h"

#include <qwt_plot.h>
#include <qwt_text.h>

PointPicker::PointPicker(QWidget *canvas)
    : QwtPlotPicker(QwtPlot::xBottom, QwtPlot::yLeft, canvas)
{
}

PointPicker::~PointPicker() = default;

QwtText PointPicker::trackerTextF(const QPointF &pos) const
{
    if (textHidden)
        return QwtText();
    // Both values are rounded to whole numbers: 1234.6 m reads 1235.
    QwtText text(QStringLiteral("(") + QString::number(pos.x(), 'f', 0) + tr(" m, ")
                 + QString::number(pos.y(), 'f', 0) + QLatin1Char(' ') + tr("ms")
                 + QStringLiteral(")"));
    text.setBackgroundBrush(QColor(255, 255, 255, 200));
    return text;
}
