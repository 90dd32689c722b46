// Checked trace reads and raw trace blocks.
#include "OryxSegy.h"

#include "OryxFileMapping.h"
#include "OryxSampleCodec.h"
#include "OryxSegy_p.h"

#include <QByteArray>
#include <QDebug>

#include <cstring>
#include <stdexcept>

namespace {

// Each check below reports failure by throwing std::runtime_error with the UTF-8 text of the
// message, so callers see range and format errors as exceptions rather than return values.
[[noreturn]] void fail(const QString &message)
{
    throw std::runtime_error(message.toUtf8().toStdString());
}

// Makes room for count traces of n samples each without shrinking what the caller holds.
void ensureShape(QVector<QVector<float>> &out, int count, int n)
{
    if (out.size() < count)
        out.resize(count);
    // Each of the first count traces grows to at least n samples, and longer vectors keep their
    // length, so readRun overwrites out[i][0..n-1] and leaves any extra tail as it was.
    for (int i = 0; i < count; ++i) {
        if (out[i].size() < n)
            out[i].resize(n);
    }
}

// Only codes that OryxSampleCodec::isReadable accepts get through; any other code throws before
// the file is touched.
void checkFormat(short code)
{
    if (!OryxSampleCodec::isReadable(code))
        fail(OryxSegy::tr("Error: fail to identify the sample format. Only 1, 3, 5, or 8 is the "
                          "legal format code."));
}

// The comparison is in 64 bits, so with totalTraces 0 the limit is -1 and every trace throws; with
// totalTraces 10, trace 10 > 9 throws and trace 9 passes.
void checkTrace(qint64 trace, int totalTraces)
{
    if (trace > qint64(totalTraces) - 1)
        fail(OryxSegy::tr("Error: the start trace number is beyond the maximum value."));
}

// This works like checkTrace: with trSamples 1000, sample 999 passes and 1000 throws.
void checkSample(qint64 sample, int trSamples)
{
    if (sample > qint64(trSamples) - 1)
        fail(OryxSegy::tr("Error: the start sample index is beyond the maximum length."));
}

} // namespace

void OryxSegy::getOneTrData(uint trace, int factor, QVector<float> &out)
{
    checkFormat(d->formatCode);
    checkTrace(trace, d->totalTraces);
    // The mapping covers the whole trace, header included, and getOneTrDataMem decodes from its
    // start.
    const OryxFileMapping mapped(d->file, d->traceOffset(trace), d->trBytes);
    // When the bytes cannot be mapped, out is left untouched and only readFailed records the
    // failure.
    if (!mapped.data()) {
        d->readFailed = true;
        return;
    }
    getOneTrDataMem(mapped.data(), d->formatCode, d->trSamples, factor, out);
    // A mapping that is no longer intact after decoding raises readFailed, but the samples already
    // decoded stay in out.
    if (!mapped.intact())
        d->readFailed = true;
}

void OryxSegy::getOneTrDataTG(uint trace, uint start, uint n, int factor, QVector<float> &out)
{
    checkFormat(d->formatCode);
    checkTrace(trace, d->totalTraces);
    checkSample(start, d->trSamples);
    // The count is clamped to the samples left in the trace: with trSamples 1000, start 990 and n
    // 50, only 10 are decoded.
    n = qMin<uint>(n, uint(d->trSamples) - start);
    // The buffer starts zeroed and the result of readAt is ignored, so a short read decodes as
    // zeros.
    QByteArray samples(d->trBytes - TraceHeaderBytes, '\0');
    d->readAt(d->traceOffset(trace) + TraceHeaderBytes, samples.data(), samples.size());
    const int old = out.size();
    // Samples are appended after what out already holds; they do not replace it.
    out.resize(old + int(n));
    const char *from = samples.constData() + start * OryxSampleCodec::decodedBytes(d->formatCode);
    OryxSampleCodec::decode(from, d->formatCode, out.data() + old, n, 1, factor);
}

void OryxSegy::getMultiTrData(uint first, uint count, uint firstSample, uint span, uint step,
                              int factor, QVector<QVector<float>> &out, const std::atomic<bool> &stop)
{
    // Only whole traces of the file are mapped, and only samples inside each trace decoded.
    const OryxFileMapping mapped(d->file, d->traceOffset(first), qint64(count) * d->trBytes);
    // A mapping failure counts as a read failure only when the whole requested range lies inside
    // the layout; a range running past totalTraces simply returns nothing.
    if (!mapped.data()) {
        // Traces of the layout that the file no longer holds.
        if (count > 0 && d->hasTrace(first) && d->hasTrace(qint64(first) + count - 1))
            d->readFailed = true;
        return;
    }
    if (stop)
        return;
    const int code = d->formatCode;
    const qint64 inTrace = qMax<qint64>(qint64(d->trSamples) - firstSample, 0);
    const qint64 wanted = qMin<qint64>(span, inTrace);
    // This is a ceiling division: trSamples 1000, firstSample 100, span 500 and step 3 give
    // inTrace 900, wanted 500 and n = 502 / 3 = 167; a step of 0 decodes nothing.
    const qint64 n = step == 0 ? 0 : (wanted + step - 1) / step;
    // skip is the byte offset of the first wanted sample from the start of each mapped trace.
    const qint64 skip =
        TraceHeaderBytes + qint64(firstSample) * OryxSampleCodec::decodedBytes(code);
    if (out.size() < int(count))
        out.resize(int(count));
    // Each trace gets n samples appended, and stop is checked after each one, so earlier traces
    // may be extended while later ones are not.
    for (uint i = 0; i < count; ++i) {
        QVector<float> &trace = out[int(i)];
        const int old = trace.size();
        trace.resize(old + int(n));
        OryxSampleCodec::decode(mapped.data() + qint64(i) * d->trBytes + skip, code,
                                trace.data() + old, n, step, factor);
        if (stop)
            break;
    }
    if (!mapped.intact())
        d->readFailed = true;
}

