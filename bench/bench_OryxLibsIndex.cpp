// Throughput of the per-file passes over trace headers: SEG-Y index, FFID runs and geometry.
//
// The file (500000 traces of 4 one-byte samples, 122 MB: a shot of 250 channels every 250
// traces) is made once in $KV_BENCH_DIR (default /tmp/pellow-bench) and reused; it is read
// once before timing, so the figures are those of a warm page cache.
// Run: bench/bench_OryxLibsIndex [--benchmark_filter=...] (KV_BENCH_SMOKE=1: 20,000 traces)
#include "KvBenchCheck.h"
#include "OryxSegy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <benchmark/benchmark.h>

#include <atomic>
#include <memory>

namespace {

// Builds a header-only SEG-Y fixture once, opens it through OryxSegy and times the passes that
// walk every trace header: writing the trace index, finding FFID runs from that index or straight
// from the headers, and writing a geometry file. The fixture function caches one Fixture for the
// whole run, and its setup builds the index file and the FFID runs that the index-file and
// geometry benchmarks reuse. Each benchmark then checks its output against the known layout: one
// index entry per trace, one run per shot, one source per shot.
const int Traces = KvBenchCheck::sized(500000, 20000);
constexpr int Channels = 250;
// Rounds up so that a partial last shot still counts: 20000 / 250 gives exactly 80, while 20001
// traces would give 81.
const int Shots = (Traces + Channels - 1) / Channels;
constexpr int Samples = 4;

// The stop flag the OryxSegy passes take; it is never set, so every pass runs to its end.
const std::atomic<bool> NoStop{false};

QString folder()
{
    return KvBenchCheck::folder("pellow-bench");
}

QString createFile()
{
    const QString path = folder() + QStringLiteral("/headers-f8.sgy");
    // A file of exactly this size is reused as is; a partial file left by a failed run has another
    // size and is rewritten.
    const qint64 size = OryxSegy::FileHeaderBytes + qint64(Traces) * (240 + Samples);
    if (QFileInfo(path).size() == size)
        return path;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QString();
    QByteArray header(OryxSegy::FileHeaderBytes, '\0');
    OryxSegy::setSamInterval2BinBlock(header.data() + 3200, 1000);
    OryxSegy::setTrSamples2BinBlock(header.data() + 3200, Samples);
    OryxSegy::setFormatCode2BinBlock(header.data() + 3200, 8);
    file.write(header);
    // One buffer serves every trace: each iteration overwrites the same header words, and the
    // samples stay zero.
    QByteArray trace(240 + Samples, '\0');
    for (int i = 0; i < Traces; ++i) {
        const int shot = i / Channels;
        const int channel = i % Channels;
        OryxSegy::set4ByteHeader(trace.data(), 9, 1 + shot);
        OryxSegy::set4ByteHeader(trace.data(), 13, 1 + channel);
        OryxSegy::set4ByteHeader(trace.data(), 37, 25 * channel - 3000);
        OryxSegy::set4ByteHeader(trace.data(), 73, 100000 + 50 * shot);
        // The words at bytes 81 and 193 grow by one step every 8 shots; for example, shot 16
        // channel 0 gives 100050 and 2002.
        OryxSegy::set4ByteHeader(trace.data(), 81, 100000 + 25 * (channel + shot / 8));
        OryxSegy::set4ByteHeader(trace.data(), 181, 1 + shot % 8);
        OryxSegy::set4ByteHeader(trace.data(), 185, 1000 + shot);
        OryxSegy::set4ByteHeader(trace.data(), 189, 1 + shot % 4);
        OryxSegy::set4ByteHeader(trace.data(), 193, 2000 + channel + shot / 8);
        file.write(trace);
    }
    file.close();
    return QFileInfo(path).size() == size ? path : QString();
}

struct Fixture
{
    QFile file;
    std::unique_ptr<OryxSegy> segy;
    QString indexPath;
    QVector<ffidIndex> runs;
};

const Fixture *fixture()
{
    static std::unique_ptr<Fixture> f;
    // A fixture whose setup failed keeps its Fixture but no segy, so later calls return null at
    // once without redoing the setup.
    if (f)
        return f->segy ? f.get() : nullptr;
    f.reset(new Fixture);
    f->file.setFileName(createFile());
    if (!f->file.open(QIODevice::ReadOnly))
        return nullptr;
    // Reads the whole file once so that the timed passes find it in the page cache.
    f->file.readAll();
    f->segy.reset(new OryxSegy(&f->file));
    f->indexPath = f->file.fileName() + QStringLiteral(".index");
    if (f->segy->totalTraces() != Traces
        || !f->segy->createSegyIndexFile(f->indexPath, nullptr, NoStop)
        || !f->segy->createFFIDIndex(f->runs, nullptr, NoStop)) {
        // Dropping segy marks the cached fixture as failed for every later call.
        f->segy.reset();
        return nullptr;
    }
    return f.get();
}

//! The traces of \a runs, when they are the fixture's shots, else 0.
qint64 tracesInShots(const QVector<ffidIndex> &runs)
{
    if (runs.size() != Shots)
        return 0;
    qint64 traces = 0;
    for (int s = 0; s < runs.size(); ++s)
        traces += runs.at(s).ffid == 1 + s ? qint64(runs.at(s).last) - runs.at(s).first + 1 : 0;
    return traces;
}

void perTrace(benchmark::State &state)
{
    state.SetItemsProcessed(int64_t(state.iterations()) * Traces);
    state.counters["traces/s"] =
        benchmark::Counter(double(Traces), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_CreateSegyIndexFile(benchmark::State &state)
{
    const Fixture *f = fixture();
    if (!f) {
        KvBenchCheck::fail(state, "cannot create the benchmark file");
        return;
    }
    QString path = folder() + QStringLiteral("/bench.index");
    bool written = true;
    for (auto _ : state)
        written = f->segy->createSegyIndexFile(path, nullptr, NoStop) && written;
    if (!written) {
        KvBenchCheck::fail(state, "the index could not be written");
        return;
    }
    // The index holds 16 bytes per trace, so the file size divided by 16 is the entry count.
    if (!KvBenchCheck::counts(state, "traces indexed", QFileInfo(path).size() / 16, Traces))
        return;
    perTrace(state);
}

void BM_FFIDRunsFromIndexFile(benchmark::State &state)
{
    const Fixture *f = fixture();
    if (!f) {
        KvBenchCheck::fail(state, "cannot create the benchmark file");
        return;
    }
    QFile index(f->indexPath);
    if (!index.open(QIODevice::ReadOnly)) {
        KvBenchCheck::fail(state, "cannot open the index file");
        return;
    }
    QVector<ffidIndex> made;
    for (auto _ : state) {
        QVector<ffidIndex> runs;
        // Reads the runs from the index file built during fixture setup, not from the trace
        // headers.
        f->segy->createFFIDIndex(&index, runs, NoStop);
        benchmark::DoNotOptimize(runs.data());
        // Only the last round's runs are kept, for the check after timing.
        made = runs;
    }
    if (!KvBenchCheck::counts(state, "traces in FFID runs", tracesInShots(made), Traces))
        return;
    perTrace(state);
}

void BM_FFIDRunsFromHeaders(benchmark::State &state)
{
    const Fixture *f = fixture();
    if (!f) {
        KvBenchCheck::fail(state, "cannot create the benchmark file");
        return;
    }
    QVector<ffidIndex> made;
    for (auto _ : state) {
        QVector<ffidIndex> runs;
        // A non-null progress pointer is passed, so the cost of progress reporting is part of the
        // timed pass.
        int percent = 0;
        f->segy->createFFIDIndex(runs, &percent, NoStop);
        benchmark::DoNotOptimize(runs.data());
        made = runs;
    }
    if (!KvBenchCheck::counts(state, "traces in FFID runs", tracesInShots(made), Traces))
        return;
    perTrace(state);
}

void BM_CreateGeometryFile(benchmark::State &state)
{
    const Fixture *f = fixture();
    if (!f) {
        KvBenchCheck::fail(state, "cannot create the benchmark file");
        return;
    }
    QString path = folder() + QStringLiteral("/bench.geo");
    int sources = 0;
    int groups = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(f->segy->createGeometryFile(f->runs, false, true, path, &sources,
                                                             &groups, nullptr, NoStop));
    if (!KvBenchCheck::counts(state, "sources", sources, Shots))
        return;
    perTrace(state);
    state.counters["groups"] = groups;
}

} // namespace

BENCHMARK(BM_CreateSegyIndexFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FFIDRunsFromIndexFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FFIDRunsFromHeaders)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CreateGeometryFile)->Unit(benchmark::kMillisecond);

KV_BENCH_MAIN()
