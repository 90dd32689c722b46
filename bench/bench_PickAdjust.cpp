// The calibration of compact first breaks against a SEG-Y file of about 1 GiB (253,000 traces
// of 1,000 IEEE samples at 1 ms, one pick a trace, picking interval 4 ms), beside a plain
// sequential read of the same SEG-Y file from a warm page cache and from a cold one (its pages
// dropped with posix_fadvise before each round; no privilege needed). The calibration runs
// warm. The ratios to both reads are printed at the end.
//
// The files are written under $KV_BENCH_DIR (default /tmp/bench_PickAdjust) and removed at exit.
// Run: bench/bench_PickAdjust (KV_BENCH_SMOKE=1: 1,200 traces)
#include "KvBenchFiles.h"
#include "KvRatioReporter.h"
#include "PickAdjustJob.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

using namespace KvBenchFiles;

const int Traces = KvBenchCheck::sized(253000, 1200);
constexpr int Samples = 1000;
constexpr int IntervalUs = 1000;
constexpr int TraceBytes = 240 + 4 * Samples;
constexpr int Channels = 240;

QString folder()
{
    return KvBenchCheck::folder("bench_PickAdjust");
}

QString segyPath()
{
    return folder() + QStringLiteral("/line.sgy");
}

double ricker(double ms)
{
    const double a = M_PI * 30.0 * ms / 1000.0;
    return (1.0 - 2.0 * a * a) * std::exp(-a * a);
}

double arrival(int channel)
{
    return 20.0 + channel;
}

bool writeSegy()
{
    QFile file(segyPath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    std::vector<char> header(3600, '\0');
    std::fill(header.begin(), header.begin() + 3200, ' ');
    qToBigEndian<qint16>(IntervalUs, header.data() + 3216);
    qToBigEndian<qint16>(Samples, header.data() + 3220);
    qToBigEndian<qint16>(5, header.data() + 3224);
    if (!writeThrough(file, header))
        return false;
    std::vector<char> shot(size_t(Channels) * TraceBytes, '\0');
    for (int c = 0; c < Channels; ++c) {
        char *trace = shot.data() + size_t(c) * TraceBytes;
        qToBigEndian<qint32>(c + 1, trace + 12);
        qToBigEndian<qint32>(25 * (c + 1), trace + 36);
        for (int j = 0; j < Samples; ++j)
            qToBigEndian<float>(float(ricker(j - arrival(c))), trace + 240 + 4 * j);
    }
    for (int first = 0; first < Traces; first += Channels) {
        const int n = std::min(Channels, Traces - first);
        for (int c = 0; c < n; ++c) {
            char *trace = shot.data() + size_t(c) * TraceBytes;
            qToBigEndian<qint32>(first + c + 1, trace);
            qToBigEndian<qint32>(1 + first / Channels, trace + 8);
        }
        shot.resize(size_t(n) * TraceBytes);
        if (!writeThrough(file, shot))
            return false;
    }
    return syncToDisk(file);
}

//! One pick a trace, up to two samples off the arrival's peak.
bool writeCompact()
{
    QFile file(segyPath() + QStringLiteral(".cfb"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    std::vector<char> bytes(16 + size_t(12) * Traces, '\0');
    qToLittleEndian<qint32>(Traces, bytes.data());
    qToLittleEndian<qint16>(4000, bytes.data() + 4);
    qToLittleEndian<qint16>(1, bytes.data() + 6);
    qToLittleEndian<qint32>(25, bytes.data() + 8);
    qToLittleEndian<qint32>(25 * Channels, bytes.data() + 12);
    for (int t = 0; t < Traces; ++t) {
        char *r = bytes.data() + 16 + size_t(12) * t;
        qToLittleEndian<qint32>(t, r);
        qToLittleEndian<qint16>(qint16(arrival(t % Channels) + t % 5 - 2), r + 4);
    }
    return writeThrough(file, bytes) && syncToDisk(file);
}

bool writeIndex()
{
    QFile file(segyPath() + QStringLiteral(".index"));
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
           && writeThrough(file, std::vector<char>(size_t(16) * Traces, '\0')) && syncToDisk(file);
}

bool makeFiles()
{
    return QDir().mkpath(folder()) && writeSegy() && writeCompact() && writeIndex();
}

//! The records of the first-break file \a path that stand for their trace of the SEG-Y
//! file (trace number t + 1 in record t) with a time: those the calibration wrote.
qint64 calibratedRecords(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray bytes = file.readAll();
    qint64 records = 0;
    for (qint64 t = 0; 16 + 84 * (t + 1) <= bytes.size(); ++t) {
        const char *r = bytes.constData() + 16 + 84 * t;
        const bool timed = qFromLittleEndian<float>(r + 60) > 0;
        records += qFromLittleEndian<qint32>(r + 56) == t + 1 && timed ? 1 : 0;
    }
    return records;
}

class BenchJob : public PickAdjustJob
{
public:
    using PickAdjustJob::PickAdjustJob;
    bool work()
    {
        const std::atomic<bool> stop{false};
        return doWork(stop);
    }
};

void BM_PlainReadWarm(benchmark::State &state)
{
    KvBenchFiles::plainReadWarm(state, segyPath());
}
BENCHMARK(BM_PlainReadWarm)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PlainReadCold(benchmark::State &state)
{
    KvBenchFiles::plainReadCold(state, segyPath());
}
BENCHMARK(BM_PlainReadCold)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CalibrateWarm(benchmark::State &state)
{
    PickAdjustSettings settings;
    settings.cfbNames = QStringList{segyPath() + QStringLiteral(".cfb")};
    settings.composeSegyFiles();
    settings.composeOutputFiles();
    readAll(segyPath());
    readAll(settings.cfbNames.first());
    for (auto _ : state) {
        BenchJob job(settings);
        benchmark::DoNotOptimize(job.work());
    }
    const qint64 written = QFileInfo(settings.calNames.first()).size();
    if (written != 16 + qint64(84) * Traces) {
        KvBenchCheck::fail(state, "the calibration wrote no complete file");
        return;
    }
    KvBenchCheck::counts(state, "records calibrated", calibratedRecords(settings.calNames.first()),
                         Traces);
}
BENCHMARK(BM_CalibrateWarm)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (!makeFiles()) {
        std::fprintf(stderr, "cannot write the files under %s\n", qPrintable(folder()));
        QDir(folder()).removeRecursively();
        return 1;
    }
    KvRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("calibration (warm) / plain read (warm)", "BM_CalibrateWarm",
                        "BM_PlainReadWarm");
    reporter.printRatio("calibration (warm) / plain read (cold)", "BM_CalibrateWarm",
                        "BM_PlainReadCold", 1.0);
    QDir(folder()).removeRecursively();
    return KvBenchCheck::exitCode();
}
