/*
 * Builds a trace's identity record from a raw 240-byte header by reading each word at the position
 * and byte count the stored definition gives. Source and group lines go through lineAndStation,
 * which may split the line out of the station word. The coordinate scalar is read with a fixed
 * size, and trace_no keeps its default of 0.
 */
#include "KvTraceHeaderReader.h"

KvTraceHeaderReader::KvTraceHeaderReader(const KvTraceHeaderDefine &define)
    : m_define(define)
{
}

KvTraceIdHeader KvTraceHeaderReader::identity(const char *header) const
{
    using W = KvTraceHeaderDefine;
    KvTraceIdHeader id;
    id.ffid = word(header, W::Ffid);
    id.channel_no = word(header, W::ChannelNo);
    id.offset = word(header, W::Offset);
    id.group_elev = word(header, W::GroupElev);
    id.source_elev = word(header, W::SourceElev);
    id.source_depth = word(header, W::SourceDepth);
    id.source_x = word(header, W::SourceX);
    id.source_y = word(header, W::SourceY);
    id.group_x = word(header, W::GroupX);
    id.group_y = word(header, W::GroupY);
    lineAndStation(header, W::SourceLine, W::SourceStat, id.source_line, id.source_stat);
    lineAndStation(header, W::GroupLine, W::GroupStat, id.group_line, id.group_stat);
    // Read as a 16-bit word whatever byte count the definition gives for this word.
    id.coor_scalar = readWord(header, m_define.pos[W::CoorScalar], 2);
    return id;
}

void KvTraceHeaderReader::lineAndStation(const char *header, KvTraceHeaderDefine::Word line,
                                         KvTraceHeaderDefine::Word station, qint32 &lineOut,
                                         qint32 &stationOut) const
{
    // The station is read first because a divisor position derives the line from it.
    stationOut = word(header, station);
    const int position = m_define.pos[line];
    // A line position of 0 or less reads no header bytes at all.
    if (position < 1) {
        lineOut = 1;
    } else if (position > HeaderBytes) {
        // Signed, as the file-format library divides: station -12345 with divisor 1000 is
        // line -12, station -345.
        lineOut = stationOut / position;
        stationOut = stationOut % position;
    } else {
        // An ordinary position; one whose word does not fit in the header reads 0 through
        // readWord.
        lineOut = word(header, line);
    }
}
