/*
 * Serialises a SEG-Y test file. bytes() writes the padded textual header and the binary header,
 * then traceBytes for each trace, plus an optional cut-short copy of the last trace. layoutSamples
 * fixes one sample count for all traces.
 */
#include "KvSegyFile.h"

#include "KvBigEndian.h"

#include <QFile>

#include <cmath>

namespace {

void putWord(QByteArray &buffer, int base, const KvSegyTrace::Word &word)
{
    // word.position is 1-based within its block, and base shifts it. The base is 0 for a trace
    // header and -3200 for the binary header, whose words carry file positions.
    KvBigEndian::put(buffer, base + word.position - 1, word.bytes, word.value);
}

void putSample(QByteArray &buffer, int at, int format, double value)
{
    switch (format) {
    case 1:
        KvBigEndian::put(buffer, at, 4, KvBigEndian::ibmWord(value));
        break;
    case 2:
        // llround then keeps only the low bytes: 3.6 stores 4, and -1 in format 8 stores 0xff.
        KvBigEndian::put(buffer, at, 4, std::llround(value));
        break;
    case 3:
        KvBigEndian::put(buffer, at, 2, std::llround(value));
        break;
    case 5:
        KvBigEndian::put(buffer, at, 4, KvBigEndian::ieeeWord(float(value)));
        break;
    case 8:
        KvBigEndian::put(buffer, at, 1, std::llround(value));
        break;
    // Codes 4, 6, 7 and unknown ones leave the zero bytes already there.
    default:
        break;
    }
}

} // namespace

KvSegyFile KvSegyFile::regular(int format, int count, int samples)
{
    KvSegyFile file;
    file.format = format;
    for (int i = 0; i < count; ++i) {
        KvSegyTrace trace;
        // There are ten channels to a shot, so trace 12 gets FFID 2, channel 3.
        trace.ffid(1 + i / 10).channel(1 + i % 10);
        for (int j = 0; j < samples; ++j)
            trace.samples.append(10 * (1 + i % 8) - j % 20);
        file.traces.append(trace);
    }
    return file;
}

KvSegyFile KvSegyFile::ffidAtByte17(int shots, int traces)
{
    KvSegyFile file;
    for (int shot = 0; shot < shots; ++shot) {
        for (int i = 0; i < traces; ++i) {
            KvSegyTrace trace;
            // Byte 17 holds 1001 + shot, while byte 9 holds 1 + shot / 2, so shots 0 and 1 share
            // FFID 1 there.
            trace.ffid(1 + shot / 2).set(17, 4, 1001 + shot).channel(1 + i);
            trace.samples = {0.0, 1.0, -1.0, 0.5};
            file.traces.append(trace);
        }
    }
    return file;
}

QVector<qint32> KvSegyFile::indexRuns(const QByteArray &index)
{
    QVector<qint32> runs;
    // Only whole 16-byte records are read; a trailing partial one is skipped.
    for (int at = 0; at + 16 <= index.size(); at += 16) {
        const auto *bytes = reinterpret_cast<const uchar *>(index.constData() + at);
        const qint32 ffid = qint32(quint32(bytes[0]) | quint32(bytes[1]) << 8
                                   | quint32(bytes[2]) << 16 | quint32(bytes[3]) << 24);
        // A run starts only where the FFID changes, so 5, 5, 7, 5 gives 5, 7, 5.
        if (runs.isEmpty() || runs.last() != ffid)
            runs << ffid;
    }
    return runs;
}

int KvSegyFile::bytesPerSample(int format)
{
    switch (format) {
    case 3:
        return 2;
    case 6:
        return 8;
    case 7:
        return 3;
    case 8:
        return 1;
    default:
        return 4;
    }
}

int KvSegyFile::layoutSamples() const
{
    if (samplesPerTrace >= 0)
        return samplesPerTrace;
    return traces.isEmpty() ? 0 : traces.first().samples.size();
}

QByteArray KvSegyFile::traceBytes(const KvSegyTrace &trace) const
{
    const int width = bytesPerSample(format);
    const int samples = layoutSamples();
    // Zero-filled, so samples beyond a trace's own count stay zero.
    QByteArray out(240 + width * samples, '\0');
    // These are set first, so a trace's own words at 115 or 117 override them.
    KvBigEndian::put(out, KvSegyTrace::Samples - 1, 2, samples);
    KvBigEndian::put(out, KvSegyTrace::Interval - 1, 2, interval);
    for (const KvSegyTrace::Word &word : trace.words)
        putWord(out, 0, word);
    for (int j = 0; j < samples && j < trace.samples.size(); ++j)
        putSample(out, 240 + j * width, format, trace.samples.at(j));
    return out;
}

QByteArray KvSegyFile::bytes() const
{
    QByteArray out = text.left(3200);
    out.append(QByteArray(3200 - out.size(), ' '));
    QByteArray binary(400, '\0');
    // Offsets 16, 20 and 24 are file bytes 3217, 3221 and 3225.
    KvBigEndian::put(binary, 16, 2, interval);
    KvBigEndian::put(binary, 20, 2, layoutSamples());
    KvBigEndian::put(binary, 24, 2, format);
    for (const KvSegyTrace::Word &word : binaryWords)
        putWord(binary, -3200, word);
    out.append(binary);
    for (const KvSegyTrace &trace : traces)
        out.append(traceBytes(trace));
    if (partialTraceBytes > 0) {
        // With no traces, a default trace is used, whose header holds only count and interval.
        const KvSegyTrace last = traces.isEmpty() ? KvSegyTrace() : traces.last();
        out.append(traceBytes(last).left(partialTraceBytes));
    }
    return out;
}

bool KvSegyFile::write(const QString &path) const
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray data = bytes();
    // A short write also counts as failure.
    return file.write(data) == data.size();
}
