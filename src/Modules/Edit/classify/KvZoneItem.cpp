/*
 * Sets up a titled plot zone shaded over an x interval and listed in the legend.
 */
#include "KvZoneItem.h"

#include <qwt_text.h>

KvZoneItem::KvZoneItem(const QString &title)
{
    setTitle(QwtText(title));
    // A z of 11 draws the zone above plot items with a lower z.
    setZ(11);
    setOrientation(Qt::Vertical);
    setItemAttribute(QwtPlotItem::Legend, true);
}
