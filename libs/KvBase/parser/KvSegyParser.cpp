#include "KvSegyParser.h"

#include "KvBaseUtilParallel.h"
#include "KvBaseUtilSegy.h"
#include "KvFileMapping.h"
#include "KvTraceHeaderReader.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <type_traits>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace {

constexpr int TextHeaderBytes = 3200;
constexpr int BinaryHeaderBytes = 400;
// Binary-header fields, as offsets into the 400-byte block.
constexpr int IntervalAt = 16;
constexpr int SamplesAt = 20;
constexpr int FormatAt = 24;
// Words that say whether the file is laid out as this parser reads it.
constexpr int ExtSamplesAt = 68;    // rev 2: 32-bit samples per trace (3269-3272)
constexpr int ByteOrderAt = 96;     // rev 2: 0x01020304 as written (3297-3300)
constexpr int RevisionAt = 300;     // major revision, one byte (3501)
constexpr int MinorRevisionAt = 301;
constexpr int ExtTextAt = 304;      // extended textual headers (3505-3506)
constexpr int ExtraHeadersAt = 306; // rev 2: extra trace headers (3507-3508, 3507-3510 in 2.0)
constexpr quint32 ByteOrderMark = 0x01020304u;
constexpr int StanzaBytes = 6;
constexpr int MaxSamples = std::numeric_limits<short>::max();
constexpr int MaxTraceBytes = std::numeric_limits<short>::max();
// Traces read ahead of decoding in the list forms, and mapped at once for identities.
constexpr int ListGroup = 1024;
constexpr int HeaderChunk = 10240;
// Below this many samples a parallel loop costs more than it saves.
constexpr int ParallelSamples = 4096;
// Below this many samples of a list of traces, too: on a busy machine each thread of a
// parallel loop waits for a processor, and a screen of short traces decodes in less time.
constexpr qint64 ParallelListSamples = 1 << 20;
// Traces a thread takes at a time in the parallel list forms, which run on the global thread
// pool beside the gain control of the same screen: OpenMP's threads would spin between its
// loops, taking the processors the gain control and, on a busy machine, everything else needs.
constexpr int ListChunk = 4;

struct Ibm
{
    static constexpr int Bytes = 4;
    double operator()(const uchar *p) const
    {
        return KvBaseUtil::ibm2num(qFromBigEndian<quint32>(p));
    }
};

