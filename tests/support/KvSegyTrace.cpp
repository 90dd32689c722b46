/*
 * Builds a trace header as an ordered list of words. Each setter appends and returns the trace so
 * calls chain, and the pair setters append 4-byte words at the standard positions.
 */
#include "KvSegyTrace.h"

KvSegyTrace &KvSegyTrace::set(int position, int bytes, qint64 value)
{
    words.append({position, bytes, value});
    return *this;
}

KvSegyTrace &KvSegyTrace::elevations(qint32 group, qint32 source, qint32 sourceDepth)
{
    return set(GroupElev, 4, group).set(SourceElev, 4, source).set(SourceDepth, 4, sourceDepth);
}

KvSegyTrace &KvSegyTrace::source(qint32 x, qint32 y)
{
    return set(SourceX, 4, x).set(SourceY, 4, y);
}

KvSegyTrace &KvSegyTrace::group(qint32 x, qint32 y)
{
    return set(GroupX, 4, x).set(GroupY, 4, y);
}

KvSegyTrace &KvSegyTrace::sourceLineStation(qint32 line, qint32 station)
{
    return set(SourceLine, 4, line).set(SourceStation, 4, station);
}

KvSegyTrace &KvSegyTrace::groupLineStation(qint32 line, qint32 station)
{
    return set(GroupLine, 4, line).set(GroupStation, 4, station);
}

KvSegyTrace &KvSegyTrace::withSamples(const QVector<double> &values)
{
    // Replaces any earlier samples rather than adding to them.
    samples = values;
    return *this;
}
