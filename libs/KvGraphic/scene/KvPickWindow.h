#ifndef KVPICKWINDOW_H
#define KVPICKWINDOW_H

#include "KvGraphicGlobal.h"

#include <QVector2D>

//! The samples of one trace that a pick searches for its amplitude peak: from half the
//! picking sensitivity plus one sample before the picked time to half the sensitivity after
//! the sample before it, cut to the trace. Times are whole microseconds on the trace's own
//! sample grid, so that 250 and 500 us data snap to their true sample times.
class KVGRAPHIC_EXPORT KvPickWindow
{
public:
    //! The window of a pick at \a timeMs on a trace of \a samples samples, \a intervalUs
    //! apart (1000 when not positive, as the SEG-Y parser reads such a file), with the
    //! picking sensitivity \a sensitivityMs. The time is truncated to whole microseconds
    //! and lowered to a sample; a time that is not finite, or a trace without samples,
    //! gives an empty window at 0.
    KvPickWindow(double timeMs, int intervalUs, int sensitivityMs, int samples);

    //! The first and the last sample of the window (the last may lie beyond the trace's
    //! end, where the parser stops); the last is below the first for an empty window.
    int firstSample() const { return m_first; }
    int lastSample() const { return m_last; }
    bool isEmpty() const { return m_last < m_first; }

    //! The sample interval the window was laid on, in microseconds.
    int intervalUs() const { return m_interval; }
    //! The time of the first sample, in microseconds.
    qint64 startUs() const { return qint64(m_first) * m_interval; }

    //! The window in ms for KvSegyParser::traceAt. Both ends lie half a sample after their
    //! sample, so that the float times cannot round onto a neighbour, and the end is never
    //! 0 (which the parser reads as the trace's last sample).
    QVector2D timeWindow() const;

private:
    int m_interval;
    int m_first = 0;
    int m_last = -1;
};

#endif
