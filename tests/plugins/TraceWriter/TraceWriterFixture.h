#ifndef TRACEWRITERFIXTURE_H
#define TRACEWRITERFIXTURE_H

#include "KvSegyFile.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVector>

//! The inputs of the subset writer's tests and the checker of its outputs, which reads both
//! files with reads of its own.
namespace TraceWriterFixture {

//! 3 shots (FFIDs 7, 3 and 9) of 12 traces of \a samples samples at \a interval us in
//! \a format, channels 1 to 12, offsets -500 to 600 by 100, with elevations, coordinates,
//! lines and stations; sample j of trace t is ((13 t + 7 j) % 100) - 50.
KvSegyFile threeShots(int format, int interval, int samples = 501);

//! The input traces (0-based) of the shots with the sequence numbers \a shots (from 1) of
//! \a input whose offset magnitude lies in [minOffset, maxOffset); every trace of them
//! when both are 0. Shots are the runs of equal FFID (bytes 9-12).
QVector<int> expectedTraces(const QByteArray &input, const QList<int> &shots, int minOffset,
                            int maxOffset);

//! What an output must hold besides its traces.
struct Expected
{
    QVector<int> traces;
    int step = 1;
    int samples = 0;
    //! Bytes 3217-3218 of the binary header; -1 when they keep the input's.
    int binaryInterval = -1;
    //! Bytes 117-118 of each trace header; -1 when they keep the input's.
    int traceInterval = -1;
};

//! Empty when \a output and \a outputIndex are the subset \a expected of \a input; else
//! what differs first. The index's first three words are the FFID, channel and offset of
//! the input trace (4-byte words at 9, 13 and 37).
QString check(const QByteArray &input, const QByteArray &output, const QByteArray &outputIndex,
              const Expected &expected);

QByteArray readAll(const QString &path);
bool writeBytes(const QString &path, const QByteArray &bytes);

} // namespace TraceWriterFixture

#endif
