// Coordinate transform of a 1 GiB IBM file in the page cache (1000 samples a trace, scalar
// -100): every trace copied in blocks of at most 1 GiB, its four coordinate words shifted
// and turned, and written through QSaveFile as the job writes it (whose commit syncs the
// file to disk), and to a plain QFile. Baselines in the same run: a plain copy of the same
// bytes (read and write in 64 MiB blocks), to a QFile and through QSaveFile. Rates are
// input bytes per second; the machine's writeback makes single runs noisy, so run with
// --benchmark_repetitions=5 and compare medians.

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

const QString Folder = QStringLiteral("/tmp/bench_SeisLock");
const int Samples = 1000;
const int TraceBytes = 240 + 4 * Samples;
const qint64 Traces = (qint64(1) << 30) / TraceBytes;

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
        qToBigEndian<qint32>(qint32(50000000 + 100000 * (t / 240)), trace.data() + 72);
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
        state.SkipWithError("cannot write the input");
        return;
    }
    std::vector<char> block(64 << 20);
    qint64 size = 0;
    for (auto _ : state) {
        QFile in(input());
        Output out(Folder + QStringLiteral("/copy.sgy"));
        in.open(QIODevice::ReadOnly);
        out.open(QIODevice::WriteOnly);
        size = in.size();
        qint64 n;
        while ((n = in.read(block.data(), qint64(block.size()))) > 0)
            out.write(block.data(), n);
        commit(out);
    }
    state.SetBytesProcessed(state.iterations() * size);
}

template <typename Output>
void transform(benchmark::State &state)
{
    if (!makeInput()) {
        state.SkipWithError("cannot write the input");
        return;
    }
    OryxHeaderDef def;
    def.setScalarFlag(1);
    bool fits = false;
    const SeisLockTransform transform(123456, -654321, 137, 500000.0f, 4000000.0f, fits);
    const std::atomic<bool> stop{false};
    qint64 size = 0;
    for (auto _ : state) {
        QFile in(input());
        Output out(Folder + QStringLiteral("/locked.sgy"));
        in.open(QIODevice::ReadOnly);
        out.open(QIODevice::WriteOnly);
        size = in.size();
        std::vector<char> head(3600);
        in.read(head.data(), 3600);
        out.write(head.data(), 3600);
        const auto end = transform.copyTraces(in, out, Traces, TraceBytes, def, stop, {});
        if (end != SeisLockTransform::CopyEnd::Done || !commit(out)) {
            state.SkipWithError("the transform failed");
            return;
        }
    }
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

BENCHMARK(BM_PlainCopy)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK(BM_TransformToQFile)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK(BM_PlainCopyThroughQSaveFile)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK(BM_TransformThroughQSaveFile)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
