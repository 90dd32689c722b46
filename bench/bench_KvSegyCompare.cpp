// The project's side of bench/compare_segyio.py, over a SEG-Y file the script made: a plain
// read() of the file in 1 MiB blocks, the SEG-Y index generation, the floor of any reader that
// maps the file (one byte of each page read through the generator's mappings) and the load of
// a screen of 300 traces through the seismic slice (screens 0 and 1 in turn, so that every
// load reads).
// The file's pages are read once before timing: all figures are those of a warm page cache.
// Run: KV_BENCH_SEGY=<file> bench/bench_KvSegyCompare [--benchmark_format=json]
#include "KvBenchCheck.h"
#include "KvBenchSection.h"
#include "KvFileMapping.h"
#include "KvSegyIndexGenerator.h"
#include "KvSegyIndexRecord.h"
#include "KvSegyParser.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <omp.h>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int PerScreen = 300;
constexpr qint64 ReadBlock = 1 << 20;

QString segyPath()
{
    return qEnvironmentVariable("KV_BENCH_SEGY");
}

qint64 readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return -1;
    QByteArray buffer(ReadBlock, Qt::Uninitialized);
    qint64 total = 0;
    for (qint64 got; (got = file.read(buffer.data(), ReadBlock)) > 0;)
        total += got;
    benchmark::DoNotOptimize(buffer.data());
    return total;
}

void BM_PlainRead(benchmark::State &state)
{
    const qint64 size = QFile(segyPath()).size();
    for (auto _ : state) {
        if (!KvBenchCheck::counts(state, "bytes read", readAll(segyPath()), size))
            return;
    }
    state.SetBytesProcessed(state.iterations() * size);
}
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GenerateSegyIndex(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString index = dir.filePath(QStringLiteral("compare.sgy.index"));
    KvSegyIndexGenerator generator;
    for (auto _ : state) {
        if (!generator.generate(segyPath(), index) || !generator.wait()
            || !generator.succeeded()) {
            KvBenchCheck::fail(state, "the index could not be written");
            return;
        }
    }
    if (!KvBenchCheck::counts(state, "traces indexed",
                              KvSegyIndexRecord::recordCount(QFileInfo(index).size()),
                              KvSegyParser(segyPath()).totalTraces()))
        return;
    state.SetBytesProcessed(state.iterations() * QFile(segyPath()).size());
}
BENCHMARK(BM_GenerateSegyIndex)->Unit(benchmark::kMillisecond)->UseRealTime();

// Maps the file as the generator does and reads one byte of every page: what entering the
// pages into the page tables costs, below which no reader of the mapped file can go. The
// bytes of the traces mapped, or -1.
qint64 touchEveryPage(const QString &path)
{
    QFile file(path);
    const KvSegyParser probe(path);
    if (!file.open(QIODevice::ReadOnly) || probe.bytesPerTrace() <= 0)
        return -1;
    constexpr qint64 Page = 4096;
    const qint64 chunk = qint64(probe.bytesPerTrace()) * KvSegyIndexGenerator::ChunkTraces;
    qint64 sum = 0;
    qint64 mappedBytes = 0;
    for (qint64 first = KvSegyParser::FileHeaderBytes; first < file.size(); first += chunk) {
        const qint64 size = qMin(chunk, file.size() - first);
        const KvFileMapping mapped(file, first, size, KvFileMapping::LargePages);
        if (!mapped.data())
            return -1;
        for (qint64 at = 0; at < size; at += Page)
            sum += uchar(mapped.data()[at]);
        mappedBytes += size;
    }
    benchmark::DoNotOptimize(sum);
    return mappedBytes;
}

void BM_TouchMappedPages(benchmark::State &state)
{
    const qint64 traceBytes = QFile(segyPath()).size() - KvSegyParser::FileHeaderBytes;
    for (auto _ : state) {
        if (!KvBenchCheck::counts(state, "bytes mapped", touchEveryPage(segyPath()), traceBytes))
            return;
    }
    state.SetBytesProcessed(state.iterations() * QFile(segyPath()).size());
}
BENCHMARK(BM_TouchMappedPages)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadScreen(benchmark::State &state)
{
    const KvSegyParser probe(segyPath());
    const int interval = probe.sampleRate() > 0 ? probe.sampleRate() : 1000;
    const int endMs = int(qint64(probe.traceLength()) * interval / 1000);
    if (probe.totalTraces() < 2 * PerScreen) {
        KvBenchCheck::fail(state, "the file holds fewer than two screens");
        return;
    }
    KvBenchSection section(segyPath(), PerScreen, endMs);
    section.load(1);
    int number = 0;
    for (auto _ : state) {
        section.load(number);
        number ^= 1;
    }
    // Far traces hold silence within the trace's length: the check is of the identities.
    if (!KvBenchCheck::counts(state, "traces loaded", section.loadedTraces(), PerScreen))
        return;
    state.SetBytesProcessed(state.iterations() * PerScreen * probe.bytesPerTrace());
}
BENCHMARK(BM_LoadScreen)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // As the program runs: half the processors for OpenMP loops (KvBaseUtil::init).
    omp_set_num_threads(std::max(1, omp_get_max_threads() / 2));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (segyPath().isEmpty() || readAll(segyPath()) <= 0) {
        std::fprintf(stderr, "KV_BENCH_SEGY must name a readable SEG-Y file\n");
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    return KvBenchCheck::exitCode();
}
