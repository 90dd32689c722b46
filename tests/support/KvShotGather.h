#ifndef KVSHOTGATHER_H
#define KVSHOTGATHER_H

#include "KvFbFile.h"
#include "KvSegyFile.h"

#include <QByteArray>

//! A synthetic shot gather: one shot into a line of receivers 25 m apart, with a first
//! arrival (a Ricker wavelet of 30 Hz peaking at 1.0) along a straight line of 2 m/ms from
//! 30 ms. On request it also carries what a field record shows after it: ground roll, a
//! reflection and noise. Arrival times lie on the sample grid, so the first arrival's peak is
//! exactly one sample.
struct KvShotGather
{
    int traces = 48;
    int intervalUs = 1000;
    int samples = 1000;
    //! Ground roll, a reflection and noise, for pictures; the peaks of the first arrival stay.
    bool fieldLike = false;

    int offset(int trace) const { return 25 * (trace + 1); }
    //! The time of the first arrival's peak on a trace, in ms.
    double arrival(int trace) const;
    double sample(int trace, int index) const;

    KvSegyFile segy() const;
    //! A Ricker wavelet of \a frequencyHz peaking at 1.0 at \a ms 0.
    static double ricker(double frequencyHz, double ms);
    //! Small, fixed noise in -1 ... 1 for a trace and sample index.
    static double noise(int trace, int index);
    //! One record a trace: FFID 10, channel, offset and trace number, the first break at
    //! arrival(trace), status 0, no fitted times.
    KvFbFile firstBreaks() const;
    //! The SEG-Y index file of segy(): FFID, channel, offset, trace number, little-endian.
    QByteArray index() const;
};

#endif
