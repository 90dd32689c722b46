// Throughput of the SEG-Y hot paths, decoding from memory-mapped files as the conversion does.
//
// The files (64000 traces of 1000 samples; 271 MB in the 4-byte codes) are made once in
// $KV_BENCH_DIR (default /tmp/pellow-bench) and reused. Every mapping is touched before
// timing, so the figures are those of a warm page cache. After the timing each benchmark
// decodes or reads every trace once more and counts those that came out right.
// Run: bench/bench_OryxLibs [--benchmark_filter=...] (KV_BENCH_SMOKE=1: 1000 traces)
#include "KvBenchCheck.h"
#include "OryxSampleCodec.h"
#include "OryxSegy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QVector>
#include <QtEndian>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <random>

namespace {

const int Traces = KvBenchCheck::sized(64000, 1000);
constexpr int Samples = 1000;

// A shot-like trace: a few decaying wavelets over weak noise, amplitudes over six decades.
QVector<float> syntheticTrace(int trace, std::mt19937 &random)
{
    std::normal_distribution<float> noise(0.0f, 0.01f);
    QVector<float> samples(Samples);
    const float onset = 50.0f + float(trace % 96) * 8.0f;
    for (int j = 0; j < Samples; ++j) {
        const float t = float(j) - onset;
        float value = noise(random);
        if (t > 0)
            value += 5000.0f * std::exp(-t / 120.0f) * std::sin(t * 0.21f);
        samples[j] = value;
    }
    return samples;
}

QString createFile(int code)
{
    const QString folder = KvBenchCheck::folder("pellow-bench");
    const QString path = folder + QStringLiteral("/shots-f%1.sgy").arg(code);
    const int width = OryxSampleCodec::bytesPerSample(code);
    const qint64 size = OryxSegy::FileHeaderBytes + qint64(Traces) * (240 + width * Samples);
    if (QFileInfo(path).size() == size)
        return path;

    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QString();
    QByteArray header(OryxSegy::FileHeaderBytes, '\0');
    OryxSegy::setSamInterval2BinBlock(header.data() + 3200, 250);
    OryxSegy::setTrSamples2BinBlock(header.data() + 3200, Samples);
    OryxSegy::setFormatCode2BinBlock(header.data() + 3200, short(code));
    file.write(header);
    std::mt19937 random(7);
    const float scale = code == 3 ? 6.0f : code == 8 ? 0.025f : 1.0f;
    QByteArray trace(240 + width * Samples, '\0');
    for (int i = 0; i < Traces; ++i) {
        std::memset(trace.data(), 0, 240);
        OryxSegy::set4ByteHeader(trace.data(), 9, 1 + i / 96);
        OryxSegy::set4ByteHeader(trace.data(), 13, 1 + i % 96);
        OryxSegy::set4ByteHeader(trace.data(), 37, 25 * (i % 96) - 1200);
        QVector<float> samples = syntheticTrace(i, random);
        for (float &v : samples)
            v *= scale;
        OryxSampleCodec::encode(samples.constData(), Samples, code, trace.data() + 240);
        file.write(trace);
    }
    file.close();
    return QFileInfo(path).size() == size ? path : QString();
}

// One mapped file per format code, kept for the whole run.
struct MappedFile
{
    QFile file;
    std::unique_ptr<OryxSegy> segy;
    const char *data = nullptr;
};

const MappedFile *mapped(int code)
{
    static std::map<int, std::unique_ptr<MappedFile>> files;
    auto &slot = files[code];
    if (slot)
        return slot->data ? slot.get() : nullptr;
    slot.reset(new MappedFile);
    slot->file.setFileName(createFile(code));
    if (!slot->file.open(QIODevice::ReadOnly))
        return nullptr;
    slot->segy.reset(new OryxSegy(&slot->file));
    uchar *data = slot->file.map(0, slot->file.size());
    if (!data || slot->segy->totalTraces() != Traces)
        return nullptr;
    volatile uchar sink = 0;
    for (qint64 at = 0; at < slot->file.size(); at += 4096)
        sink = sink + data[at];
    slot->data = reinterpret_cast<const char *>(data);
    return slot.get();
}

// The traces of the file whose samples decode to something other than silence: every one
// of the fixture's.
int liveTraces(const MappedFile *f, int code)
{
    QVector<float> out(Samples);
    int live = 0;
    const char *trace = f->data + OryxSegy::FileHeaderBytes;
    for (int i = 0; i < Traces; ++i, trace += f->segy->trBytes()) {
        OryxSegy::getOneTrDataMem(trace + 240, short(code), Samples, out);
        live += std::any_of(out.begin(), out.end(), [](float v) { return v != 0; }) ? 1 : 0;
    }
    return live;
}

void report(benchmark::State &state, int bytesPerSample)
{
    const int64_t samples = int64_t(state.iterations()) * Traces * Samples;
    state.SetItemsProcessed(samples);
    state.SetBytesProcessed(samples * bytesPerSample);
    state.counters["traces/s"] =
        benchmark::Counter(double(Traces), benchmark::Counter::kIsIterationInvariantRate);
}

// The copy that any decoder of the same bytes has to beat: memcpy of every trace's samples.
void BM_MemcpyIbmSamples(benchmark::State &state)
{
    const MappedFile *f = mapped(1);
    if (!f) {
        KvBenchCheck::fail(state, "cannot create or map the benchmark file");
        return;
    }
    const int trBytes = f->segy->trBytes();
    QVector<float> out(Samples);
    for (auto _ : state) {
        const char *trace = f->data + OryxSegy::FileHeaderBytes;
        for (int i = 0; i < Traces; ++i, trace += trBytes) {
            std::memcpy(out.data(), trace + 240, Samples * sizeof(float));
            benchmark::DoNotOptimize(out.data());
        }
        benchmark::ClobberMemory();
    }
    if (!KvBenchCheck::counts(state, "traces of samples", liveTraces(f, 1), Traces))
        return;
    report(state, 4);
}

// The conversion's decoder: a sample block of the file's code into a vector of that size.
void BM_DecodeMapped(benchmark::State &state)
{
    const int code = int(state.range(0));
    const MappedFile *f = mapped(code);
    if (!f) {
        KvBenchCheck::fail(state, "cannot create or map the benchmark file");
        return;
    }
    const int trBytes = f->segy->trBytes();
    QVector<float> out(Samples);
    for (auto _ : state) {
        const char *trace = f->data + OryxSegy::FileHeaderBytes;
        for (int i = 0; i < Traces; ++i, trace += trBytes) {
            OryxSegy::getOneTrDataMem(trace + 240, short(code), Samples, out);
            benchmark::DoNotOptimize(out.data());
        }
        benchmark::ClobberMemory();
    }
    if (!KvBenchCheck::counts(state, "traces decoded", liveTraces(f, code), Traces))
        return;
    report(state, OryxSampleCodec::bytesPerSample(code));
}

// IBM decoding of one trace that stays in cache: the conversion's own cost, without memory.
void BM_DecodeIbmInCache(benchmark::State &state)
{
    const MappedFile *f = mapped(1);
    if (!f) {
        KvBenchCheck::fail(state, "cannot create or map the benchmark file");
        return;
    }
    const QByteArray trace(f->data + OryxSegy::FileHeaderBytes + 240, Samples * 4);
    QVector<float> out(Samples);
    for (auto _ : state) {
        OryxSegy::getOneTrDataMem(trace.constData(), 1, Samples, out);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    const bool live = std::any_of(out.begin(), out.end(), [](float v) { return v != 0; });
    if (!KvBenchCheck::counts(state, "traces decoded", live ? 1 : 0, 1))
        return;
    state.SetItemsProcessed(int64_t(state.iterations()) * Samples);
    state.SetBytesProcessed(int64_t(state.iterations()) * Samples * 4);
}

// The writers' path: floats to big-endian IBM words.
void BM_EncodeIbm(benchmark::State &state)
{
    std::mt19937 random(3);
    const QVector<float> samples = syntheticTrace(0, random);
    QByteArray out(Samples * 4, '\0');
    for (auto _ : state) {
        OryxSampleCodec::encode(samples.constData(), Samples, 1, out.data());
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    // The noise leaves no sample zero, so no word either.
    int words = 0;
    for (int j = 0; j < Samples; ++j)
        words += qFromBigEndian<quint32>(out.constData() + 4 * j) != 0 ? 1 : 0;
    if (!KvBenchCheck::counts(state, "samples encoded", words, Samples))
        return;
    state.SetItemsProcessed(int64_t(state.iterations()) * Samples);
    state.SetBytesProcessed(int64_t(state.iterations()) * Samples * 4);
}

// Header words of every trace through the header definition, as index and geometry builders do.
void BM_HeaderRecords(benchmark::State &state)
{
    const MappedFile *f = mapped(1);
    if (!f) {
        KvBenchCheck::fail(state, "cannot create or map the benchmark file");
        return;
    }
    const int trBytes = f->segy->trBytes();
    for (auto _ : state) {
        const char *trace = f->data + OryxSegy::FileHeaderBytes;
        for (int i = 0; i < Traces; ++i, trace += trBytes) {
            fbRec rec = f->segy->getTrHeaderPars(trace);
            benchmark::DoNotOptimize(rec);
        }
    }
    int read = 0;
    const char *trace = f->data + OryxSegy::FileHeaderBytes;
    for (int i = 0; i < Traces; ++i, trace += trBytes) {
        const fbRec rec = f->segy->getTrHeaderPars(trace);
        read += rec.ffid == 1 + i / 96 && rec.channel == 1 + i % 96 ? 1 : 0;
    }
    if (!KvBenchCheck::counts(state, "trace headers read", read, Traces))
        return;
    state.SetItemsProcessed(int64_t(state.iterations()) * Traces);
    state.SetBytesProcessed(int64_t(state.iterations()) * Traces * 240);
}

} // namespace

BENCHMARK(BM_MemcpyIbmSamples)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeMapped)
    ->ArgName("code")
    ->Arg(1)
    ->Arg(5)
    ->Arg(3)
    ->Arg(8)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeIbmInCache)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EncodeIbm)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HeaderRecords)->Unit(benchmark::kMillisecond);

KV_BENCH_MAIN()
