// Sample decoding of traces in memory, sample writers and normalisation.
#include "OryxSegy.h"

#include "OryxSampleCodec.h"
#include "OryxSegy_p.h"

#include <QByteArray>

#include <cmath>
#include <cstring>

namespace {

// Appends count decoded samples; every decoder below goes through here or through decodeInto.
void appendDecoded(const char *src, int code, qsizetype count, qsizetype step, int factor,
                   QVector<float> &out)
{
    // A count or step of zero or less appends nothing.
    if (count <= 0 || step <= 0)
        return;
    const int old = out.size();
    out.resize(old + int(count));
    // The decoded values are written in place into the newly grown tail of out.
    OryxSampleCodec::decode(src, code, out.data() + old, count, step, factor);
}

// Code 1 replaces out by exactly n values; other codes overwrite out[0] to out[n - 1], growing a
// vector that is too short rather than writing past its end.
void decodeInto(const char *src, int code, int n, QVector<float> &out)
{
    n = qMax(n, 0);
    // For code 1 the vector is resized to exactly n, so it can shrink. Other codes only grow it,
    // and values beyond n are kept.
    if (code == 1)
        out.resize(n);
    else if (out.size() < n)
        out.resize(n);
    OryxSampleCodec::decode(src, code, out.data(), n);
}

// Returns the largest absolute value in [start, end), or 0 for an empty range.
float peakOf(const QVector<float> &v, int start, int end)
{
    float peak = 0;
    for (int i = start; i < end; ++i)
        peak = qMax(peak, std::fabs(v.at(i)));
    return peak;
}

} // namespace

// Always decodes as code 1 with step and factor 1. The samples start after the trace header and
// are appended to out.
void OryxSegy::getOneTrDataMem(const char *trace, short n, QVector<float> &out)
{
    appendDecoded(trace + TraceHeaderBytes, 1, n, 1, 1, out);
}

// samples points at sample data, not at a trace, so no header is skipped.
void OryxSegy::getOneTrDataMem(const char *samples, short code, short n, QVector<float> &out)
{
    decodeInto(samples, code, n, out);
}

void OryxSegy::getOneTrDataMem(const char *trace, short code, short span, short step, int factor,
                               QVector<float> &out)
{
    if (span <= 0 || step <= 0)
        return;
    // The sample count is span / step rounded up. Span 10 with step 3 gives 12 / 3 = 4 samples.
    appendDecoded(trace + TraceHeaderBytes, code, (span + step - 1) / step, step, factor, out);
}

void OryxSegy::getOneTrDataMem(const char *trace, short code, short n, int factor,
                               QVector<float> &out)
{
    appendDecoded(trace + TraceHeaderBytes, code, n, 1, factor, out);
}

void OryxSegy::getOneTrDataMemTG(const char *samples, short code, short start, short n,
                                 QVector<float> &out)
{
    if (start < 0)
        return;
    // start counts samples, turned into a byte offset by the decoded width of the code.
    decodeInto(samples + qsizetype(start) * OryxSampleCodec::decodedBytes(code), code, n, out);
}

void OryxSegyPrivate::writeSamples(int code, const QVector<float> &v) const
{
    if (!file)
        return;
    // The encoded samples are written at the file's current position. Nothing is written when no
    // file is open.
    QByteArray bytes(v.size() * OryxSampleCodec::bytesPerSample(code), '\0');
    OryxSampleCodec::encode(v.constData(), v.size(), code, bytes.data());
    file->write(bytes);
}

void OryxSegyPrivate::writeTraceSamples(int code, int trace, const QVector<float> &v) const
{
    const qint64 offset = traceOffset(trace);
    // A negative offset from traceOffset writes nothing.
    if (offset < 0)
        return;
    const int width = OryxSampleCodec::bytesPerSample(code);
    // The vector is cut to what fits after the trace header. With 4000 sample bytes and width 2,
    // only the first 2000 values are written.
    const int n = qMin(v.size(), (trBytes - OryxSegy::TraceHeaderBytes) / width);
    QByteArray bytes(n * width, '\0');
    OryxSampleCodec::encode(v.constData(), n, code, bytes.data());
    writeAt(offset + OryxSegy::TraceHeaderBytes, bytes.constData(), bytes.size());
}

// The format codes used by these writers match formatText: 8 is a 1-byte integer, 3 a 2-byte
// integer, 1 IBM float and 5 IEEE float.
void OryxSegy::write_1ByteInt(const QVector<float> &v)
{
    d->writeSamples(8, v);
}

void OryxSegy::write_1ByteInt(int trace, const QVector<float> &v)
{
    d->writeTraceSamples(8, trace, v);
}

void OryxSegy::write_2ByteInt(const QVector<float> &v)
{
    d->writeSamples(3, v);
}

void OryxSegy::write_2ByteInt(int trace, const QVector<float> &v)
{
    d->writeTraceSamples(3, trace, v);
}

void OryxSegy::write_IBM32F(const QVector<float> &v)
{
    d->writeSamples(1, v);
}

void OryxSegy::write_IBM32F(int trace, const QVector<float> &v)
{
    d->writeTraceSamples(1, trace, v);
}

void OryxSegy::write_IEEE32F(const QVector<float> &v)
{
    d->writeSamples(5, v);
}

void OryxSegy::write_IEEE32F(int trace, const QVector<float> &v)
{
    d->writeTraceSamples(5, trace, v);
}

char *OryxSegy::IBM32FChar(const float &value)
{
    quint32 bits;
    // memcpy takes the float's bit pattern without breaking aliasing rules.
    std::memcpy(&bits, &value, sizeof bits);
    d->ibmWord = OryxSampleCodec::ieeeToIbm(bits);
    // The pointer refers to d->ibmWord, so the next call overwrites what it points to.
    return reinterpret_cast<char *>(&d->ibmWord);
}

void OryxSegy::normalize(QVector<float> &v, float target)
{
    // An all-zero trace has no scale; it is left as it is rather than filled with NaN.
    const float peak = peakOf(v, 0, v.size());
    if (peak == 0)
        return;
    // Every sample is scaled so the peak becomes the target. A peak of 2 with target 1 gives a
    // scale of 0.5.
    const float scale = target / peak;
    for (float &sample : v)
        sample *= scale;
}

void OryxSegy::normalize(QVector<float> &v, int start, int end, float target)
{
    start = qMax(start, 0);
    if (start >= v.size())
        return;
    // end is clamped to the vector size, and start is clamped at 0 above.
    end = qMin(end, v.size());
    const float peak = peakOf(v, start, end);
    if (peak == 0)
        return;
    const float scale = target / peak;
    // The scale comes from the peak inside the range, but every sample of the vector is scaled.
    // Samples that then exceed the target are clipped. With range peak 2 and target 1, a sample of
    // 6 outside the range becomes 3 and is clipped to 1.
    for (float &sample : v) {
        const float scaled = sample * scale;
        sample = std::fabs(scaled) > target ? (sample < 0 ? -target : target) : scaled;
    }
}
