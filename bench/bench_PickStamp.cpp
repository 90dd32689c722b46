// Stamping 250,000 first breaks in place into a SEG-Y file of about 1 GiB in the page cache,
// with and without the clearing pass, against a plain sequential read of the same file. The
// final sync is timed apart: the stamping's time includes it, BM_SyncAfterStores is the sync
// of as many changed words alone.

#include "KvPlatform.h"
#include "OryxCAL.h"
#include "OryxSegy.h"
#include "PickStampJob.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

namespace {

const QString Folder = QStringLiteral("/tmp/bench_PickStamp");
const int Samples = 1000;
const int TraceBytes = 240 + 4 * Samples;
const int Channels = 240;
const qint32 Picks = 250000;
// One shot more than the picks cover makes the clearing pass needed.
const qint32 PickedTraces = Picks;
const qint32 ClearedTraces = Picks + Channels;

QString segyName(qint32 traces)
{
    return Folder + QStringLiteral("/line_%1.sgy").arg(traces);
}

QString fbName()
{
    return Folder + QStringLiteral("/line.fb");
}

qint32 ffidOf(qint32 trace)
{
    return 1000 + trace / Channels;
}

//! IEEE samples, FFID and channel in every header.
bool makeSegy(qint32 traces)
{
    const QString name = segyName(traces);
    if (QFileInfo(name).size() == 3600 + qint64(traces) * TraceBytes)
        return true;
    QDir().mkpath(Folder);
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    std::vector<uchar> head(3600, 0);
    qToBigEndian<qint16>(1000, head.data() + 3216);
    qToBigEndian<qint16>(Samples, head.data() + 3220);
    qToBigEndian<qint16>(5, head.data() + 3224);
    file.write(reinterpret_cast<const char *>(head.data()), 3600);
    std::vector<uchar> trace(TraceBytes, 0);
    for (qint32 t = 0; t < traces; ++t) {
        qToBigEndian<qint32>(ffidOf(t), trace.data() + 8);
        qToBigEndian<qint32>(1 + t % Channels, trace.data() + 12);
        qToBigEndian<qint16>(Samples, trace.data() + 114);
        for (int s = 0; s < Samples; s += 97)
            qToBigEndian<float>(float(s - t % 300), trace.data() + 240 + 4 * s);
        if (file.write(reinterpret_cast<const char *>(trace.data()), TraceBytes) != TraceBytes)
            return false;
    }
    return true;
}

//! One record a trace of the first Picks traces.
bool makeFb()
{
    if (QFileInfo(fbName()).size() == 16 + qint64(84) * Picks)
        return true;
    QFile file(fbName());
    if (!file.open(QIODevice::WriteOnly))
        return false;
    uchar header[16] = {};
    qToLittleEndian<qint32>(Picks, header);
    qToLittleEndian<qint32>(1, header + 4);
    file.write(reinterpret_cast<const char *>(header), 16);
    std::vector<uchar> records(size_t(84) * Picks, 0);
    for (qint32 r = 0; r < Picks; ++r) {
        uchar *at = records.data() + size_t(84) * r;
        qToLittleEndian<qint32>(ffidOf(r), at);
        qToLittleEndian<qint32>(1 + r % Channels, at + 4);
        qToLittleEndian<qint32>(r + 1, at + 56);
        qToLittleEndian<float>(100.5f + r % 700, at + 60);
        qToLittleEndian<qint32>(1, at + 64);
    }
    return file.write(reinterpret_cast<const char *>(records.data()), qint64(records.size()))
           == qint64(records.size());
}

//! The file with its index, built once outside the timed runs.
bool prepare(qint32 traces)
{
    if (!makeSegy(traces) || !makeFb())
        return false;
    QFile file(segyName(traces));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    OryxSegy segy(&file);
    if (segy.indexExist())
        return true;
    QString index = segyName(traces) + QStringLiteral(".index");
    const std::atomic<bool> stop{false};
    return segy.createSegyIndexFile(index, nullptr, stop);
}

class BenchJob : public PickStampJob
{
public:
    using PickStampJob::PickStampJob;
    bool work()
    {
        const std::atomic<bool> stop{false};
        return doWork(stop);
    }
};

void stamp(benchmark::State &state, qint32 traces)
{
    if (!prepare(traces)) {
        state.SkipWithError("cannot write the files");
        return;
    }
    PickStampSettings settings;
    settings.fbNames = QStringList{fbName()};
    settings.segyNames = QStringList{segyName(traces)};
    for (auto _ : state) {
        BenchJob job(settings);
        benchmark::DoNotOptimize(job.work());
    }
}

void BM_StampWithoutClearing(benchmark::State &state)
{
    stamp(state, PickedTraces);
}

void BM_StampWithClearing(benchmark::State &state)
{
    stamp(state, ClearedTraces);
}

void BM_PlainRead(benchmark::State &state)
{
    if (!prepare(PickedTraces)) {
        state.SkipWithError("cannot write the files");
        return;
    }
    std::vector<char> buffer(1 << 20);
    for (auto _ : state) {
        QFile file(segyName(PickedTraces));
        file.open(QIODevice::ReadOnly);
        qint64 sum = 0;
        while (qint64 got = file.read(buffer.data(), qint64(buffer.size())))
            sum += got > 0 ? buffer[0] : (got = 0);
        benchmark::DoNotOptimize(sum);
    }
}

//! One word of every trace changed through a mapping, untimed; then the sync alone.
void BM_SyncAfterStores(benchmark::State &state)
{
    if (!prepare(PickedTraces)) {
        state.SkipWithError("cannot write the files");
        return;
    }
    QFile file(segyName(PickedTraces));
    file.open(QIODevice::ReadWrite);
    const qint64 bytes = qint64(PickedTraces) * TraceBytes;
    uchar *area = file.map(3600, bytes);
    qint32 round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++round;
        for (qint64 t = 0; t < PickedTraces; ++t)
            qToBigEndian<qint32>(round, area + t * TraceBytes + 236);
        state.ResumeTiming();
        benchmark::DoNotOptimize(KvPlatform::syncMapping(file, area, bytes));
    }
    file.unmap(area);
}

} // namespace

BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StampWithoutClearing)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StampWithClearing)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SyncAfterStores)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    QDir(Folder).removeRecursively();
    return 0;
}
