// Coordinate transform of a 1 GiB IBM file in the page cache (1000 samples a trace, scalar
// -100): every trace copied in blocks of at most 1 GiB, its four coordinate words shifted
// and turned, and written through QSaveFile as the job writes it (whose commit syncs the
// file to disk), and to a plain QFile. Baselines in the same run: a plain copy of the same
// bytes (read and write in 64 MiB blocks), to a QFile and through QSaveFile. Rates are
// input bytes per second; the machine's writeback makes single runs noisy, so run with
// --benchmark_repetitions=5 and compare medians. After the timing each benchmark counts the
// bytes it copied or the traces it transformed.
//
// The files are written under $KV_BENCH_DIR (default /tmp/bench_SeisLock) and kept for the
// next run. Run: bench/bench_SeisLock (KV_BENCH_SMOKE=1: 4 MiB)

#include "KvBenchCheck.h"
#include "SeisLockTransform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QtEndian>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

const QString Folder = KvBenchCheck::folder("bench_SeisLock");
const int Samples = 1000;
const int TraceBytes = 240 + 4 * Samples;
const qint64 Traces = KvBenchCheck::sized(qint64(1) << 30, qint64(4) << 20) / TraceBytes;
const double MinTime = KvBenchCheck::sized(3.0, 0.01);

qint32 sourceXOf(qint64 trace)
{
    return qint32(50000000 + 100000 * (trace / 240));
}

QString input()
{
    return Folder + QStringLiteral("/big.sgy");
}

bool makeInput()
{
    if (QFileInfo(input()).size() == 3600 + Traces * TraceBytes)
        return true;
    QDir().mkpath(Folder);
    QFile file(input());
    if (!file.open(QIODevice::WriteOnly))
        return false;
    std::vector<char> head(3600, ' ');
    std::fill(head.begin() + 3200, head.end(), 0);
    qToBigEndian<quint16>(2000, head.data() + 3216);
    qToBigEndian<quint16>(Samples, head.data() + 3220);
    qToBigEndian<quint16>(1, head.data() + 3224);
    file.write(head.data(), 3600);
    std::vector<char> trace(TraceBytes, 0);
    for (qint64 t = 0; t < Traces; ++t) {
        qToBigEndian<qint32>(qint32(1 + t / 240), trace.data() + 8);
        qToBigEndian<qint16>(-100, trace.data() + 70);
        qToBigEndian<qint32>(sourceXOf(t), trace.data() + 72);
        qToBigEndian<qint32>(400000000, trace.data() + 76);
        qToBigEndian<qint32>(qint32(50000000 + 2500 * (t % 240)), trace.data() + 80);
        qToBigEndian<qint32>(400000000, trace.data() + 84);
        for (int j = 0; j < Samples; ++j)
            qToBigEndian<quint32>(0x41100000u + quint32((t + j) % 4096),
                                  trace.data() + 240 + 4 * j);
        file.write(trace.data(), TraceBytes);
    }
    return file.error() == QFile::NoError;
}

//! The traces of the output \a path that kept their FFID and whose source easting moved:
//! those the transform wrote.
qint64 transformedTraces(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() != 3600 + Traces * TraceBytes)
        return 0;
    const uchar *traces = file.map(3600, Traces * TraceBytes);
    qint64 moved = 0;
    for (qint64 t = 0; traces && t < Traces; ++t) {
        const uchar *header = traces + t * TraceBytes;
        moved += qFromBigEndian<qint32>(header + 8) == 1 + t / 240
                 && qFromBigEndian<qint32>(header + 72) != sourceXOf(t);
    }
    return moved;
}

template <typename Output>
bool commit(Output &)
{
    return true;
}

template <>
bool commit(QSaveFile &out)
{
    return out.commit();
}

template <typename Output>
void plainCopy(benchmark::State &state)
{
    if (!makeInput()) {
        KvBenchCheck::fail(state, "cannot write the input");
        return;
    }
    std::vector<char> block(64 << 20);
    const QString copy = Folder + QStringLiteral("/copy.sgy");
    qint64 size = 0;
    bool committed = true;
    for (auto _ : state) {
        QFile in(input());
        Output out(copy);
        in.open(QIODevice::ReadOnly);
        out.open(QIODevice::WriteOnly);
        size = in.size();
        qint64 n;
        while ((n = in.read(block.data(), qint64(block.size()))) > 0)
            out.write(block.data(), n);
        committed = commit(out) && committed;
    }
    if (!committed) {
        KvBenchCheck::fail(state, "a commit failed");
        return;
    }
    if (!KvBenchCheck::counts(state, "bytes copied", QFileInfo(copy).size(), size))
        return;
    state.SetBytesProcessed(state.iterations() * size);
}

template <typename Output>
void transform(benchmark::State &state)
{
    if (!makeInput()) {
        KvBenchCheck::fail(state, "cannot write the input");
        return;
    }
    OryxHeaderDef def;
    def.setScalarFlag(1);
    bool fits = false;
    const SeisLockTransform transform(123456, -654321, 137, 500000.0f, 4000000.0f, fits);
    const std::atomic<bool> stop{false};
    const QString locked = Folder + QStringLiteral("/locked.sgy");
    qint64 size = 0;
    for (auto _ : state) {
        QFile in(input());
        Output out(locked);
        in.open(QIODevice::ReadOnly);
        out.open(QIODevice::WriteOnly);
        size = in.size();
        std::vector<char> head(3600);
        in.read(head.data(), 3600);
        out.write(head.data(), 3600);
        const auto end = transform.copyTraces(in, out, Traces, TraceBytes, def, stop, {});
        if (end != SeisLockTransform::CopyEnd::Done || !commit(out)) {
            KvBenchCheck::fail(state, "the transform failed");
            return;
        }
    }
    if (!KvBenchCheck::counts(state, "traces transformed", transformedTraces(locked), Traces))
        return;
    state.SetBytesProcessed(state.iterations() * size);
}

void BM_PlainCopy(benchmark::State &state)
{
    plainCopy<QFile>(state);
}

void BM_PlainCopyThroughQSaveFile(benchmark::State &state)
{
    plainCopy<QSaveFile>(state);
}

void BM_TransformThroughQSaveFile(benchmark::State &state)
{
    transform<QSaveFile>(state);
}

void BM_TransformToQFile(benchmark::State &state)
{
    transform<QFile>(state);
}

} // namespace

BENCHMARK(BM_PlainCopy)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(MinTime);
BENCHMARK(BM_TransformToQFile)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(MinTime);
BENCHMARK(BM_PlainCopyThroughQSaveFile)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(MinTime);
BENCHMARK(BM_TransformThroughQSaveFile)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(MinTime);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    return KvBenchCheck::exitCode();
}