bool OryxSegy::getMultiTrData(uint first, uint count, int factor, QVector<QVector<float>> &out,
                              const std::atomic<bool> &stop)
{
    checkFormat(d->formatCode);
    if (qint64(first) > qint64(d->totalTraces) - 1)
        fail(QStringLiteral("Error: the start trace number is beyond the maximum value."));
    // The count is clamped with a warning: with totalTraces 100, first 95 and count 10, left is 5
    // and only 5 traces are read.
    const uint left = uint(d->totalTraces) - first;
    if (count > left) {
        qDebug().noquote()
            << QStringLiteral("Warning: there are %1 traces left to the end of file.").arg(left);
        count = left;
    }
    // Unlike the mapped overload, readRun writes from index 0 of each trace instead of appending.
    d->readRun(first, count, 0, uint(d->trSamples), factor, out, stop);
    // false means stop was raised, possibly before out was fully filled.
    return !stop;
}

bool OryxSegy::getMultiTrDataTG(uint first, uint count, uint start, uint n, int factor,
                                QVector<QVector<float>> &out, const std::atomic<bool> &stop)
{
    checkFormat(d->formatCode);
    checkTrace(first, d->totalTraces);
    count = qMin<uint>(count, uint(d->totalTraces) - first);
    checkSample(start, d->trSamples);
    n = qMin<uint>(n, uint(d->trSamples) - start);
    d->readRun(first, count, start, n, factor, out, stop);
    return !stop;
}

void OryxSegyPrivate::readRun(uint first, uint count, uint start, uint n, int factor,
                              QVector<QVector<float>> &out, const std::atomic<bool> &stop) const
{
    ensureShape(out, int(count), int(n));
    // One sample buffer is reused for every trace, so from is computed once.
    QByteArray samples(trBytes - OryxSegy::TraceHeaderBytes, '\0');
    const char *from =
        samples.constData() + qint64(start) * OryxSampleCodec::decodedBytes(formatCode);
    for (uint i = 0; i < count && !stop; ++i) {
        const qint64 got = readAt(traceOffset(qint64(first) + i) + OryxSegy::TraceHeaderBytes,
                                  samples.data(), samples.size());
        // Bytes past a short read are zeroed, so missing data decodes as zeros instead of as the
        // previous trace's samples.
        std::memset(samples.data() + got, 0, size_t(samples.size() - got));
        OryxSampleCodec::decode(from, formatCode, out[int(i)].data(), n, 1, factor);
    }
}

void OryxSegy::getOneTrBlock(int trace, char *buf)
{
    // The whole trace, header included, is copied into buf, which must hold trBytes. An unknown
    // layout or a negative trace gives offset -1, for which readAt reads nothing.
    d->readAt(d->traceOffset(trace), buf, d->trBytes);
}

void OryxSegy::getOneTrHdrBlock(int trace, int len, char *buf)
{
    d->readAt(d->traceOffset(trace), buf, len);
}

void OryxSegy::getOneTrBlockTrim(int trace, int len, char *buf)
{
    // This is the same read as getOneTrHdrBlock: the first len bytes of the trace.
    getOneTrHdrBlock(trace, len, buf);
}

void OryxSegy::getMultiTrBlock(int first, int count, char *buf)
{
    // All count consecutive traces come in one read, so buf must hold count * trBytes.
    d->readAt(d->traceOffset(first), buf, qint64(count) * d->trBytes);
}

void OryxSegy::putOneTrBlock(int trace, int len, char *buf)
{
    // Writes from the start of the trace header; writeAt does nothing for offset -1.
    d->writeAt(d->traceOffset(trace), buf, len);
}

bool OryxSegy::getMultiTrHdrBlocks(int first, int count, int len, QVector<char *> &out,
                                   const std::atomic<bool> &stop)
{
    len = qMax(len, 0);
    for (int i = 0; i < count; ++i) {
        if (stop)
            return false;
        // Each block is zero-filled and owned by the caller, which must release it with delete[];
        // blocks appended before a stop stay in out.
        char *block = new char[size_t(len)]();
        d->readAt(d->traceOffset(qint64(first) + i), block, len);
        out.append(block);
    }
    return !stop;
}
