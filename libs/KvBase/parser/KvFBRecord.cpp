/*
 * Converts the 16-byte header and each 84-byte record of a first-break file between little-endian
 * bytes and KvFBHeader, KvFBDefine and KvTraceIdHeader. Each function works at fixed byte
 * positions in a buffer that the caller supplies and that must hold the whole header or record;
 * nothing here opens or reads a file. The trace number is the only field whose value changes on
 * the way through: it is stored 1-based and held 0-based.
 */
#include "KvFBRecord.h"

#include <QtEndian>

#include <limits>

namespace {

qint32 int32At(const char *bytes, int at)
{
    return qFromLittleEndian<qint32>(bytes + at);
}

float floatAt(const char *bytes, int at)
{
    return qFromLittleEndian<float>(bytes + at);
}

void putInt32(char *bytes, int at, qint32 value)
{
    qToLittleEndian<qint32>(value, bytes + at);
}

void putFloat(char *bytes, int at, float value)
{
    qToLittleEndian<float>(value, bytes + at);
}

// Stored trace numbers are 1-based; any int32 a file holds maps to one value and back.
qint32 traceIndex(qint32 stored)
{
    // Unsigned arithmetic wraps instead of overflowing: stored 1 gives 0, stored 0 gives -1, and
    // stored INT_MIN gives INT_MAX; storedNumber undoes each of these exactly.
    return qint32(quint32(stored) - 1u);
}

qint32 storedNumber(qint32 index)
{
    return qint32(quint32(index) + 1u);
}

} // namespace

int KvFBRecord::recordCount(qint64 fileSize)
{
    // Example: 184 bytes hold (184 - 16) / 84 = 2 records, and 200 bytes also give 2 because the
    // trailing 16 bytes are ignored; the clamp keeps a huge file from wrapping the int.
    if (fileSize < HeaderBytes)
        return 0;
    return int(qMin<qint64>((fileSize - HeaderBytes) / RecordBytes,
                            std::numeric_limits<int>::max()));
}

KvFBHeader KvFBRecord::readHeader(const char *bytes)
{
    KvFBHeader header;
    header.fbNum = int32At(bytes, 0);
    header.polarity = int32At(bytes, 4);
    header.minOff = int32At(bytes, 8);
    header.maxOff = int32At(bytes, 12);
    return header;
}

void KvFBRecord::writeHeader(const KvFBHeader &header, char *bytes)
{
    putInt32(bytes, 0, header.fbNum);
    putInt32(bytes, 4, header.polarity);
    putInt32(bytes, 8, header.minOff);
    putInt32(bytes, 12, header.maxOff);
}

void KvFBRecord::read(const char *bytes, KvFBDefine &record)
{
    KvTraceIdHeader &id = record.trace_id;
    // Bytes 0-55 go word by word into these fourteen members in file order, so the coordinate
    // words at 24-36 receive the raw bits that are read again below as floats.
    qint32 *const words[] = {&id.ffid, &id.channel_no, &id.offset, &id.group_elev,
                             &id.source_elev, &id.source_depth, &id.source_x, &id.source_y,
                             &id.group_x, &id.group_y, &id.source_line, &id.source_stat,
                             &id.group_line, &id.group_stat};
    int at = 0;
    for (qint32 *word : words) {
        *word = int32At(bytes, at);
        at += 4;
    }
    id.trace_no = traceIndex(int32At(bytes, TraceNoAt));
    record.source_x = floatAt(bytes, 24);
    record.source_y = floatAt(bytes, 28);
    record.group_x = floatAt(bytes, 32);
    record.group_y = floatAt(bytes, 36);
    record.fb_time = floatAt(bytes, FbTimeAt);
    record.status = int32At(bytes, StatusAt);
    // Two int16 at 68 and 70, read as shorts and not as the float at ModelTimeAt.
    record.sr_t = qFromLittleEndian<qint16>(bytes + 68);
    record.ref_t = qFromLittleEndian<qint16>(bytes + 70);
    record.fbid = int32At(bytes, 72);
    record.res_one = floatAt(bytes, 76);
    record.res_two = floatAt(bytes, 80);
}

void KvFBRecord::write(const KvFBDefine &record, char *bytes)
{
    const KvTraceIdHeader &id = record.trace_id;
    putInt32(bytes, 0, id.ffid);
    putInt32(bytes, 4, id.channel_no);
    putInt32(bytes, 8, id.offset);
    putInt32(bytes, 12, id.group_elev);
    putInt32(bytes, 16, id.source_elev);
    putInt32(bytes, 20, id.source_depth);
    // Bytes 24-36 come from the float members and not from the identity's coordinate words, so a
    // change made only to those words is not written.
    putFloat(bytes, 24, record.source_x);
    putFloat(bytes, 28, record.source_y);
    putFloat(bytes, 32, record.group_x);
    putFloat(bytes, 36, record.group_y);
    putInt32(bytes, 40, id.source_line);
    putInt32(bytes, 44, id.source_stat);
    putInt32(bytes, 48, id.group_line);
    putInt32(bytes, 52, id.group_stat);
    putInt32(bytes, TraceNoAt, storedNumber(id.trace_no));
    putFloat(bytes, FbTimeAt, record.fb_time);
    putInt32(bytes, StatusAt, record.status);
    qToLittleEndian<qint16>(record.sr_t, bytes + 68);
    qToLittleEndian<qint16>(record.ref_t, bytes + 70);
    putInt32(bytes, 72, record.fbid);
    putFloat(bytes, 76, record.res_one);
    putFloat(bytes, 80, record.res_two);
}

KvTraceIdHeader KvFBRecord::identity(const char *bytes)
{
    KvTraceIdHeader id;
    // Only the four words the views show are read; the rest of the identity stays as a default
    // KvTraceIdHeader leaves it.
    id.ffid = int32At(bytes, FfidAt);
    id.channel_no = int32At(bytes, 4);
    id.offset = int32At(bytes, OffsetAt);
    id.trace_no = traceIndex(int32At(bytes, TraceNoAt));
    return id;
}

qint32 KvFBRecord::ffid(const char *bytes)
{
    return int32At(bytes, FfidAt);
}

qint32 KvFBRecord::status(const char *bytes)
{
    return int32At(bytes, StatusAt);
}
