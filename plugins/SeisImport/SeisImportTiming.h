#ifndef SEISIMPORTTIMING_H
#define SEISIMPORTTIMING_H

#include <QString>

//! The sampling of one conversion card. The input interval stays in microseconds, so that
//! intervals below or between whole milliseconds give the right sample counts and times:
//! the samples of t ms are t x 1000 / intervalUs.
struct SeisImportTiming
{
    //! YDF files keep the interval and the gates in 16 bits of milliseconds and samples.
    static constexpr int MaxOutputInterval = 32;
    static constexpr int MaxTraceLength = 32767;

    int intervalUs = 0;
    int samples = 0;
    //! (samples - 1) x intervalUs / 1000, in whole ms.
    qint64 traceLength = 0;
    //! The interval the options chose, in ms.
    int chosenDt = 8;
    //! The output interval in ms: a whole multiple of the input interval.
    int outDt = 8;
    //! The output names' tag of outDt; empty unless it is 1, 2, 4 or 8 ms.
    QString intervalTag;

    //! The sampling of \a samples samples \a intervalUs apart (above 0) written at the
    //! interval chosen by \a samRateIndex.
    static SeisImportTiming of(int intervalUs, int samples, int samRateIndex);
    //! \a chosenMs when it is a whole multiple of \a intervalUs (above 0); else the largest
    //! whole number of ms below it that is one, or, when none is, the smallest one above it.
    static int outputInterval(int chosenMs, int intervalUs);

    //! Whether outDt differs from the chosen interval.
    bool changed() const { return outDt != chosenDt; }
    //! Whether the interval and the trace length fit the 16-bit fields of a YDF file.
    bool fitsYdf() const { return outDt <= MaxOutputInterval && traceLength <= MaxTraceLength; }
};

#endif
