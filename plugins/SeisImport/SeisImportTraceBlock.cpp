/*
 * Hands out the raw bytes of record k's trace from the input file, a piece of up to PieceRecords
 * records at a time. load starts a piece at k and decides whether its traces lie close enough in
 * the file to be read as one block. trace then points into that block, or reads the one trace into
 * the same buffer. A pointer stays valid only until the next call, which may resize the buffer. A
 * failed read sets m_failed and gives null.
 */
#include "SeisImportTraceBlock.h"

#include "OryxSegy.h"
#include "SeisImportPlatform.h"

#include <QFile>

#include <limits>

SeisImportTraceBlock::SeisImportTraceBlock(QFile &input, qint64 traceBytes, int traces,
                                           const trHdryd *records)
    : m_input(input)
    , m_traceBytes(traceBytes)
    , m_traces(traces)
    , m_records(records)
{
}

bool SeisImportTraceBlock::inFile(int k) const
{
    return m_records[k].trIdx >= 0 && m_records[k].trIdx < m_traces;
}

const char *SeisImportTraceBlock::trace(int k, int end)
{
    if (!inFile(k))
        return nullptr;
    if (k < m_first || k >= m_end)
        load(k, end);
    if (m_together) {
        return m_bytes.empty() ? nullptr
                               : m_bytes.data() + (m_records[k].trIdx - m_lowest) * m_traceBytes;
    }
    // Apart, one trace at a time: a piece of long traces would take a large buffer.
    m_bytes.resize(size_t(m_traceBytes));
    const qint64 at = OryxSegy::FileHeaderBytes + qint64(m_records[k].trIdx) * m_traceBytes;
    if (SeisImportPlatform::readAt(m_input, at, m_bytes.data(), m_traceBytes) != m_traceBytes) {
        m_failed = true;
        return nullptr;
    }
    return m_bytes.data();
}

void SeisImportTraceBlock::load(int k, int end)
{
    m_first = k;
    // The piece holds at least record k, even when end is not beyond k.
    m_end = qMax(k + 1, qMin(end, k + PieceRecords));
    int lowest = std::numeric_limits<int>::max();
    int highest = -1;
    // k is in the file when load runs, so lowest and highest are always set.
    for (int r = m_first; r < m_end; ++r) {
        if (!inFile(r))
            continue;
        lowest = qMin(lowest, m_records[r].trIdx);
        highest = qMax(highest, m_records[r].trIdx);
    }
    const qint64 span = qint64(highest) - lowest + 1;
    // Example: 100 records whose traces span 150 indexes are read together, if the bytes fit; a
    // span of 250 indexes is read apart.
    m_together = span <= 2 * qint64(m_end - m_first) && span * m_traceBytes <= PieceSpanBytes;
    if (m_together) {
        m_lowest = lowest;
        const qint64 size = span * m_traceBytes;
        m_bytes.resize(size_t(size));
        const qint64 at = OryxSegy::FileHeaderBytes + qint64(lowest) * m_traceBytes;
        if (SeisImportPlatform::readAt(m_input, at, m_bytes.data(), size) != size) {
            m_bytes.clear();
            m_failed = true;
        }
    }
}
