#ifndef SEISIMPORTRECORDS_H
#define SEISIMPORTRECORDS_H

#include <QVector>
#include <QtGlobal>

//! Receiver records first..last (inclusive, indexes into the receiver table) of one receiver
//! line.
struct lineRun
{
    qint32 line = 0;
    qint32 first = 0;
    qint32 last = 0;
};

//! Trace records first..last (inclusive) of one source, an index into the source table.
struct shotRun
{
    qint32 source = 0;
    qint32 first = 0;
    qint32 last = 0;
};

//! Consecutive trace records of one shot whose receivers share a receiver line, and the time
//! shift in ms that the gate edges take for them.
struct lineSegment
{
    qint32 first = 0;
    qint32 last = 0;
    qint16 shift = 0;
};

//! The generous linear window per whole metre of offset, index offset - minimum offset, that
//! the measures look into before any time gate is known.
struct initialGate
{
    QVector<qint16> startMs;
    QVector<qint16> endMs;
    QVector<qint16> startSample;
    QVector<qint16> endSample;
};

//! Pick counts on offset bins (rows, offBin metres from the gate's minimum offset) by time
//! bins (timeBin ms from 0).
struct pickGrid
{
    int nOff = 0;
    int nT = 0;
    QVector<qint32> counts; //!< nOff x nT, row by row

    qint32 &at(int row, int column) { return counts[row * nT + column]; }
    qint32 at(int row, int column) const { return counts.at(row * nT + column); }
};

#endif
