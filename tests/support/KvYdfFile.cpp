/*
 * Builds a YDF file in memory in a fixed order: header, source table, receiver table, trace
 * headers, then each trace's stored samples back to back. samplePositions() follows the same
 * layout, so positionsFile() matches where bytes() puts each trace's samples.
 */
#include "KvYdfFile.h"

#include "KvLittleEndian.h"

#include <QFile>

using KvLittleEndian::append;
using KvLittleEndian::appendFloat;

KvYdfFile KvYdfFile::regular(int shots, int perShot)
{
    KvYdfFile file;
    for (int s = 0; s < shots; ++s) {
        Source source;
        // FFIDs step by 2: 501, 503, 505 and so on.
        source.ffid = 501 + 2 * s;
        source.s_line = 5;
        source.s_stat = 100 + s;
        source.source_x = 1000.0f + 50 * s;
        source.source_y = 2000.0f;
        source.s_elev = 30 + s;
        source.s_depth = qint16(4 + s);
        // sDatSt carries the trace count per shot.
        source.sDatSt = qint16(perShot);
        file.sourceTable.append(source);
    }
    for (int g = 0; g < perShot; ++g) {
        Group group;
        group.g_line = 9;
        group.g_stat = 200 + g;
        group.group_x = 1000.0f + 25 * g;
        group.group_y = 2100.0f;
        group.g_elev = 40 + g;
        file.groupTable.append(group);
    }
    for (int i = 0; i < shots * perShot; ++i) {
        Trace trace;
        // Trace i belongs to shot i / perShot and receiver i % perShot: with perShot 4, trace 6 is
        // shot 1, receiver 2, offset 50.
        trace.souIdx = i / perShot;
        trace.grpIdx = i % perShot;
        trace.offset = 25 * (i % perShot);
        trace.trIdx = i;
        trace.fbTime = qint16(10 + i);
        trace.snr = qint16(i % 7);
        // The last trace of each shot keeps gate 0 to 0 and stores no samples.
        if (i % perShot != perShot - 1) {
            trace.gateStart = qint16(2 + i % 3);
            // Example: trace 5 has gateStart 2 + 5 % 3 = 4 and gateEnd 4 + 4 + 1 = 9, and stores
            // samples j = 4 to 8 of value -(60 + j).
            trace.gateEnd = qint16(trace.gateStart + 4 + i % 2);
            for (int j = trace.gateStart; j < trace.gateEnd; ++j)
                trace.samples.append(((i + 1) * 10 + j) * (i % 2 ? -1 : 1));
        }
        file.traces.append(trace);
    }
    // 9 covers the largest gate end: gateStart is at most 4 and the width at most 5.
    file.trSamples = 9;
    return file;
}

qint64 KvYdfFile::traceTableAt() const
{
    // Example: 2 sources and 3 groups give 64 + 72 + 84 = 220.
    return HeaderBytes + qint64(SourceBytes) * sourceTable.size()
           + qint64(GroupBytes) * groupTable.size();
}

QVector<qint64> KvYdfFile::samplePositions() const
{
    QVector<qint64> positions;
    // Samples start after all trace headers, and each trace advances the position by its stored
    // bytes, so a dead trace shares the next trace's position.
    qint64 at = traceTableAt() + qint64(TraceBytes) * traces.size();
    for (const Trace &trace : traces) {
        positions.append(at);
        at += qint64(sampleBytes()) * trace.samples.size();
    }
    return positions;
}

QByteArray KvYdfFile::positionsFile() const
{
    QByteArray out;
    for (qint64 position : samplePositions())
        append(out, 8, position);
    return out;
}

QByteArray KvYdfFile::bytes() const
{
    QByteArray out;
    // Counts come from the optionals when set, so the header can disagree with the tables.
    append(out, 4, sources.value_or(sourceTable.size()));
    append(out, 4, groups.value_or(groupTable.size()));
    append(out, 4, totalTrs.value_or(traces.size()));
    append(out, 2, samRate);
    append(out, 2, startTime);
    append(out, 2, trSamples);
    // ydCode also sets sampleBytes(): code 8 gives 1-byte samples.
    append(out, 1, ydCode);
    append(out, 1, ydfVer);
    append(out, 4, absMinOff);
    append(out, 4, absMaxOff);
    append(out, 2, datum);
    append(out, 2, repVel);
    appendFloat(out, stdExp);
    appendFloat(out, offMulti);
    appendFloat(out, timeMulti);
    for (qint32 v : {expMinOff, expMaxOff, reservedOne, reservedTwo, reservedThree})
        append(out, 4, v);
    for (const Source &s : sourceTable) {
        append(out, 4, s.ffid);
        append(out, 4, s.s_line);
        append(out, 4, s.s_stat);
        appendFloat(out, s.source_x);
        appendFloat(out, s.source_y);
        append(out, 4, s.s_elev);
        // Six int16 close the 36-byte record: six 4-byte fields plus six 2-byte ones.
        for (qint16 v : {s.s_depth, s.sRefSt, s.sDatSt, s.winLen, s.dupFlag, s.dupTraceFlag})
            append(out, 2, v);
    }
    for (const Group &g : groupTable) {
        append(out, 4, g.g_line);
        append(out, 4, g.g_stat);
        appendFloat(out, g.group_x);
        appendFloat(out, g.group_y);
        append(out, 4, g.g_elev);
        append(out, 2, g.rRefSt);
        append(out, 2, g.rDatSt);
        // 28 bytes in all: five 4-byte fields, two int16 and this int32.
        append(out, 4, g.reserved);
    }
    for (const Trace &t : traces) {
        append(out, 4, t.souIdx);
        append(out, 4, t.grpIdx);
        append(out, 4, t.offset);
        for (qint16 v : {t.gateStart, t.gateEnd, t.fbTime, t.snr})
            append(out, 2, v);
        // 24 bytes in all: three int32, four int16 and this int32.
        append(out, 4, t.trIdx);
    }
    for (const Trace &t : traces) {
        for (int v : t.samples)
            append(out, sampleBytes(), v);
    }
    return out;
}

bool KvYdfFile::write(const QString &path) const
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray data = bytes();
    // A short write counts as failure.
    return file.write(data) == data.size();
}
