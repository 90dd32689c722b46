#ifndef SEISIMPORTYDFCHECK_H
#define SEISIMPORTYDFCHECK_H

#include "KvLittleEndian.h"
#include "OryxFileRecords.h"
#include "OryxGeometryRecords.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QVector>

#include <algorithm>
#include <cmath>
#include <cstring>

// A YDF file read at the format's byte positions with little-endian reads of its own, for
// checking the writer without the writer or the library's reader.

inline QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

//! The 36 and 28 bytes of a table record, field by field.
inline QByteArray sourceBytes(const sgeo &s)
{
    QByteArray b;
    KvLittleEndian::append(b, 4, s.ffid);
    KvLittleEndian::append(b, 4, s.s_line);
    KvLittleEndian::append(b, 4, s.s_stat);
    KvLittleEndian::appendFloat(b, s.source_x);
    KvLittleEndian::appendFloat(b, s.source_y);
    KvLittleEndian::append(b, 4, s.s_elev);
    for (qint16 word : {s.s_depth, s.sRefSt, s.sDatSt, s.winLen, s.dupFlag, s.dupTraceFlag})
        KvLittleEndian::append(b, 2, word);
    return b;
}

inline QByteArray receiverBytes(const rgeo &r)
{
    QByteArray b;
    KvLittleEndian::append(b, 4, r.g_line);
    KvLittleEndian::append(b, 4, r.g_stat);
    KvLittleEndian::appendFloat(b, r.group_x);
    KvLittleEndian::appendFloat(b, r.group_y);
    KvLittleEndian::append(b, 4, r.g_elev);
    KvLittleEndian::append(b, 2, r.rRefSt);
    KvLittleEndian::append(b, 2, r.rDatSt);
    KvLittleEndian::append(b, 4, r.reserved);
    return b;
}

inline float floatAt(const QByteArray &bytes, int at)
{
    const quint32 bits = quint32(KvLittleEndian::get(bytes, at, 4));
    float value;
    std::memcpy(&value, &bits, 4);
    return value;
}

//! The values of a window's quiet lead-in that the file leaves out, worked out by hand from
//! the trace's samples under the window's \a scale: all but two of the window's values
//! (trace[startIn + i x ratio]) before the first that lies more than three times the RMS of
//! the trace's samples before the window above that noise; with fewer than 16 samples before
//! the window, all but two before the first three in a row whose truncated values reach
//! \a quiet; 0 without such a value. Both rules are worked out with the values one part in
//! 10^4 larger and smaller, so that a value on a threshold may go either way.
struct LeadIn
{
    int larger = 0;
    int smaller = 0;

    bool holds(int shift) const { return shift == larger || shift == smaller; }
};

inline LeadIn expectedLeadIn(const QVector<double> &trace, int startIn, int length, int ratio,
                             double scale, int quiet)
{
    const auto value = [&](int i) { return std::abs(trace.at(startIn + i * ratio) * scale); };
    const auto shift = [](int first) { return std::max(first - 2, 0); };
    if (startIn < 16) {
        const auto firstStrong = [&](double part) {
            const auto strong = [&](int k) { return std::trunc(value(k) * part) >= quiet; };
            for (int i = 0; i + 3 < length; ++i) {
                if (strong(i) && strong(i + 1) && strong(i + 2))
                    return shift(i);
            }
            return 0;
        };
        return {firstStrong(1 + 1e-4), firstStrong(1 - 1e-4)};
    }
    double energy = 0;
    for (int j = 0; j < startIn; ++j)
        energy += trace.at(j) * scale * trace.at(j) * scale;
    const double noise = 3 * std::sqrt(energy / startIn);
    const auto firstAbove = [&](double part) {
        for (int i = 0; i < length; ++i) {
            if (value(i) * part > noise)
                return shift(i);
        }
        return 0;
    };
    return {firstAbove(1 + 1e-4), firstAbove(1 - 1e-4)};
}

//! A YDF file as its byte positions give it.
struct YdfFile
{
    struct Trace
    {
        qint32 souIdx, grpIdx, offset, trIdx;
        qint16 gateStart, gateEnd, fbTime, snr;
        QVector<int> block;
    };

    QByteArray bytes;
    int sources = 0, groups = 0, traces = 0;
    int samRate = 0, startTime = 0, trSamples = 0, ydCode = 0, ydfVer = 0;
    int absMinOff = 0, absMaxOff = 0, datum = 0, repVel = 0;
    float stdExp = 0, offMulti = 0, timeMulti = 0;
    int expMinOff = 0, expMaxOff = 0, reserved[3] = {};
    QVector<Trace> records;
    qint64 partsSize = 0;

    qint64 get(qint64 at, int n) const { return KvLittleEndian::get(bytes, int(at), n); }
    qint64 tableAt() const { return 64 + 36 * qint64(sources) + 28 * qint64(groups); }

    static YdfFile read(const QString &path)
    {
        YdfFile f;
        f.bytes = readAll(path);
        if (f.bytes.size() < 64)
            return f;
        f.sources = int(f.get(0, 4));
        f.groups = int(f.get(4, 4));
        f.traces = int(f.get(8, 4));
        f.samRate = int(f.get(12, 2));
        f.startTime = int(f.get(14, 2));
        f.trSamples = int(f.get(16, 2));
        f.ydCode = int(f.get(18, 1));
        f.ydfVer = int(f.get(19, 1));
        f.absMinOff = int(f.get(20, 4));
        f.absMaxOff = int(f.get(24, 4));
        f.datum = int(f.get(28, 2));
        f.repVel = int(f.get(30, 2));
        f.stdExp = floatAt(f.bytes, 32);
        f.offMulti = floatAt(f.bytes, 36);
        f.timeMulti = floatAt(f.bytes, 40);
        f.expMinOff = int(f.get(44, 4));
        f.expMaxOff = int(f.get(48, 4));
        for (int i = 0; i < 3; ++i)
            f.reserved[i] = int(f.get(52 + 4 * i, 4));
        const int width = f.ydCode == 8 ? 1 : 2;
        qint64 at = f.tableAt() + 24 * qint64(f.traces);
        f.partsSize = at;
        for (int i = 0; i < f.traces && f.tableAt() + 24 * (i + 1) <= f.bytes.size(); ++i) {
            const qint64 r = f.tableAt() + 24 * qint64(i);
            Trace t{qint32(f.get(r, 4)), qint32(f.get(r + 4, 4)), qint32(f.get(r + 8, 4)),
                    qint32(f.get(r + 20, 4)), qint16(f.get(r + 12, 2)),
                    qint16(f.get(r + 14, 2)), qint16(f.get(r + 16, 2)),
                    qint16(f.get(r + 18, 2)), {}};
            for (int k = t.gateStart; k < t.gateEnd && at + width <= f.bytes.size(); ++k) {
                t.block.append(int(f.get(at, width)));
                at += width;
            }
            f.partsSize += qint64(t.block.size()) * width;
            f.records.append(t);
        }
        return f;
    }
};

#endif
