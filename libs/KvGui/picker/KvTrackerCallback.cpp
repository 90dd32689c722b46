/*
 * Builds the styled tracker label used by both the zone picker and the zoomer.
 */
#include "KvTrackerCallback.h"

#include <QBrush>
#include <QPen>

#include <qwt_text.h>

QwtText kvCallbackTrackerText(const QString &text, const QColor &colour)
{
    QwtText label(text);
    label.setColor(Qt::white);
    label.setBorderPen(QPen(colour));
    label.setBorderRadius(3);
    QColor fill = colour;
    // An alpha of 170 out of 255 leaves the plot partly visible through the fill.
    fill.setAlpha(170);
    label.setBackgroundBrush(QBrush(fill, Qt::SolidPattern));
    return label;
}
