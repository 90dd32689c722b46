#ifndef SCENEFIXTURES_H
#define SCENEFIXTURES_H

#include "KvFbFile.h"
#include "KvSegyFile.h"

#include <QByteArray>
#include <QString>
#include <QVector>

//! A synthetic shot gather: one shot into a line of receivers 25 m apart, with a first
//! arrival (a Ricker wavelet of 30 Hz peaking at 1.0) along a straight line of 2 m/ms from
//! 30 ms. On request it also carries what a field record shows after it: ground roll, a
//! reflection and noise. Arrival times lie on the sample grid, so the first arrival's peak is
//! exactly one sample.
struct ShotGather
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
    //! One record a trace: FFID 10, channel, offset and trace number, the first break at
    //! arrival(trace), status 0, no fitted times.
    KvFbFile firstBreaks() const;
    //! The SEG-Y index file of segy(): FFID, channel, offset, trace number, little-endian.
    QByteArray index() const;
};

//! A SEG-Y index file written by hand: records (ffid, channel, offset, traceNumbers[i]).
QByteArray indexBytes(const QVector<int> &traceNumbers);

//! Writes \a bytes to \a path; false when it cannot.
bool writeFile(const QString &path, const QByteArray &bytes);
//! The bytes of \a path; empty when it cannot be read.
QByteArray readFile(const QString &path);

//! The first-break time (float at 60) and the status (int32 at 64) of record \a index of the
//! bytes of a first-break file, read by hand.
float storedTime(const QByteArray &file, int index);
qint32 storedStatus(const QByteArray &file, int index);

#endif
