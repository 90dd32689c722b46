/*
 * Reads records of the SEG-Y index file: how many whole 16-byte records a file size holds, and the
 * trace identity one record gives.
 */
#include "KvSegyIndexRecord.h"

#include <limits>

int KvSegyIndexRecord::recordCount(qint64 fileSize)
{
    if (fileSize <= 0)
        return 0;
    // A size of 40 gives 2 records; the 8 bytes after them are not counted.
    return int(qMin<qint64>(fileSize / RecordBytes, std::numeric_limits<int>::max()));
}

KvTraceIdHeader KvSegyIndexRecord::identity(const char *bytes)
{
    KvTraceIdHeader id;
    id.ffid = qFromLittleEndian<qint32>(bytes);
    id.channel_no = qFromLittleEndian<qint32>(bytes + 4);
    id.offset = qFromLittleEndian<qint32>(bytes + 8);
    // Wrapping, so that no stored number can overflow.
    id.trace_no = qint32(qFromLittleEndian<quint32>(bytes + 12) - 1u);
    return id;
}
