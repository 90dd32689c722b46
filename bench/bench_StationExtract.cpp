// The station extraction of a SEG-Y file of about 1 GiB (250,000 traces of 1,000 IEEE
// samples, shots of 240 channels rolling along one receiver line), its index built on the
// way, beside a plain sequential read of the same file from a warm page cache and from a
// cold one (its pages dropped with posix_fadvise before each round; no privilege needed).
// The extraction runs warm. The ratios to both reads are printed at the end.
//
// The files are written under $KV_BENCH_DIR (default /tmp/bench_StationExtract) and removed
// at exit. After the timing the geometry file and the index are counted.
// Run: bench/bench_StationExtract (KV_BENCH_SMOKE=1: 1,100 traces)
#include "KvBenchFiles.h"
#include "KvRatioReporter.h"
#include "StationExtractJob.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

using namespace KvBenchFiles;

// Both sizes end on a short shot, as a file of 250,000 traces must.
const int Traces = KvBenchCheck::sized(250000, 1100);
constexpr int Samples = 1000;
constexpr int TraceBytes = 240 + 4 * Samples;
constexpr int Channels = 240;

QString folder()
{
    return KvBenchCheck::folder("bench_StationExtract");
}

QString segyPath()
{
    return folder() + QStringLiteral("/survey.sgy");
}

// Shot k at station 1000 + k, 25 m apart, 100 m off the receiver line; channel c at station
// 1000 + k + c - 120. Coordinates in metres, offsets from them.
void fillTrace(char *trace, int k, int c)
{
    const int shotStation = 1000 + k;
    const int groupStation = shotStation + c - Channels / 2;
    const double dx = 25.0 * (groupStation - shotStation);
    qToBigEndian<qint32>(k + 1, trace + 8);
    qToBigEndian<qint32>(c + 1, trace + 12);
    qToBigEndian<qint32>(qint32(std::lround(std::hypot(dx, 100.0))), trace + 36);
    qToBigEndian<qint32>(200, trace + 40);
    qToBigEndian<qint32>(210, trace + 44);
    qToBigEndian<qint32>(25 * shotStation, trace + 72);
    qToBigEndian<qint32>(100, trace + 76);
    qToBigEndian<qint32>(25 * groupStation, trace + 80);
    qToBigEndian<qint32>(0, trace + 84);
    qToBigEndian<qint32>(1, trace + 180);
    qToBigEndian<qint32>(shotStation, trace + 184);
    qToBigEndian<qint32>(2, trace + 188);
    qToBigEndian<qint32>(groupStation, trace + 192);
}

bool writeSegy()
{
    QFile file(segyPath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    std::vector<char> header(3600, '\0');
    std::fill(header.begin(), header.begin() + 3200, ' ');
    qToBigEndian<qint16>(1000, header.data() + 3216);
    qToBigEndian<qint16>(Samples, header.data() + 3220);
    qToBigEndian<qint16>(5, header.data() + 3224);
    if (!writeThrough(file, header))
        return false;
    std::vector<char> shot(size_t(Channels) * TraceBytes, '\0');
    for (int c = 0; c < Channels; ++c) {
        char *samples = shot.data() + size_t(c) * TraceBytes + 240;
        for (int j = 0; j < Samples; ++j)
            qToBigEndian<float>(float(std::sin(0.05 * j + c)), samples + 4 * j);
    }
    for (int first = 0, k = 0; first < Traces; first += Channels, ++k) {
        const int n = std::min(Channels, Traces - first);
        for (int c = 0; c < n; ++c)
            fillTrace(shot.data() + size_t(c) * TraceBytes, k, c);
        shot.resize(size_t(n) * TraceBytes);
        if (!writeThrough(file, shot))
            return false;
    }
    return syncToDisk(file);
}

class BenchJob : public StationExtractJob
{
public:
    using StationExtractJob::StationExtractJob;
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

//! Without its index: each round builds the index, then the geometry file.
void BM_ExtractWarm(benchmark::State &state)
{
    StationExtractSettings settings;
    settings.inputFileNames = QStringList{segyPath()};
    settings.fileNum = 1;
    settings.composeOutputFiles();
    const QString index = segyPath() + QStringLiteral(".index");
    readAll(segyPath());
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(index);
        QFile::remove(settings.geoNames.first());
        state.ResumeTiming();
        BenchJob job(settings);
        benchmark::DoNotOptimize(job.work());
    }
    // A source a shot; the spread rolls a station a shot along one line of receivers, so
    // the groups run from shot 0's first channel to the furthest last channel (a short last
    // shot reaches no further than a whole one may).
    const qint64 shots = (Traces + Channels - 1) / Channels;
    qint64 furthest = 0;
    for (qint64 k = 0; k < shots; ++k)
        furthest = std::max(furthest, k + std::min<qint64>(Channels, Traces - k * Channels) - 1);
    QFile geometry(settings.geoNames.first());
    char counts[8] = {};
    if (!geometry.open(QIODevice::ReadOnly) || geometry.read(counts, 8) != 8) {
        KvBenchCheck::fail(state, "the extraction wrote no geometry file");
        return;
    }
    const qint32 sources = qFromLittleEndian<qint32>(counts);
    const qint32 groups = qFromLittleEndian<qint32>(counts + 4);
    if (!KvBenchCheck::counts(state, "sources", sources, shots)
        || !KvBenchCheck::counts(state, "receiver groups", groups, furthest + 1)
        || !KvBenchCheck::counts(state, "geometry bytes", geometry.size(),
                                 8 + 36 * qint64(sources) + 28 * qint64(groups)))
        return;
    KvBenchCheck::counts(state, "traces indexed", QFileInfo(index).size() / 16, Traces);
}
BENCHMARK(BM_ExtractWarm)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (!QDir().mkpath(folder()) || !writeSegy()) {
        std::fprintf(stderr, "cannot write the files under %s\n", qPrintable(folder()));
        QDir(folder()).removeRecursively();
        return 1;
    }
    KvRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("extraction (warm) / plain read (warm)", "BM_ExtractWarm",
                        "BM_PlainReadWarm");
    reporter.printRatio("extraction (warm) / plain read (cold)", "BM_ExtractWarm",
                        "BM_PlainReadCold", 1.0);
    QDir(folder()).removeRecursively();
    return KvBenchCheck::exitCode();
}
