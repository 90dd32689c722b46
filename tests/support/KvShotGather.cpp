/*
 * Computes each sample of a synthetic gather from closed-form wavelets and writes the same traces
 * as SEG-Y, first-break records or a binary index. segy(), firstBreaks() and index() all walk
 * traces 0 to traces - 1 with FFID 10, channel and trace number i + 1 and offset(i), so the three
 * outputs agree trace by trace. sample() and firstBreaks() both take their time from arrival(), so
 * the picked first break is exactly the wavelet's peak.
 */
#include "KvShotGather.h"

#include "KvLittleEndian.h"

#include <cmath>

namespace {

constexpr double Pi = 3.14159265358979323846;

} // namespace

double KvShotGather::ricker(double frequencyHz, double ms)
{
    const double a = Pi * frequencyHz * ms / 1000.0;
    return (1.0 - 2.0 * a * a) * std::exp(-a * a);
}

double KvShotGather::noise(int trace, int index)
{
    // Wrap-around integer mixing of trace and index gives the same value on every call, with no
    // random state to seed.
    quint32 x = quint32(trace) * 2654435761u ^ quint32(index) * 40503u;
    x ^= x >> 13;
    x *= 0x5bd1e995u;
    x ^= x >> 15;
    // x % 2001 lies in 0 ... 2000, so the result steps by 0.001 from -1.0 to 1.0.
    return double(x % 2001) / 1000.0 - 1.0;
}

double KvShotGather::arrival(int trace) const
{
    const double ms = 30.0 + offset(trace) / 2.0;
    const double step = intervalUs / 1000.0;
    // Rounding to the sample step puts the peak on a sample: with 1000 us, trace 0 (offset 25)
    // gives 30 + 12.5 = 42.5 ms, which rounds to 43 ms.
    return std::round(ms / step) * step;
}

double KvShotGather::sample(int trace, int index) const
{
    const double t = index * intervalUs / 1000.0;
    const double first = arrival(trace);
    if (!fieldLike)
        return ricker(30.0, t - first);
    // Energy spreads with distance; ground roll is slow and low, a reflection comes late.
    const double x = offset(trace);
    const double spreading = 1.0 / (1.0 + x / 600.0);
    double value = spreading * ricker(30.0, t - first);
    value += 0.7 * spreading * ricker(12.0, t - (15.0 + x / 0.4));
    value += 0.35 * spreading * ricker(35.0, t - std::sqrt(420.0 * 420.0 + x / 1.8 * (x / 1.8)));
    return value + 0.015 * noise(trace, index);
}

KvSegyFile KvShotGather::segy() const
{
    KvSegyFile file;
    file.format = 5;
    file.interval = intervalUs;
    for (int i = 0; i < traces; ++i) {
        KvSegyTrace trace;
        trace.ffid(10).channel(i + 1).offset(offset(i));
        trace.samples.reserve(samples);
        for (int j = 0; j < samples; ++j)
            trace.samples.append(sample(i, j));
        file.traces.append(trace);
    }
    return file;
}

KvFbFile KvShotGather::firstBreaks() const
{
    KvFbFile file;
    for (int i = 0; i < traces; ++i) {
        KvFbRecord r;
        r.ffid = 10;
        r.channel = i + 1;
        r.offset = offset(i);
        r.trace_no = i + 1;
        r.fb_time = float(arrival(i));
        file.records.append(r);
    }
    return file;
}

QByteArray KvShotGather::index() const
{
    QByteArray bytes;
    for (int i = 0; i < traces; ++i) {
        KvLittleEndian::append(bytes, 4, 10);
        KvLittleEndian::append(bytes, 4, i + 1);
        KvLittleEndian::append(bytes, 4, offset(i));
        KvLittleEndian::append(bytes, 4, i + 1);
    }
    return bytes;
}
