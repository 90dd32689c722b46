#ifndef KVINDEXFILEBYTES_H
#define KVINDEXFILEBYTES_H

#include "KvLittleEndian.h"

#include <QByteArray>
#include <QVector>

//! A SEG-Y index file written by hand: for each FFID a record (ffid, channel = 1 + n,
//! offset = -10 * n, trace number n + 1), four little-endian int32.
inline QByteArray indexFileBytes(const QVector<int> &ffids)
{
    QByteArray bytes;
    for (int n = 0; n < ffids.size(); ++n) {
        KvLittleEndian::append(bytes, 4, ffids[n]);
        KvLittleEndian::append(bytes, 4, 1 + n);
        KvLittleEndian::append(bytes, 4, -10 * n);
        KvLittleEndian::append(bytes, 4, n + 1);
    }
    return bytes;
}

#endif
