#ifndef KVBASEUTILGAIN_H
#define KVBASEUTILGAIN_H

#include "KvBaseGlobal.h"

#include <QPolygonF>
#include <QVector>

//! Trace gain control and polyline simplification.
namespace KvBaseUtil {

//! Automatic gain control of every trace in place, in parallel on the global thread pool:
//! each sample is divided by the RMS of the windowLength / interval samples centred on it
//! (at least 3, at most the trace mirrored at both ends). Blocks until all traces are done.
//! Nothing happens when there are no traces, the first one is empty, or interval is 0.
KVBASE_EXPORT void qAGC(QVector<QVector<double>> &traces, int windowLength, short interval);

//! Douglas-Peucker simplification: the points of polyline that lines through fewer points
//! would miss by more than tolerance, in their input order (always both end points).
KVBASE_EXPORT QPolygonF reducePolygon(const QPolygonF &polyline, float tolerance);

} // namespace KvBaseUtil

#endif