struct Ieee
{
    static constexpr int Bytes = 4;
    double operator()(const uchar *p) const
    {
        const quint32 bits = qFromBigEndian<quint32>(p);
        float value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
};

struct Int16
{
    static constexpr int Bytes = 2;
    double operator()(const uchar *p) const { return qFromBigEndian<qint16>(p); }
};

struct Int8
{
    static constexpr int Bytes = 1;
    double operator()(const uchar *p) const { return qint8(*p); }
};

#if defined(__x86_64__) && defined(__GNUC__)
// IBM words four at a time where the processor has AVX2: the value's parts are taken apart
// in integers and put together by one exact multiplication and the sign bit, as ibm2num does,
// so each value keeps its bits.
__attribute__((target("avx2"))) void decodeIbmAvx2(const uchar *src, int count,
                                                    int polarity, double *dst)
{
    const __m128i order = _mm_setr_epi8(3, 2, 1, 0, 7, 6, 5, 4, 11, 10, 9, 8, 15, 14, 13, 12);
    const __m128i fractionMask = _mm_set1_epi32(0x00ffffff);
    const __m128i exponentMask = _mm_set1_epi32(0x7f);
    // 2^(4 * (exponent - 64) - 24) as the biased exponent of a double: 4 * exponent + 743.
    const __m128i bias = _mm_set1_epi32(1023 - 4 * 64 - 24);
    const __m256d factor = _mm256_set1_pd(double(polarity));
    int j = 0;
    for (; j + 4 <= count; j += 4) {
        const __m128i words = _mm_shuffle_epi8(
            _mm_loadu_si128(reinterpret_cast<const __m128i *>(src + qint64(j) * 4)), order);
        const __m256d fraction = _mm256_cvtepi32_pd(_mm_and_si128(words, fractionMask));
        const __m128i exponent = _mm_and_si128(_mm_srli_epi32(words, 24), exponentMask);
        const __m128i biased = _mm_add_epi32(_mm_slli_epi32(exponent, 2), bias);
        const __m256d power = _mm256_castsi256_pd(
            _mm256_slli_epi64(_mm256_cvtepu32_epi64(biased), 52));
        const __m256d sign = _mm256_castsi256_pd(
            _mm256_slli_epi64(_mm256_cvtepu32_epi64(_mm_srli_epi32(words, 31)), 63));
        const __m256d value = _mm256_xor_pd(_mm256_mul_pd(fraction, power), sign);
        _mm256_storeu_pd(dst + j, _mm256_mul_pd(value, factor));
    }
    const Ibm decode;
    for (; j < count; ++j)
        dst[j] = decode(src + qint64(j) * 4) * polarity;
}

bool hasAvx2()
{
    static const bool avx2 = __builtin_cpu_supports("avx2");
    return avx2;
}
#endif

// Samples first to first + count - 1 of the samples at src, times polarity, into dst.
template <typename T, typename Decode>
void decodeWith(const char *src, int first, int count, int polarity, T *dst, bool parallel)
{
    const uchar *base = reinterpret_cast<const uchar *>(src) + qint64(first) * Decode::Bytes;
    const Decode decode;
    // No OpenMP construct at all on the serial path: even one that runs on a single thread
    // costs system calls, and the list forms decode trace by trace.
    if (parallel && count >= ParallelSamples) {
#pragma omp parallel for schedule(static)
        for (int j = 0; j < count; ++j)
            dst[j] = T(decode(base + qint64(j) * Decode::Bytes) * polarity);
        return;
    }
#if defined(__x86_64__) && defined(__GNUC__)
    if constexpr (std::is_same<T, double>::value && std::is_same<Decode, Ibm>::value) {
        if (hasAvx2()) {
            decodeIbmAvx2(base, count, polarity, dst);
            return;
        }
    }
#endif
    for (int j = 0; j < count; ++j)
        dst[j] = T(decode(base + qint64(j) * Decode::Bytes) * polarity);
}

template <typename T>
void decode(const char *src, int format, int first, int count, int polarity, T *dst,
            bool parallel)
{
    switch (format) {
    case 3:
        decodeWith<T, Int16>(src, first, count, polarity, dst, parallel);
        break;
    case 5:
        decodeWith<T, Ieee>(src, first, count, polarity, dst, parallel);
        break;
    case 8:
        decodeWith<T, Int8>(src, first, count, polarity, dst, parallel);
        break;
    default:
        decodeWith<T, Ibm>(src, first, count, polarity, dst, parallel);
        break;
    }
}

// The layout checks from here to refusal() are also OryxSegy's, in the file-format library.
// They stay two: the base library reads SEG-Y on its own (it links that library privately,
// only for the one guard of mapped files a process can have); this parser refuses every code
// it does not decode where OryxSegy takes every code of a known width; and each keeps its
// messages in its own translation context.

// The codes of SEG-Y rev 2, whether this parser reads them or not.
bool isSegyCode(int code)
{
    return (code >= 1 && code <= 12) || code == 15 || code == 16;
}

bool isReadCode(int code)
{
    return code == 1 || code == 3 || code == 5 || code == 8;
}

bool isLittleEndian(const char *bin)
{
    const quint32 order = qFromBigEndian<quint32>(bin + ByteOrderAt);
    if (order == ByteOrderMark)
        return false;
    if (order == qbswap(ByteOrderMark))
        return true;
    return !isSegyCode(qFromBigEndian<qint16>(bin + FormatAt))
           && isSegyCode(qFromLittleEndian<qint16>(bin + FormatAt));
}

bool hasExtraTraceHeaders(const char *bin)
{
    if (uchar(bin[RevisionAt]) < 2)
        return false;
    // Revision 2.0 kept the count in 32 bits, 2.1 in the first 16 of them.
    if (bin[MinorRevisionAt] == 0)
        return qFromBigEndian<quint32>(bin + ExtraHeadersAt) != 0;
    return qFromBigEndian<quint16>(bin + ExtraHeadersAt) != 0;
}

// Whether the first trace begins as a textual stanza does, "((SEG:" in ASCII or EBCDIC: a file
// that holds extended textual headers without declaring them.
bool startsWithStanza(const char *first)
{
    static const char ascii[] = "((SEG:";
    static const char ebcdic[] = "\x4d\x4d\xe2\xc5\xc7\x7a";
    return std::memcmp(first, ascii, StanzaBytes) == 0
           || std::memcmp(first, ebcdic, StanzaBytes) == 0;
}

// Samples per trace: the unsigned 16-bit word, or in rev 2 the 32-bit one where it is set
// and differs.
qint64 samplesPerTrace(const char *bin)
{
    const qint64 samples = qFromBigEndian<quint16>(bin + SamplesAt);
    if (uchar(bin[RevisionAt]) < 2)
        return samples;
    const qint64 extended = qFromBigEndian<qint32>(bin + ExtSamplesAt);
    return extended != 0 && extended != samples ? extended : samples;
}

// Why the binary header (and the bytes after it) describe no file this parser reads; empty
// when they do.
QString refusal(const QString &name, const char *bin)
{
    if (isLittleEndian(bin))
        return QObject::tr("%1 is a little-endian SEG-Y file, which is not read.").arg(name);
    if (qFromBigEndian<qint16>(bin + ExtTextAt) != 0 || startsWithStanza(bin + BinaryHeaderBytes))
        return QObject::tr("%1 has extended textual headers, which are not read.").arg(name);
    if (hasExtraTraceHeaders(bin))
        return QObject::tr("%1 has extra trace headers (SEG-Y rev 2), which are not read.")
            .arg(name);
    const qint64 samples = samplesPerTrace(bin);
    if (samples > MaxSamples || samples < 0)
        return QObject::tr("%1 holds %2 samples per trace, more than the %3 that are read.")
            .arg(name)
            .arg(samples)
            .arg(MaxSamples);
    const int format = qFromBigEndian<qint16>(bin + FormatAt);
    if (!isReadCode(format))
        return QObject::tr("Format code %1 is not read.").arg(format);
    return QString();
}

// Whether n items of the given size fit in one QVector or QByteArray.
bool fits(qint64 n, qint64 size)
{
    return n * size <= std::numeric_limits<int>::max();
}

// The sample of a time in milliseconds at an interval in microseconds, truncated toward zero;
// false for NaN. The time is rounded to whole microseconds first, so that 0.1 ms at 100 us is
// sample 1 whatever the float holds.
bool sampleAt(float ms, qint64 intervalUs, qint64 &index)
{
    if (std::isnan(ms))
        return false;
    // Far beyond any trace either way; keeps the conversion to an integer defined.
    constexpr double Bound = 1e15;
    const double us = qBound(-Bound, std::round(double(ms) * 1000.0), Bound);
    index = qint64(us) / intervalUs;
    return true;
}

} // namespace

