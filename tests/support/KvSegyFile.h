#ifndef KVSEGYFILE_H
#define KVSEGYFILE_H

#include "KvSegyTrace.h"

#include <QByteArray>
#include <QString>
#include <QVector>

//! A test SEG-Y file, big-endian, built byte by byte without the code under test.
//!
//! Layout: 3200-byte textual header, 400-byte binary header (interval at 3217, samples per trace
//! at 3221, format code at 3225), then every trace as a 240-byte header and its samples. Each
//! trace header gets its sample count (115) and interval (117) before the trace's own words.
//! Samples are encoded by the format code: 1 IBM float (truncated), 2 int32, 3 int16, 5 IEEE
//! float, 8 int8 (integers rounded to nearest, wrapped to the type); other codes store zero bytes
//! of the width SEG-Y gives them (4 for codes 4 and unknown ones, 8 for 6, 3 for 7).
struct KvSegyFile
{
    int format = 1;
    int interval = 1000;
    //! Samples per trace, in the binary header and in the layout; -1: the first trace's count.
    int samplesPerTrace = -1;
    //! Textual header; padded with blanks (or cut) to 3200 bytes.
    QByteArray text;
    //! Binary-header words by file position (3201-3600), written after the three fields above.
    QVector<KvSegyTrace::Word> binaryWords;
    QVector<KvSegyTrace> traces;
    //! Bytes of one more trace (a copy of the last one) left at the end, cut short.
    int partialTraceBytes = 0;

    //! A file of `count` traces of `samples` samples: FFID 1 + i / 10, channel 1 + i % 10, and
    //! sample j of trace i = 10 * (1 + i % 8) - j % 20, exact in every code.
    static KvSegyFile regular(int format, int count, int samples);
    //! `shots` shots of `traces` traces (IBM, 4 samples) whose FFIDs 1001, 1002, ... lie at
    //! byte 17 (4 bytes), channel 1 + i at 13; the standard FFID word at byte 9 holds
    //! 1 + shot / 2, so that read there, two shots pass for one.
    static KvSegyFile ffidAtByte17(int shots, int traces);
    //! The FFID of each run of records of an index file (16 bytes a record, the FFID as its
    //! first little-endian int32), in file order.
    static QVector<qint32> indexRuns(const QByteArray &index);

    static int bytesPerSample(int format);
    int layoutSamples() const;
    int traceBytes() const { return 240 + bytesPerSample(format) * layoutSamples(); }

    QByteArray bytes() const;
    QByteArray traceBytes(const KvSegyTrace &trace) const;
    //! Writes bytes() to path, replacing the file; false when it cannot.
    bool write(const QString &path) const;
};

#endif
