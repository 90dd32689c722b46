#include "PickTableShotIndex.h"

#include <QtEndian>

#include <algorithm>
#include <climits>
#include <iterator>

bool PickTableShotIndex::open(const QString &fbName)
{
    m_file.close();
    m_file.setFileName(fbName);
    std::fill(std::begin(m_header), std::end(m_header), 0);
    m_records = 0;
    m_blockFirst = 0;
    m_blockRecords = 0;
    if (!m_file.open(QIODevice::ReadOnly))
        return false;
    char bytes[HeaderBytes] = {};
    m_file.read(bytes, HeaderBytes);
    for (int k = 0; k < 4; ++k)
        m_header[k] = qFromLittleEndian<qint32>(bytes + 4 * k);
    const qint64 size = m_file.size();
    m_records = size > HeaderBytes ? qint32(qMin<qint64>((size - HeaderBytes) / RecordBytes,
                                                         INT_MAX))
                                   : 0;
    return true;
}

qint32 PickTableShotIndex::ffidAt(qint64 record)
{
    // Records are read a block at a time: a seek and a 4-byte read of the file for each
    // record cost twenty times a plain read of it.
    if (record < m_blockFirst || record >= m_blockFirst + m_blockRecords) {
        m_blockFirst = record;
        m_blockRecords = 0;
        m_block.resize(BlockRecords * RecordBytes);
        if (m_file.seek(HeaderBytes + RecordBytes * record)) {
            const qint64 got = m_file.read(m_block.data(), m_block.size());
            m_blockRecords = got > 0 ? got / RecordBytes : 0;
            // A partial record at the end still holds its FFID when 4 bytes of it are there.
            if (got > 0 && got % RecordBytes >= 4)
                ++m_blockRecords;
        }
        if (m_blockRecords == 0)
            return 0;
    }
    return qFromLittleEndian<qint32>(m_block.constData()
                                     + (record - m_blockFirst) * RecordBytes);
}

QVector<ffidIndex> PickTableShotIndex::scan(const Progress &progress)
{
    QVector<ffidIndex> shots;
    ffidIndex run{ffidAt(0), 0, 0};
    const qint32 n = m_records;
    const qint32 step = n / 100;
    qint64 threshold = step;
    int percent = 0;
    for (qint32 i = 1; i < n; ++i) {
        const qint32 ffid = ffidAt(i);
        if (ffid == run.ffid) {
            run.last = i;
            continue;
        }
        shots.append(run);
        run = {ffid, i, i};
        if (i >= threshold) {
            threshold += step;
            if (++percent <= 100 && progress)
                progress(percent);
        }
    }
    run.last = n - 1;
    shots.append(run);
    return shots;
}

QByteArray PickTableShotIndex::shotRecords(const QString &fbName, int first, int count)
{
    // The caller bounds count to what one container holds.
    QByteArray records(int(qint64(qMax(0, count)) * RecordBytes), '\0');
    QFile file(fbName);
    if (count <= 0 || !file.open(QIODevice::ReadOnly)
        || !file.seek(HeaderBytes + qint64(RecordBytes) * first))
        return records;
    file.read(records.data(), records.size());
    return records;
}
