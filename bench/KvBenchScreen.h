#ifndef KVBENCHSCREEN_H
#define KVBENCHSCREEN_H

#include "KvTraceView.h"

#include <qwt_plot.h>

//! The traces drawn on \a plot that show a wiggle: a trace the parser could not read, or
//! read as silence, is a straight line and does not count. What a benchmark of screens
//! checks against the traces a screen holds.
inline int liveTraces(const QwtPlot *plot)
{
    int live = 0;
    for (const QwtPlotItem *item : plot->itemList(QwtPlotItem::Rtti_PlotCurve)) {
        const auto *trace = dynamic_cast<const KvTraceView *>(item);
        if (!trace || !trace->isVisible() || trace->dataSize() == 0)
            continue;
        const double baseline = trace->sample(0).x();
        for (size_t i = 1; i < trace->dataSize(); ++i) {
            if (trace->sample(int(i)).x() != baseline) {
                ++live;
                break;
            }
        }
    }
    return live;
}

#endif