class KvSegyParser::KvSegyParserPrivate
{
public:
    explicit KvSegyParserPrivate(KvSegyParser *owner)
        : q(owner)
    {
    }

    ~KvSegyParserPrivate() { delete file; }

    void reset();

    bool hasTrace(qint64 trace) const { return file && trace >= 0 && trace < traces; }
    int sampleBytes() const { return traceBytes - TraceHeaderBytes; }
    qint64 tracePosition(qint64 trace) const
    {
        return FileHeaderBytes + qint64(traceBytes) * trace;
    }
    bool readAt(qint64 position, char *dst, qint64 length) const
    {
        return file->seek(position) && file->read(dst, length) == length;
    }
    bool readSamples(qint64 trace, char *dst) const
    {
        return hasTrace(trace)
               && readAt(tracePosition(trace) + TraceHeaderBytes, dst, sampleBytes());
    }
    //! Whole traces (headers and samples) of list[0 ... count - 1] into dst, each run of
    //! consecutive traces in one read; read[k] says whether list[k] was read.
    void readTraces(const int *list, int count, char *dst, char *read) const;
    //! The window's samples as first and count; false when it holds none.
    bool sampleRange(const QVector2D &window, int &first, int &count) const;
    //! Traces of [first, first + count) that lie in the file, as [lo, hi).
    bool traceRun(int first, int count, qint64 &lo, qint64 &hi) const;
    //! The k-th listed trace's samples decoded into out(k), for every readable listed trace;
    //! unread(k) for every other.
    //! With \a headers, also the identity of every listed trace (a default one for a trace
    //! that is not read).
    template <typename Out, typename Unread>
    bool decodeList(const QVector<int> &list, int sampleFirst, int sampleCount, int polarity,
                    Out out, Unread unread, QVector<KvTraceIdHeader> *headers = nullptr) const;

