#ifndef KVTRACEHEADERREADER_H
#define KVTRACEHEADERREADER_H

#include "KvTraceHeaderDefine.h"
#include "KvTraceIdHeader.h"

#include <QtEndian>

//! Reads the identifying words of a 240-byte SEG-Y trace header where a trace-header
//! definition puts them.
//!
//! A word of 4 bytes is a big-endian int32, a word of any other byte count a big-endian int16
//! widened with its sign. Positions come from outside (database rows, dialogs), so a word whose
//! bytes are not inside the header reads as 0. Line positions are the exception: 0 (or less)
//! gives line 1, and a position above 240 is a divisor, the station word then holding
//! line * divisor + station.
class KVBASE_EXPORT KvTraceHeaderReader
{
public:
    static constexpr int HeaderBytes = 240;

    explicit KvTraceHeaderReader(const KvTraceHeaderDefine &define = KvTraceHeaderDefine());

    const KvTraceHeaderDefine &define() const { return m_define; }

    static bool inHeader(int position, int bytes)
    {
        return position >= 1 && position <= HeaderBytes - (bytes == 4 ? 4 : 2) + 1;
    }

    //! The word at a 1-based position; 0 when it is not inside the header.
    static qint32 readWord(const char *header, int position, int bytes)
    {
        if (!inHeader(position, bytes))
            return 0;
        const char *p = header + position - 1;
        return bytes == 4 ? qFromBigEndian<qint32>(p) : qint32(qFromBigEndian<qint16>(p));
    }

    qint32 word(const char *header, KvTraceHeaderDefine::Word word) const
    {
        return readWord(header, m_define.pos[word], m_define.bytes[word]);
    }

    //! Every word of the definition, taken as stored (no coordinate scalar applied);
    //! coor_scalar always as 16 bits; trace_no 0.
    KvTraceIdHeader identity(const char *header) const;

private:
    void lineAndStation(const char *header, KvTraceHeaderDefine::Word line,
                        KvTraceHeaderDefine::Word station, qint32 &lineOut,
                        qint32 &stationOut) const;

    KvTraceHeaderDefine m_define;
};

#endif
