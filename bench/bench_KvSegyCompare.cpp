// The project's side of bench/compare_segyio.py, over a SEG-Y file the script made: a plain
// read() of the file in 1 MiB blocks, the SEG-Y index generation and the load of a screen of
// 300 traces through the seismic slice (screens 0 and 1 in turn, so that every load reads).
// The file's pages are read once before timing: all figures are those of a warm page cache.
// Run: KV_BENCH_SEGY=<file> bench/bench_KvSegyCompare [--benchmark_format=json]
#include "KvBenchSection.h"
#include "KvSegyIndexGenerator.h"

#include <QApplication>
#include <QFile>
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
        if (readAll(segyPath()) != size) {
            state.SkipWithError("the file could not be read");
            return;
        }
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
            state.SkipWithError("the index could not be written");
            return;
        }
    }
    state.SetBytesProcessed(state.iterations() * QFile(segyPath()).size());
}
BENCHMARK(BM_GenerateSegyIndex)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadScreen(benchmark::State &state)
{
    const KvSegyParser probe(segyPath());
    const int interval = probe.sampleRate() > 0 ? probe.sampleRate() : 1000;
    const int endMs = int(qint64(probe.traceLength()) * interval / 1000);
    if (probe.totalTraces() < 2 * PerScreen) {
        state.SkipWithError("the file holds fewer than two screens");
        return;
    }
    KvBenchSection section(segyPath(), PerScreen, endMs);
    section.load(1);
    int number = 0;
    for (auto _ : state) {
        section.load(number);
        number ^= 1;
    }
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
    return 0;
}