    KvSegyParser *q;
    QFile *file = nullptr;
    short interval = 0;
    short samples = 0;
    short format = 0;
    short traceBytes = 0;
    int traces = 0;
    qint64 trailing = 0;
    QString error;
    KvTraceHeaderReader reader;
    //! The stored samples of the list forms, read ahead of decoding.
    mutable QByteArray raw;
};

void KvSegyParser::KvSegyParserPrivate::reset()
{
    delete file;
    file = nullptr;
    interval = samples = format = traceBytes = 0;
    traces = 0;
    trailing = 0;
    error.clear();
    auto opened = std::make_unique<QFile>(q->fileName());
    if (!opened->open(QIODevice::ReadOnly) || opened->size() < FileHeaderBytes)
        return;
    // The binary header and the first bytes of the first trace, zeros where the file ends.
    char binary[BinaryHeaderBytes + StanzaBytes] = {};
    if (!opened->seek(TextHeaderBytes) || opened->read(binary, sizeof binary) < BinaryHeaderBytes)
        return;
    file = opened.release();
    interval = qFromBigEndian<qint16>(binary + IntervalAt);
    const qint64 count = samplesPerTrace(binary);
    samples = count >= 0 && count <= MaxSamples ? short(count)
                                                : qFromBigEndian<qint16>(binary + SamplesAt);
    format = qFromBigEndian<qint16>(binary + FormatAt);
    error = refusal(q->fileName(), binary);
    if (!error.isEmpty() || samples <= 0)
        return;
    const int bytes = TraceHeaderBytes + samples * bytesPerSample(format);
    if (bytes > MaxTraceBytes) {
        error = QObject::tr("%1 has traces of %2 bytes, more than the %3 that are read.")
                    .arg(q->fileName())
                    .arg(bytes)
                    .arg(MaxTraceBytes);
        return;
    }
    traceBytes = short(bytes);
    const qint64 dataBytes = file->size() - FileHeaderBytes;
    traces = int(qMin<qint64>(dataBytes / bytes, std::numeric_limits<int>::max()));
    trailing = dataBytes - qint64(traces) * bytes;
}

bool KvSegyParser::KvSegyParserPrivate::sampleRange(const QVector2D &window, int &first,
                                                    int &count) const
{
    if (samples <= 0)
        return false;
    const qint64 intervalUs = interval > 0 ? interval : 1000;
    qint64 lo = 0;
    qint64 hi = samples - 1;
    if (!sampleAt(window.x(), intervalUs, lo)
        || (window.y() != 0.0f && !sampleAt(window.y(), intervalUs, hi)))
        return false;
    if (lo >= samples - 1)
        return false;
    lo = qMax<qint64>(lo, 0);
    hi = qMin<qint64>(hi, samples - 1);
    if (hi < lo)
        return false;
    first = int(lo);
    count = int(hi - lo + 1);
    return true;
}

bool KvSegyParser::KvSegyParserPrivate::traceRun(int first, int count, qint64 &lo,
                                                 qint64 &hi) const
{
    if (!file || count <= 0)
        return false;
    lo = qMax<qint64>(first, 0);
    hi = qMin<qint64>(qint64(first) + count, traces);
    return lo < hi;
}

