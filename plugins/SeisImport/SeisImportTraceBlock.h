#ifndef SEISIMPORTTRACEBLOCK_H
#define SEISIMPORTTRACEBLOCK_H

#include "OryxFileRecords.h"

#include <QtGlobal>

#include <vector>

class QFile;

//! The traces of a run of records, read from the SEG-Y file a piece at a time: with one
//! positioned read when their traces lie close together, else one read a trace. A copy costs
//! less than touching the pages of a map where the page cache holds small pages, and a file
//! cut short gives a failed read, not a fault. One per thread; the file is shared.
class SeisImportTraceBlock
{
public:
    //! Records a piece holds at most; a piece's traces span at most this many bytes, or
    //! twice its records, to be read together.
    static constexpr int PieceRecords = 256;
    static constexpr qint64 PieceSpanBytes = 16 << 20;

    //! Over \a records, whose trIdx name traces of \a traceBytes bytes (header included) of
    //! the SEG-Y file \a input, of which there are \a traces.
    SeisImportTraceBlock(QFile &input, qint64 traceBytes, int traces, const trHdryd *records);

    //! The bytes of record \a k's trace, header first, until the next call. When the trace
    //! is not loaded, reads it with those of the records after it, up to \a end (exclusive)
    //! and at most a piece. Null for a trace outside the file or one whose read failed.
    const char *trace(int k, int end);
    //! Whether a read failed (not counting traces outside the file).
    bool failed() const { return m_failed; }

private:
    bool inFile(int k) const;
    void load(int k, int end);

    QFile &m_input;
    qint64 m_traceBytes;
    int m_traces;
    const trHdryd *m_records;
    std::vector<char> m_bytes;
    //! The loaded records [m_first, m_end); together, the trace of lowest at the start.
    int m_first = 0;
    int m_end = 0;
    bool m_together = false;
    int m_lowest = 0;
    bool m_failed = false;
};

#endif
