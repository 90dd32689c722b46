/*
 * Shows the plot coordinates under the mouse with two decimals each, on a white ground at alpha
 * 200 of 255.
 */
#include "XYPicker.h"

#include <qwt_text.h>

XYPicker::XYPicker(QWidget *canvas)
    : QwtPlotPicker(canvas)
{
}

XYPicker::~XYPicker() = default;

QwtText XYPicker::trackerTextF(const QPointF &pos) const
{
    QwtText text(QString::number(pos.x(), 'f', 2) + QStringLiteral(", ")
                 + QString::number(pos.y(), 'f', 2));
    QColor ground(Qt::white);
    ground.setAlpha(200);
    text.setBackgroundBrush(ground);
    return text;
}