void KvSegyParser::KvSegyParserPrivate::readTraces(const int *list, int count, char *dst,
                                                    char *read) const
{
    for (int k = 0; k < count;) {
        if (!hasTrace(list[k])) {
            read[k++] = 0;
            continue;
        }
        int run = 1;
        while (k + run < count && list[k + run] == list[k] + run && hasTrace(list[k + run]))
            ++run;
        const bool ok = readAt(tracePosition(list[k]), dst + qint64(k) * traceBytes,
                               qint64(run) * traceBytes);
        std::fill_n(read + k, run, char(ok));
        k += run;
    }
}

template <typename Out, typename Unread>
bool KvSegyParser::KvSegyParserPrivate::decodeList(const QVector<int> &list, int sampleFirst,
                                                   int sampleCount, int polarity, Out out,
                                                   Unread unread,
                                                   QVector<KvTraceIdHeader> *headers) const
{
    bool all = true;
    const int bytes = traceBytes;
    // Kept between calls: a screen's worth of fresh pages costs more to fault in than to
    // read into.
    if (raw.size() < qint64(qMin(ListGroup, list.size())) * bytes)
        raw.resize(qMin(ListGroup, list.size()) * bytes);
    if (headers)
        headers->resize(list.size());
    // Detached here, so that the parallel writes below share nothing.
    KvTraceIdHeader *ids = headers ? headers->data() : nullptr;
    QVector<char> read;
    for (int group = 0; group < list.size(); group += ListGroup) {
        const int n = qMin(ListGroup, list.size() - group);
        read.resize(n);
        // Reads one after another on the one file; only the decoding runs in parallel.
        readTraces(list.constData() + group, n, raw.data(), read.data());
        const auto decodeRange = [&](int first, int end) {
            for (int k = first; k < end; ++k) {
                const char *trace = raw.constData() + qint64(k) * bytes;
                if (read.at(k))
                    decode(trace + TraceHeaderBytes, format, sampleFirst, sampleCount, polarity,
                           out(group + k), false);
                else
                    unread(group + k);
                if (!ids)
                    continue;
                KvTraceIdHeader &id = ids[group + k];
                id = read.at(k) ? reader.identity(trace) : KvTraceIdHeader();
                if (read.at(k))
                    id.trace_no = list.at(group + k) + 1;
            }
        };
        if (qint64(n) * sampleCount >= ParallelListSamples)
            KvBaseUtil::forChunks(n, ListChunk, decodeRange);
        else
            decodeRange(0, n);
        all = all && std::all_of(read.cbegin(), read.cend(), [](char r) { return r != 0; });
    }
    return all;
}

KvSegyParser::KvSegyParser(const QString &fileName, QObject *parent)
    : KvAbstractFileParser(fileName, parent)
    , d(new KvSegyParserPrivate(this))
{
    d->reset();
}

KvSegyParser::~KvSegyParser()
{
    delete d;
}

void KvSegyParser::fileNameChanged()
{
    d->reset();
}

short KvSegyParser::sampleRate() const
{
    return d->interval;
}

short KvSegyParser::traceLength() const
{
    return d->samples;
}

short KvSegyParser::formatCode() const
{
    return d->format;
}

short KvSegyParser::bytesPerTrace() const
{
    return d->traceBytes;
}

int KvSegyParser::totalTraces() const
{
    return d->traces;
}

QString KvSegyParser::layoutError() const
{
    return d->error;
}

qint64 KvSegyParser::trailingBytes() const
{
    return d->trailing;
}

QString KvSegyParser::partialTraceNotice() const
{
    if (d->trailing == 0)
        return QString();
    return tr("%1 holds %2 whole traces; the %3 bytes after the last one are not read.")
        .arg(fileName())
        .arg(d->traces)
        .arg(d->trailing);
}

int KvSegyParser::bytesPerSample(int formatCode)
{
    switch (formatCode) {
    case 8:
        return 1;
    case 3:
        return 2;
    default:
        return 4;
    }
}

const KvTraceHeaderDefine &KvSegyParser::traceHeaderDefine() const
{
    return d->reader.define();
}

