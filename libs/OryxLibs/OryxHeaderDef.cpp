/*
 * Decodes SEG-Y trace-header words at configurable 1-based positions into first-break and receiver
 * records. Every read goes through value() to readWord, which checks the bounds with inHeader and
 * decodes big-endian, so a misplaced word yields 0. fbRecord and receiver scale the four
 * coordinates by the scalar word when the flag allows, and split line and station through
 * lineAndStation.
 */
#include "OryxHeaderDef.h"

#include <QtEndian>

namespace {

// Positions and byte counts of the standard layout, in word order.
constexpr int StandardWords[OryxHeaderDef::WordCount][2] = {
    {9, 4},   {13, 4},  {37, 4},  {41, 4},  {45, 4},  {49, 4},  {73, 4}, {77, 4},
    {81, 4},  {85, 4},  {181, 4}, {185, 4}, {189, 4}, {193, 4}, {71, 2},
};

// The word is divided or multiplied in double precision, then narrowed to float: a word of 12345
// with scalar -100 gives 123.45, and with scalar 10 gives 123450.
float scaled(qint32 word, qint32 scalar)
{
    // SEG-Y: a negative scalar divides, a positive one multiplies, 0 means none.
    if (scalar < 0)
        return static_cast<float>(word / -static_cast<double>(scalar));
    if (scalar > 0)
        return static_cast<float>(word * static_cast<double>(scalar));
    return static_cast<float>(word);
}

} // namespace

OryxHeaderDef::OryxHeaderDef()
{
    for (int w = 0; w < WordCount; ++w)
        m_words[w] = {StandardWords[w][0], StandardWords[w][1]};
}

OryxHeaderDef OryxHeaderDef::fromTable(const int *const *table)
{
    OryxHeaderDef def;
    // The table needs WordCount + 1 rows, and only the first entry of the last row is read, as the
    // scalar flag. A null table keeps the standard layout with scaling off.
    if (!table)
        return def;
    for (int w = 0; w < WordCount; ++w)
        def.m_words[w] = {table[w][0], table[w][1]};
    def.m_scalarFlag = table[WordCount][0];
    return def;
}

void OryxHeaderDef::setWord(Word word, int position, int bytes)
{
    m_words[word] = {position, bytes};
}

bool OryxHeaderDef::inHeader(int position, int bytes)
{
    // Any byte count but 4 counts as 2 bytes, so a 2-byte word may start at 1 to 239 and a 4-byte
    // word at 1 to 237.
    return position >= 1 && position <= HeaderBytes - wordWidth(bytes) + 1;
}

qint32 OryxHeaderDef::readWord(const char *header, int position, int bytes)
{
    if (!inHeader(position, bytes))
        return 0;
    const char *p = header + position - 1;
    return bytes == 4 ? qFromBigEndian<qint32>(p) : qFromBigEndian<qint16>(p);
}

bool OryxHeaderDef::writeWord(char *header, int position, int bytes, qint32 value)
{
    if (!inHeader(position, bytes))
        return false;
    char *p = header + position - 1;
    if (bytes == 4)
        qToBigEndian<qint32>(value, p);
    else
        qToBigEndian<qint16>(static_cast<qint16>(value), p);
    return true;
}

qint32 OryxHeaderDef::value(const char *header, Word word) const
{
    return readWord(header, m_words[word].position, m_words[word].bytes);
}

void OryxHeaderDef::lineAndStation(const char *header, Word line, Word station, qint32 &lineOut,
                                   qint32 &stationOut) const
{
    // A line position beyond the header is a divisor: the station word holds line * P + station.
    stationOut = value(header, station);
    const int p = m_words[line].position;
    if (p > HeaderBytes) {
        lineOut = stationOut / p;
        stationOut = stationOut % p;
    } else if (p < 1) {
        lineOut = 1;
    } else {
        lineOut = value(header, line);
    }
}

qint32 OryxHeaderDef::coordinateScalar(const char *header) const
{
    return m_scalarFlag == 1 ? value(header, CoorScalar) : 0;
}

fbRec OryxHeaderDef::fbRecord(const char *header) const
{
    fbRec rec;
    rec.ffid = value(header, Ffid);
    rec.channel = value(header, ChannelNo);
    rec.offset = value(header, Offset);
    rec.g_elev = value(header, GroupElev);
    rec.s_elev = value(header, SourceElev);
    rec.s_depth = value(header, SourceDepth);
    const qint32 scalar = coordinateScalar(header);
    rec.source_x = scaled(value(header, SourceX), scalar);
    rec.source_y = scaled(value(header, SourceY), scalar);
    rec.group_x = scaled(value(header, GroupX), scalar);
    rec.group_y = scaled(value(header, GroupY), scalar);
    lineAndStation(header, SourceLine, SourceStat, rec.s_line, rec.s_stat);
    lineAndStation(header, GroupLine, GroupStat, rec.g_line, rec.g_stat);
    return rec;
}

recHeader OryxHeaderDef::receiver(const char *header) const
{
    recHeader rec;
    rec.g_elev = value(header, GroupElev);
    const qint32 scalar = coordinateScalar(header);
    rec.group_x = scaled(value(header, GroupX), scalar);
    rec.group_y = scaled(value(header, GroupY), scalar);
    lineAndStation(header, GroupLine, GroupStat, rec.g_line, rec.g_stat);
    return rec;
}
