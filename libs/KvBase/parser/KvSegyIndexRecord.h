#ifndef KVSEGYINDEXRECORD_H
#define KVSEGYINDEXRECORD_H

#include "KvTraceIdHeader.h"

#include <QtEndian>

//! The SEG-Y index file "<SEG-Y file>.index": no header; record n at byte 16 * n describes
//! trace n of the SEG-Y file as four little-endian int32: FFID, channel, offset (the words at
//! the trace-header definition's positions) and n + 1. The file is valid for a SEG-Y file when
//! its size is exactly 16 times the trace count; the definition used is not recorded.
namespace KvSegyIndexRecord {

constexpr int RecordBytes = 16;

//! Whole records in a file of this size, at most INT_MAX.
KVBASE_EXPORT int recordCount(qint64 fileSize);

inline void write(char *bytes, qint32 ffid, qint32 channel, qint32 offset, qint32 traceNo)
{
    qToLittleEndian<qint32>(ffid, bytes);
    qToLittleEndian<qint32>(channel, bytes + 4);
    qToLittleEndian<qint32>(offset, bytes + 8);
    qToLittleEndian<qint32>(traceNo, bytes + 12);
}

inline qint32 ffid(const char *bytes)
{
    return qFromLittleEndian<qint32>(bytes);
}

//! ffid, channel_no and offset of the record, and trace_no = the stored number minus 1 (the
//! 0-based SEG-Y trace index); every other word 0.
KVBASE_EXPORT KvTraceIdHeader identity(const char *bytes);

} // namespace KvSegyIndexRecord

#endif