void KvSegyParser::setTraceHeaderDefine(const KvTraceHeaderDefine &define)
{
    d->reader = KvTraceHeaderReader(define);
}

bool KvSegyParser::getTraceHeader(int trace, KvTraceIdHeader &header) const
{
    char bytes[TraceHeaderBytes];
    if (!d->hasTrace(trace) || !d->readAt(d->tracePosition(trace), bytes, sizeof bytes))
        return false;
    header = d->reader.identity(bytes);
    header.trace_no = trace + 1;
    return true;
}

bool KvSegyParser::getTraceHeaders(QVector<KvTraceIdHeader> &headers, int first, int count) const
{
    headers.clear();
    if (!d->file || first < 0 || first > d->traces)
        return false;
    const int rest = d->traces - first;
    const int n = count < 0 ? rest : qMin(rest, count);
    QVector<KvTraceIdHeader> read(n);
    for (int chunk = 0; chunk < n; chunk += HeaderChunk) {
        const int m = qMin(HeaderChunk, n - chunk);
        const KvFileMapping mapping(*d->file, d->tracePosition(first + chunk),
                                    qint64(d->traceBytes) * m, KvFileMapping::LargePages);
        if (!mapping.data())
            return false;
        for (int k = 0; k < m; ++k) {
            KvTraceIdHeader &id = read[chunk + k];
            id = d->reader.identity(mapping.data() + qint64(d->traceBytes) * k);
            id.trace_no = first + chunk + k + 1;
        }
        if (!mapping.intact())
            return false;
    }
    headers.swap(read);
    return true;
}

QVector<double> KvSegyParser::traceAt(int trace, const QVector2D &window, int polarity) const
{
    int first = 0;
    int count = 0;
    if (!d->file || !d->sampleRange(window, first, count))
        return {};
    QVector<double> values(count, 0.0);
    const int width = bytesPerSample(d->format);
    QByteArray raw(count * width, Qt::Uninitialized);
    const qint64 position = d->tracePosition(trace) + TraceHeaderBytes + qint64(first) * width;
    if (d->hasTrace(trace) && d->readAt(position, raw.data(), raw.size()))
        decode(raw.constData(), d->format, 0, count, polarity, values.data(), true);
    return values;
}

bool KvSegyParser::getTraceBlock(QVector<float> &block, const QVector<int> &traces,
                                 int polarity) const
{
    if (!d->file || traces.isEmpty() || d->traces == 0)
        return traces.isEmpty();
    const int ns = d->samples;
    if (!fits(traces.size(), ns))
        return false;
    if (block.size() < qint64(traces.size()) * ns)
        block.resize(traces.size() * ns);
    float *out = block.data();
    return d->decodeList(
        traces, 0, ns, polarity, [out, ns](int k) { return out + qint64(k) * ns; },
        [](int) {});
}

bool KvSegyParser::getTraceBlock(QVector<float> &block, int first, int count, int polarity) const
{
    qint64 lo = 0;
    qint64 hi = 0;
    if (!d->traceRun(first, count, lo, hi))
        return count == 0;
    const int ns = d->samples;
    if (!fits(hi - first, ns))
        return false;
    if (block.size() < (hi - first) * ns)
        block.resize(int((hi - first) * ns));
    const KvFileMapping mapping(*d->file, d->tracePosition(lo), (hi - lo) * d->traceBytes);
    if (!mapping.data())
        return false;
    float *out = block.data();
    const short traceBytes = d->traceBytes;
    const short format = d->format;
#pragma omp parallel for schedule(static)
    for (qint64 t = lo; t < hi; ++t)
        decode(mapping.data() + (t - lo) * traceBytes + TraceHeaderBytes, format, 0, ns,
               polarity, out + (t - first) * ns, false);
    return mapping.intact() && lo == first && hi == qint64(first) + count;
}

