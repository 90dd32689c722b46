#ifndef KVSEGYTRACE_H
#define KVSEGYTRACE_H

#include <QVector>
#include <QtGlobal>

//! One trace of a test SEG-Y file: header words by 1-based byte position, and its samples.
//!
//! Words are written in the order they were set, so a later word wins where two overlap.
struct KvSegyTrace
{
    //! Standard SEG-Y trace-header positions, and the system's default line/station words.
    enum Position {
        Ffid = 9,
        Channel = 13,
        Offset = 37,
        GroupElev = 41,
        SourceElev = 45,
        SourceDepth = 49,
        CoordinateScalar = 71,
        SourceX = 73,
        SourceY = 77,
        GroupX = 81,
        GroupY = 85,
        Samples = 115,
        Interval = 117,
        SourceLine = 181,
        SourceStation = 185,
        GroupLine = 189,
        GroupStation = 193,
    };

    struct Word
    {
        int position; //!< 1-based byte position
        int bytes;    //!< 1, 2 or 4
        qint64 value; //!< its low `bytes` bytes are stored
    };

    QVector<Word> words;
    QVector<double> samples;

    KvSegyTrace &set(int position, int bytes, qint64 value);

    KvSegyTrace &ffid(qint32 value) { return set(Ffid, 4, value); }
    KvSegyTrace &channel(qint32 value) { return set(Channel, 4, value); }
    KvSegyTrace &offset(qint32 value) { return set(Offset, 4, value); }
    KvSegyTrace &elevations(qint32 group, qint32 source, qint32 sourceDepth);
    KvSegyTrace &scalar(qint16 value) { return set(CoordinateScalar, 2, value); }
    KvSegyTrace &source(qint32 x, qint32 y);
    KvSegyTrace &group(qint32 x, qint32 y);
    KvSegyTrace &sourceLineStation(qint32 line, qint32 station);
    KvSegyTrace &groupLineStation(qint32 line, qint32 station);
    KvSegyTrace &withSamples(const QVector<double> &values);
};

#endif
