#ifndef KVFBRECORD_H
#define KVFBRECORD_H

#include "KvFBDefine.h"
#include "KvFBHeader.h"

//! The first-break file (".fb", ".cal"), little-endian, no magic number: the 16-byte header,
//! then record i of 84 bytes at 16 + 84 * i. The record count comes from the file size alone;
//! bytes after the last whole record are never read.
//!
//! Record fields by byte: 0 ffid, 4 channel, 8 offset, 12 receiver elevation, 16 source
//! elevation, 20 source depth (int32); 24 source x, 28 source y, 32 receiver x, 36 receiver y
//! (float); 40 source line, 44 source station, 48 receiver line, 52 receiver station, 56 the
//! 1-based trace number (int32); 60 first-break time (float); 64 status (int32); 68 sr_t,
//! 70 ref_t (int16); 72 fbid (int32); 76 res_one, 80 res_two (float).
namespace KvFBRecord {

constexpr int HeaderBytes = 16;
constexpr int RecordBytes = 84;
constexpr int FfidAt = 0;
constexpr int OffsetAt = 8;
constexpr int TraceNoAt = 56;
constexpr int FbTimeAt = 60;
constexpr int StatusAt = 64;
//! The model first-break time (float, ms): the bytes of sr_t and ref_t read as one float.
constexpr int ModelTimeAt = 68;

//! Whole records in a file of this size (0 below 16 bytes), at most INT_MAX.
KVBASE_EXPORT int recordCount(qint64 fileSize);

//! Byte position of record \a index.
inline qint64 recordPosition(int index)
{
    return HeaderBytes + qint64(RecordBytes) * index;
}

//! Statuses 2 and 3 mark error first breaks.
inline bool isErrorStatus(qint32 status)
{
    return status == 2 || status == 3;
}

KVBASE_EXPORT KvFBHeader readHeader(const char *bytes);
KVBASE_EXPORT void writeHeader(const KvFBHeader &header, char *bytes);

//! Fills \a record from 84 bytes. The identity takes bytes 0-55 word by word (the coordinates
//! as bit patterns) and the stored trace number minus 1; its coor_scalar is left as it was.
KVBASE_EXPORT void read(const char *bytes, KvFBDefine &record);

//! Writes \a record as 84 bytes: the coordinates from the float members (the identity's
//! coordinate words are not written) and the identity's trace_no plus 1. A record read and
//! written back gives the same bytes.
KVBASE_EXPORT void write(const KvFBDefine &record, char *bytes);

//! The identity the auxiliary parsers show: ffid, channel_no and offset, and the stored trace
//! number minus 1; every other word 0.
KVBASE_EXPORT KvTraceIdHeader identity(const char *bytes);

KVBASE_EXPORT qint32 ffid(const char *bytes);
KVBASE_EXPORT qint32 status(const char *bytes);

} // namespace KvFBRecord

#endif