bool KvSegyParser::getTraceBlock(QVector<QVector<double>> &block, const QVector<int> &traces,
                                 const QVector2D &window, int polarity,
                                 QVector<KvTraceIdHeader> *headers) const
{
    int sampleFirst = 0;
    int sampleCount = 0;
    if (!d->file || !d->sampleRange(window, sampleFirst, sampleCount)) {
        block.clear();
        if (headers) {
            headers->fill(KvTraceIdHeader(), traces.size());
            for (int k = 0; k < traces.size(); ++k)
                getTraceHeader(traces.at(k), (*headers)[k]);
        }
        return traces.isEmpty() || d->file;
    }
    // Each row its own storage before the parallel writes. Rows are only resized: the
    // storage of a former call is written over, not allocated and zeroed again.
    block.resize(traces.size());
    QVector<double *> rows(traces.size());
    for (int k = 0; k < traces.size(); ++k) {
        block[k].resize(sampleCount);
        rows[k] = block[k].data();
    }
    return d->decodeList(
        traces, sampleFirst, sampleCount, polarity, [&rows](int k) { return rows.at(k); },
        [&rows, sampleCount](int k) { std::fill_n(rows.at(k), sampleCount, 0.0); }, headers);
}

bool KvSegyParser::getTraceBlock(QVector<QVector<double>> &block, int first, int count,
                                 const QVector2D &window, int polarity) const
{
    block.resize(qMax(count, 0));
    int sampleFirst = 0;
    int sampleCount = 0;
    const bool range = d->file && d->sampleRange(window, sampleFirst, sampleCount);
    qint64 lo = 0;
    qint64 hi = 0;
    const bool run = range && d->traceRun(first, count, lo, hi);
    std::unique_ptr<KvFileMapping> mapping;
    if (run)
        mapping = std::make_unique<KvFileMapping>(*d->file, d->tracePosition(lo),
                                                  (hi - lo) * d->traceBytes);
    const bool mapped = mapping && mapping->data();
    // Rows are only resized, and zeroed where no trace is decoded below.
    for (int t = 0; t < block.size(); ++t) {
        QVector<double> &values = block[t];
        values.resize(range ? sampleCount : 0);
        if (!mapped || t < lo - first || t >= hi - first)
            std::fill(values.begin(), values.end(), 0.0);
    }
    if (!d->file)
        return count == 0;
    if (!range)
        return count >= 0;
    if (!run)
        return count == 0;
    if (!mapped)
        return false;
    const short traceBytes = d->traceBytes;
    const short format = d->format;
    // Detached here, so that the parallel writes below share nothing.
    QVector<double> *rows = block.data();
#pragma omp parallel for schedule(static)
    for (qint64 t = lo; t < hi; ++t)
        decode(mapping->data() + (t - lo) * traceBytes + TraceHeaderBytes, format, sampleFirst,
               sampleCount, polarity, rows[t - first].data(), false);
    return mapping->intact() && lo == first && hi == qint64(first) + count;
}

bool KvSegyParser::getTraceBlock(QByteArray &block, const QVector<int> &traces) const
{
    if (!d->file || d->traces == 0)
        return traces.isEmpty();
    const int bytes = d->sampleBytes();
    if (!fits(traces.size(), bytes))
        return false;
    if (block.size() < qint64(traces.size()) * bytes)
        block.resize(traces.size() * bytes);
    bool all = true;
    for (int k = 0; k < traces.size(); ++k)
        all = d->readSamples(traces.at(k), block.data() + qint64(k) * bytes) && all;
    return all;
}

bool KvSegyParser::getTraceBlock(QByteArray &block, int first, int count) const
{
    qint64 lo = 0;
    qint64 hi = 0;
    if (!d->traceRun(first, count, lo, hi))
        return count == 0;
    const int bytes = d->sampleBytes();
    if (!fits(hi - first, bytes))
        return false;
    if (block.size() < (hi - first) * bytes)
        block.resize(int((hi - first) * bytes));
    const KvFileMapping mapping(*d->file, d->tracePosition(lo), (hi - lo) * d->traceBytes);
    if (!mapping.data())
        return false;
    for (qint64 t = lo; t < hi; ++t)
        std::memcpy(block.data() + (t - first) * bytes,
                    mapping.data() + (t - lo) * d->traceBytes + TraceHeaderBytes, bytes);
    return mapping.intact() && lo == first && hi == qint64(first) + count;
}
