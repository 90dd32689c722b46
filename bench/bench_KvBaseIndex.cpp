// SEG-Y index generation over a 1 GiB SEG-Y file, beside a plain sequential read of the same
// file in the same run. Both report bytes of the SEG-Y file per second.
//
// The file (253241 traces of 1000 IBM samples, 24 channels a shot) is made in a temporary
// folder that is removed at exit, and read once before timing, so both figures are those of a
// warm page cache. Run: bench/bench_KvBaseIndex [--benchmark_filter=...]
#include "KvSegyIndexGenerator.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr int Samples = 1000;
constexpr int TraceBytes = 240 + 4 * Samples;
constexpr qint64 FileBytes = qint64(1) << 30;
constexpr int Traces = int((FileBytes - 3600) / TraceBytes);
constexpr int Channels = 24;
constexpr qint64 ReadBlock = 1 << 20;

struct Fixture
{
    QTemporaryDir dir;
    QString segy;
    QString index;
    qint64 size = 0;
};

bool writeFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    std::vector<char> header(3600, '\0');
    std::fill(header.begin(), header.begin() + 3200, ' ');
    qToBigEndian<qint16>(1000, header.data() + 3216);
    qToBigEndian<qint16>(Samples, header.data() + 3220);
    qToBigEndian<qint16>(1, header.data() + 3224);
    if (file.write(header.data(), 3600) != 3600)
        return false;
    // Traces in blocks of 1000, the samples left zero.
    constexpr int Block = 1000;
    std::vector<char> block(size_t(Block) * TraceBytes, '\0');
    for (int first = 0; first < Traces; first += Block) {
        const int n = qMin(Block, Traces - first);
        for (int k = 0; k < n; ++k) {
            char *trace = block.data() + k * TraceBytes;
            const int i = first + k;
            qToBigEndian<qint32>(1 + i / Channels, trace + 8);
            qToBigEndian<qint32>(1 + i % Channels, trace + 12);
            qToBigEndian<qint32>(25 * (i % Channels) - 300, trace + 36);
            qToBigEndian<qint16>(Samples, trace + 114);
            qToBigEndian<qint16>(1000, trace + 116);
        }
        const qint64 bytes = qint64(n) * TraceBytes;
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
    made->segy = made->dir.filePath(QStringLiteral("bench.sgy"));
    made->index = made->segy + QStringLiteral(".index");
    if (!made->dir.isValid() || !writeFile(made->segy))
        return nullptr;
    made->size = readAll(made->segy);
    if (made->size != 3600 + qint64(Traces) * TraceBytes)
        return nullptr;
    f = std::move(made);
    return f.get();
}

void report(benchmark::State &state, qint64 bytes)
{
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes);
    state.counters["traces/s"] =
        benchmark::Counter(double(Traces), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_PlainSequentialRead(benchmark::State &state)
{
    const Fixture *f = fixture();
    if (!f) {
        state.SkipWithError("cannot create the benchmark file");
        return;
    }
    for (auto _ : state) {
        if (readAll(f->segy) != f->size) {
            state.SkipWithError("the file could not be read");
            return;
        }
    }
    report(state, f->size);
}

void BM_GenerateSegyIndex(benchmark::State &state)
{
    const Fixture *f = fixture();
    if (!f) {
        state.SkipWithError("cannot create the benchmark file");
        return;
    }
    KvSegyIndexGenerator generator;
    for (auto _ : state) {
        if (!generator.generate(f->segy, f->index) || !generator.wait()
            || !generator.succeeded()) {
            state.SkipWithError("the index could not be written");
            return;
        }
    }
    report(state, f->size);
}

} // namespace

BENCHMARK(BM_PlainSequentialRead)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GenerateSegyIndex)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
