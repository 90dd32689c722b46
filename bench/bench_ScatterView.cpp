// The density plot's reading, selection and gridding of 10,000,000 first-break records
// (840 MB), beside a plain sequential read of the same file in the same run. Both report
// bytes of the file per second.
//
// The file is made in a temporary folder that is removed at exit, and read once before
// timing, so both figures are those of a warm page cache.
// Run: bench/bench_ScatterView [--benchmark_filter=...] (KV_BENCH_SMOKE=1: 40,000 records)
#include "KvBenchCheck.h"
#include "ScatterViewData.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

namespace {

const int Records = KvBenchCheck::sized(10000000, 40000);
constexpr int RecordBytes = 84;
const qint64 FileBytes = 16 + qint64(Records) * RecordBytes;
constexpr qint64 ReadBlock = 1 << 20;

struct Fixture
{
    QTemporaryDir dir;
    QString path;
};

//! Picks of shots of 240 channels out to 3000 m on a refractor, one in ten an error pick.
bool writeFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    char header[16];
    qToLittleEndian<qint32>(Records, header);
    qToLittleEndian<qint32>(1, header + 4);
    qToLittleEndian<qint32>(0, header + 8);
    qToLittleEndian<qint32>(3100, header + 12);
    if (file.write(header, 16) != 16)
        return false;
    std::mt19937 random(48);
    std::normal_distribution<float> scatter(0.0f, 3.0f);
    constexpr int Block = 100000;
    std::vector<char> block(size_t(Block) * RecordBytes, '\0');
    for (int first = 0; first < Records; first += Block) {
        const int n = std::min(Block, Records - first);
        for (int k = 0; k < n; ++k) {
            char *record = block.data() + size_t(k) * RecordBytes;
            const int i = first + k;
            const int distance = 12 * (i % 240 + 1) + i / 240 % 7;
            qToLittleEndian<qint32>(100 + i / 240, record);
            qToLittleEndian<qint32>(i / 240 % 2 ? -distance : distance, record + 8);
            qToLittleEndian<float>(40.0f + distance / 4.5f + scatter(random), record + 60);
            qToLittleEndian<qint32>(i % 10 == 0 ? 2 : 0, record + 64);
        }
        const qint64 bytes = qint64(n) * RecordBytes;
        if (file.write(block.data(), bytes) != bytes)
            return false;
    }
    return true;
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

const Fixture *fixture()
{
    static std::unique_ptr<Fixture> f;
    static bool tried = false;
    if (tried)
        return f.get();
    tried = true;
    auto made = std::make_unique<Fixture>();
    made->path = made->dir.filePath(QStringLiteral("bench.fb"));
    if (!made->dir.isValid() || !writeFile(made->path) || readAll(made->path) != FileBytes)
        return nullptr;
    f = std::move(made);
    return f.get();
}

void report(benchmark::State &state)
{
    state.SetBytesProcessed(int64_t(state.iterations()) * FileBytes);
    state.counters["records/s"] =
        benchmark::Counter(double(Records), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_PlainSequentialRead(benchmark::State &state)
{
    const Fixture *f = fixture();
    if (!f) {
        KvBenchCheck::fail(state, "cannot create the benchmark file");
        return;
    }
    for (auto _ : state) {
        if (!KvBenchCheck::counts(state, "bytes read", readAll(f->path), FileBytes))
            return;
    }
    report(state);
}

void BM_ReadSelectAndGrid(benchmark::State &state)
{
    const Fixture *f = fixture();
    if (!f) {
        KvBenchCheck::fail(state, "cannot create the benchmark file");
        return;
    }
    ScatterViewParams params;
    params.fbName = f->path;
    for (auto _ : state) {
        const ScatterViewData::Picks picks = ScatterViewData::readFBData(params);
        const ScatterViewData::DensityGrid grid = ScatterViewData::buildDensityGrid(picks);
        // Every record but the error picks of status 2, one in ten.
        if (!KvBenchCheck::counts(state, "picks selected", picks.selected, Records / 10 * 9))
            return;
        if (!grid.fits) {
            KvBenchCheck::fail(state, "the picks do not fit the grid");
            return;
        }
        benchmark::DoNotOptimize(grid.colourMaximum);
    }
    report(state);
}

} // namespace

BENCHMARK(BM_PlainSequentialRead)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadSelectAndGrid)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return KvBenchCheck::exitCode();
}
