#ifndef KVZONEITEM_H
#define KVZONEITEM_H

#include <qwt_plot_zoneitem.h>

//! An interval of the x axis shaded over the full height of the plot, shown in the legend;
//! drawn above the histogram (z 11).
class KvZoneItem : public QwtPlotZoneItem
{
public:
    explicit KvZoneItem(const QString &title);
};

#endif
