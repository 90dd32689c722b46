/*
 * Screens a first-break working copy in place. headerCount reads the record count from the first
 * header word. classify maps the records in blocks of at most BlockRecords and works out each
 * record's new status from its time error. writeBack maps the same blocks again to store those
 * statuses. Both passes check the shared stop flag only between blocks. Each Block holds one
 * OryxFileMapping for a single loop iteration.
 */
#include "KvScreenBlocks.h"

#include "KvFBRecord.h"
#include "OryxFileMapping.h"

#include <QFile>
#include <QtEndian>

#include <cmath>

namespace {

// The block of \a records records from record \a first; nothing is mapped when it reaches
// past the copy's end (on Linux such a map succeeds, and its first touch past the end kills
// the process) or the map fails. A copy cut short meanwhile leaves the block not intact.
class Block
{
public:
    // A record count of zero or less asks for a map of zero bytes.
    Block(QFile &copy, int first, int records)
        : m_mapping(&copy, KvFBRecord::recordPosition(first),
                    records > 0 ? qint64(KvFBRecord::RecordBytes) * records : 0)
    {
    }

    const uchar *data() const { return reinterpret_cast<const uchar *>(m_mapping.data()); }
    uchar *writableData() const { return m_mapping.writableData(); }
    bool intact() const { return m_mapping.intact(); }

private:
    OryxFileMapping m_mapping;
};

} // namespace

qint32 KvScreenBlocks::screened(qint32 status, float error, float threshold)
{
    // Statuses of 3 and up are kept: status 0 with error 12.5 and threshold 10 becomes 2, with
    // error 9.9 it becomes 1.
    if (status >= 3)
        return status;
    return error >= threshold || std::isnan(error) ? 2 : 1;
}

bool KvScreenBlocks::headerCount(QFile &copy, int &count)
{
    // Only the four bytes of the count are mapped.
    const OryxFileMapping header(&copy, 0, sizeof(qint32));
    if (!header.data())
        return false;
    const qint32 value = qFromLittleEndian<qint32>(header.data());
    // Checked after the read, since the copy can be cut short while the map is held.
    if (!header.intact())
        return false;
    count = qMax(0, value);
    return true;
}

bool KvScreenBlocks::classify(QFile &copy, int count, float threshold,
                              QVector<qint32> &statuses, const std::atomic<bool> &stop)
{
    statuses.clear();
    // The whole records after the header: a copy of 16 + 84 * 10 bytes holds 10, so a larger
    // header count reserves only 10.
    const qint64 held = qMax<qint64>(0, copy.size() - KvFBRecord::HeaderBytes)
                        / KvFBRecord::RecordBytes;
    statuses.reserve(int(qMin<qint64>(count, held)));
    for (int start = 0; start < count && !stop; start += BlockRecords) {
        const int records = qMin(count - start, BlockRecords);
        const Block block(copy, start, records);
        // A block that cannot be mapped ends the pass without failure; the statuses stop at that
        // block's start.
        if (!block.data())
            return true;
        for (int k = 0; k < records; ++k) {
            const uchar *record = block.data() + qint64(k) * KvFBRecord::RecordBytes;
            const float t = qFromLittleEndian<float>(record + KvFBRecord::FbTimeAt);
            const float m = qFromLittleEndian<float>(record + KvFBRecord::ModelTimeAt);
            const qint32 status = qFromLittleEndian<qint32>(record + KvFBRecord::StatusAt);
            statuses.append(screened(status, std::fabs(m - t), threshold));
        }
        // Statuses read in part as zeros stay out.
        if (!block.intact()) {
            // Only blocks read intact stay: a failure in the block starting at record 100000
            // leaves 100000 statuses.
            statuses.resize(start);
            return false;
        }
    }
    return true;
}

bool KvScreenBlocks::writeBack(QFile &copy, const QVector<qint32> &statuses,
                               const std::atomic<bool> &stop)
{
    bool whole = true;
    // Only as many records as there are statuses are written; later records keep their status.
    const int count = statuses.size();
    for (int start = 0; start < count && !stop; start += BlockRecords) {
        const int records = qMin(count - start, BlockRecords);
        const Block block(copy, start, records);
        uchar *bytes = block.writableData();
        if (!bytes) {
            // The skipped block's records keep their old statuses, and later blocks are still
            // written.
            whole = false;
            continue;
        }
        for (int k = 0; k < records; ++k) {
            uchar *record = bytes + qint64(k) * KvFBRecord::RecordBytes;
            qToLittleEndian<qint32>(statuses.at(start + k), record + KvFBRecord::StatusAt);
        }
        // A block that lost bytes while mapped fails the pass, though the blocks after it are
        // still written.
        whole = whole && block.intact();
    }
    return whole;
}
