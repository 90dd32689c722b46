#ifndef SCENEFIXTURES_H
#define SCENEFIXTURES_H

#include "KvShotGather.h"

#include <QByteArray>
#include <QString>
#include <QVector>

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
