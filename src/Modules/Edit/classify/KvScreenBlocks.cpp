#include "KvScreenBlocks.h"

#include "KvFBRecord.h"

#include <QFile>
#include <QtEndian>

#include <cmath>

namespace {

// The block of \a records records from record \a first, mapped; null when it reaches past
// the copy's end (on Linux such a map succeeds, and its first touch past the end kills the
// process) or the map fails.
uchar *mapBlock(QFile &copy, int first, int records)
{
    const qint64 at = KvFBRecord::recordPosition(first);
    const qint64 length = qint64(KvFBRecord::RecordBytes) * records;
    if (records <= 0 || at + length > copy.size())
        return nullptr;
    return copy.map(at, length);
}

} // namespace

qint32 KvScreenBlocks::screened(qint32 status, float error, float threshold)
{
    if (status >= 3)
        return status;
    return error >= threshold || std::isnan(error) ? 2 : 1;
}

bool KvScreenBlocks::headerCount(QFile &copy, int &count)
{
    if (copy.size() < qint64(sizeof(qint32)))
        return false;
    uchar *header = copy.map(0, sizeof(qint32));
    if (!header)
        return false;
    count = qMax(0, qFromLittleEndian<qint32>(header));
    copy.unmap(header);
    return true;
}

void KvScreenBlocks::classify(QFile &copy, int count, float threshold,
                              QVector<qint32> &statuses, const std::atomic<bool> &stop)
{
    statuses.clear();
    const qint64 held = qMax<qint64>(0, copy.size() - KvFBRecord::HeaderBytes)
                        / KvFBRecord::RecordBytes;
    statuses.reserve(int(qMin<qint64>(count, held)));
    for (int start = 0; start < count && !stop; start += BlockRecords) {
        const int records = qMin(count - start, BlockRecords);
        uchar *block = mapBlock(copy, start, records);
        if (!block)
            return;
        for (int k = 0; k < records; ++k) {
            const uchar *record = block + qint64(k) * KvFBRecord::RecordBytes;
            const float t = qFromLittleEndian<float>(record + KvFBRecord::FbTimeAt);
            const float m = qFromLittleEndian<float>(record + KvFBRecord::ModelTimeAt);
            const qint32 status = qFromLittleEndian<qint32>(record + KvFBRecord::StatusAt);
            statuses.append(screened(status, std::fabs(m - t), threshold));
        }
        copy.unmap(block);
    }
}

bool KvScreenBlocks::writeBack(QFile &copy, const QVector<qint32> &statuses,
                               const std::atomic<bool> &stop)
{
    bool whole = true;
    const int count = statuses.size();
    for (int start = 0; start < count && !stop; start += BlockRecords) {
        const int records = qMin(count - start, BlockRecords);
        uchar *block = mapBlock(copy, start, records);
        if (!block) {
            whole = false;
            continue;
        }
        for (int k = 0; k < records; ++k) {
            uchar *record = block + qint64(k) * KvFBRecord::RecordBytes;
            qToLittleEndian<qint32>(statuses.at(start + k), record + KvFBRecord::StatusAt);
        }
        copy.unmap(block);
    }
    return whole;
}
