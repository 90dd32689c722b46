// Stamping 250,000 first breaks in place into a SEG-Y file of about 1 GiB in the page cache,
// with and without the clearing pass, against a plain sequential read of the same file. The
// final sync is timed apart: the stamping's time includes it, BM_SyncAfterStores is the sync
// of as many changed words alone. After the timing each benchmark reads the words back.
//
// The files are written under $KV_BENCH_DIR (default /tmp/bench_PickStamp) and removed at
// exit. Run: bench/bench_PickStamp (KV_BENCH_SMOKE=1: 1,200 picks)

#include "KvBenchCheck.h"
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

const QString Folder = KvBenchCheck::folder("bench_PickStamp");
const int Samples = 1000;
const int TraceBytes = 240 + 4 * Samples;
const int Channels = 240;
const qint32 Picks = KvBenchCheck::sized(250000, 1200);
// The stamped word's first byte in the trace header, 0-based: the default start byte 237.
const int WordAt = 236;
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

//! The pick of trace \a trace as the fixture's first-break file holds it, or the void value
//! where it holds none, truncated as the stamping writes it.
qint32 stampOf(qint32 trace)
{
    return trace < Picks ? qint32(100.5f + trace % 700) : -9999;
}

//! The traces of the file of \a traces traces that hold their stamp.
qint64 stampedTraces(qint32 traces)
{
    QFile file(segyName(traces));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const uchar *area = file.map(3600, qint64(traces) * TraceBytes);
    if (!area)
        return 0;
    qint64 stamped = 0;
    for (qint32 t = 0; t < traces; ++t)
        stamped += qFromBigEndian<qint32>(area + qint64(t) * TraceBytes + WordAt) == stampOf(t);
    return stamped;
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
        KvBenchCheck::fail(state, "cannot write the files");
        return;
    }
    PickStampSettings settings;
    settings.fbNames = QStringList{fbName()};
    settings.segyNames = QStringList{segyName(traces)};
    for (auto _ : state) {
        BenchJob job(settings);
        benchmark::DoNotOptimize(job.work());
    }
    KvBenchCheck::counts(state, "traces stamped", stampedTraces(traces), traces);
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
        KvBenchCheck::fail(state, "cannot write the files");
        return;
    }
    std::vector<char> buffer(1 << 20);
    for (auto _ : state) {
        QFile file(segyName(PickedTraces));
        file.open(QIODevice::ReadOnly);
        qint64 sum = 0;
        qint64 read = 0;
        for (qint64 got; (got = file.read(buffer.data(), qint64(buffer.size()))) > 0; read += got)
            sum += buffer[0];
        benchmark::DoNotOptimize(sum);
        if (!KvBenchCheck::counts(state, "bytes read", read, file.size()))
            return;
    }
}

//! One word of every trace changed through a mapping, untimed; then the sync alone.
void BM_SyncAfterStores(benchmark::State &state)
{
    if (!prepare(PickedTraces)) {
        KvBenchCheck::fail(state, "cannot write the files");
        return;
    }
    QFile file(segyName(PickedTraces));
    file.open(QIODevice::ReadWrite);
    const qint64 bytes = qint64(PickedTraces) * TraceBytes;
    uchar *area = file.map(3600, bytes);
    if (!area) {
        KvBenchCheck::fail(state, "cannot map the file");
        return;
    }
    qint32 round = 0;
    bool synced = true;
    for (auto _ : state) {
        state.PauseTiming();
        ++round;
        for (qint64 t = 0; t < PickedTraces; ++t)
            qToBigEndian<qint32>(round, area + t * TraceBytes + WordAt);
        state.ResumeTiming();
        synced = KvPlatform::syncMapping(file, area, bytes) && synced;
    }
    file.unmap(area);
    if (!synced) {
        KvBenchCheck::fail(state, "a sync failed");
        return;
    }
    // The words as the file holds them, through a mapping of its own.
    QFile reread(segyName(PickedTraces));
    const uchar *words = reread.open(QIODevice::ReadOnly) ? reread.map(3600, bytes) : nullptr;
    qint64 stored = 0;
    for (qint64 t = 0; words && t < PickedTraces; ++t)
        stored += qFromBigEndian<qint32>(words + t * TraceBytes + WordAt) == round;
    KvBenchCheck::counts(state, "words synced", stored, PickedTraces);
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
    return KvBenchCheck::exitCode();
}
