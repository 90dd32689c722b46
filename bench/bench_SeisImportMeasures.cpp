// The conversion's first measuring pass (SNR, dominant frequency and first breaks of every
// trace) over a SEG-Y file of about 250 MB (60,000 traces of 1,000 IEEE samples at 1 ms in
// 240 shots of 250 traces), on one thread and on four, and on four with the records taken
// as shots of 1,000 traces (longer than a piece, so decoded again at each look), beside a
// plain read of the same file: one map, every trace decoded, from a warm page cache. The
// ratios are printed at the end.
//
// The file is written under $KV_BENCH_DIR (default /tmp/bench_SeisImportMeasures) and removed
// at exit. After the timing each benchmark counts the traces it measured or decoded.
// Run: bench/bench_SeisImportMeasures (KV_BENCH_SMOKE=1: 4 shots)
#include "KvBenchCheck.h"
#include "KvRatioReporter.h"
#include "OryxSegy.h"
#include "SeisImportCard.h"
#include "SeisImportMeasures.h"
#include "SeisImportReport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QtEndian>

#include <benchmark/benchmark.h>

#include <omp.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// The full fixture is 240 shots × 250 channels = 60,000 traces of TraceBytes = 240 + 4 × 1,000 =
// 4,240 bytes, so the file holds 3,600 + 60,000 × 4,240 = 254,403,600 bytes.
const int Shots = KvBenchCheck::sized(240, 4);
constexpr int Channels = 250;
const int Traces = Shots * Channels;
constexpr int Samples = 1000;
constexpr int IntervalUs = 1000;
constexpr int TraceBytes = 240 + 4 * Samples;

QString folder()
{
    return KvBenchCheck::folder("bench_SeisImportMeasures");
}

QString segyPath()
{
    return folder() + QStringLiteral("/survey.sgy");
}

int offsetOf(int channel)
{
    // Offsets grow by 25 m a channel: channel 0 is at 25 m and channel 249 at 6,250 m.
    return 25 * (channel + 1);
}

double sample(int trace, int channel, int j)
{
    // (1 − 2a²)·e^(−a²) is a Ricker wavelet of 25 Hz centred at 20 + offset/2 ms, so channel 0 (25
    // m) peaks at 32.5 ms and channel 9 (250 m) at 145 ms. The noise term comes from a hash of
    // trace and sample index, so every run writes the same file; x % 2001 spans 0..2000, which
    // maps to ±1 and is scaled to ±0.05.
    const double a = M_PI * 25.0 * (j - (20.0 + offsetOf(channel) / 2.0)) / 1000.0;
    const quint32 x = (quint32(trace) * 2654435761u) ^ (quint32(j) * 40503u);
    return (1.0 - 2.0 * a * a) * std::exp(-a * a) + 0.05 * (double(x % 2001) / 1000.0 - 1.0);
}

bool writeSegy()
{
    QFile file(segyPath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // SEG-Y layout: 3,200 bytes of text header (spaces), then the binary header, which holds the
    // sample interval in µs at 3216, the samples a trace at 3220 and format code 5 (IEEE float) at
    // 3224.
    std::vector<char> header(3600, '\0');
    std::fill(header.begin(), header.begin() + 3200, ' ');
    qToBigEndian<qint16>(IntervalUs, header.data() + 3216);
    qToBigEndian<qint16>(Samples, header.data() + 3220);
    qToBigEndian<qint16>(5, header.data() + 3224);
    if (file.write(header.data(), qint64(header.size())) != qint64(header.size()))
        return false;
    std::vector<char> trace(TraceBytes, '\0');
    for (int t = 0; t < Traces; ++t) {
        const int channel = t % Channels;
        // Trace header words: sequence number at 0, 1-based shot (field record) at 8, 1-based
        // channel at 12, offset at 36. The buffer is reused, so each trace must set every word it
        // relies on.
        qToBigEndian<qint32>(t + 1, trace.data());
        qToBigEndian<qint32>(1 + t / Channels, trace.data() + 8);
        qToBigEndian<qint32>(channel + 1, trace.data() + 12);
        qToBigEndian<qint32>(offsetOf(channel), trace.data() + 36);
        for (int j = 0; j < Samples; ++j)
            qToBigEndian<float>(float(sample(t, channel, j)), trace.data() + 240 + 4 * j);
        if (file.write(trace.data(), TraceBytes) != TraceBytes)
            return false;
    }
    // Any failed write returns false at once, and main then prints the path and exits with 1.
    return file.flush();
}

// Discards every report line and skipped card, so the timed pass does no report output.
class Silent : public SeisImportReport
{
public:
    void writeLine(const QString &) override {}
    void skipCard(const QString &) override {}
};

//! The records as runs of \a shotsARun of the file's shots.
SeisImportCard survey(int shotsARun)
{
    // One source and one shot run open at every run boundary; a run spans traces s × 250 through
    // the end of its last shot, clipped by qMin at Shots. With shotsARun = 4 there are 60 runs,
    // and run 1 covers traces 1,000..1,999.
    SeisImportCard card;
    card.segyName = segyPath();
    card.timing.intervalUs = IntervalUs;
    card.timing.samples = Samples;
    card.timing.outDt = 1;
    card.minOff = 0;
    // One above the largest offset (6,250 m), so every record's offset lies between minOff and
    // maxOff.
    card.maxOff = offsetOf(Channels - 1) + 1;
    card.sigma = 10;
    card.receivers.resize(Channels);
    for (int s = 0; s < Shots; ++s) {
        if (s % shotsARun == 0) {
            card.sources.append(sgeo());
            const int run = s / shotsARun;
            card.shotRuns.append(shotRun{run, s * Channels,
                                         qMin(s + shotsARun, Shots) * Channels - 1});
        }
        for (int c = 0; c < Channels; ++c) {
            trHdryd record;
            // Records point at their run's source, so with shotsARun = 4 four shots share one
            // source index.
            record.souIdx = s / shotsARun;
            record.grpIdx = c;
            record.offset = offsetOf(c);
            record.gateEnd = 1;
            record.trIdx = s * Channels + c;
            card.records.append(record);
        }
    }
    // The gate is built once here, outside the timing, so each timed round starts from the same
    // prepared card.
    SeisImportMeasures::buildInitialGate(card);
    return card;
}

void measure(benchmark::State &state, int threads, int shotsARun = 1)
{
    QFile input(segyPath());
    if (!input.open(QIODevice::ReadOnly)) {
        KvBenchCheck::fail(state, "cannot open the file");
        return;
    }
    OryxSegy segy(&input);
    const SeisImportCard fresh = survey(shotsARun);
    // The previous OpenMP thread count is restored after the loop, so the benchmarks that run
    // later in the same process get the default count back.
    const int before = omp_get_max_threads();
    omp_set_num_threads(threads);
    Silent report;
    const std::atomic<bool> stop{false};
    SeisImportCard measured;
    for (auto _ : state) {
        // Each round measures a fresh copy of the unmeasured card. The last result is kept in
        // measured for the count after the timing.
        SeisImportCard card = fresh;
        SeisImportMeasures::prepareOutputData(input, segy, card, report, stop);
        benchmark::DoNotOptimize(card.records.constData());
        measured = card;
    }
    omp_set_num_threads(before);
    // Every trace is live (its gate starts inside it): each gets an SNR.
    const int found = int(std::count_if(measured.records.begin(), measured.records.end(),
                                        [](const trHdryd &r) { return r.snr > 0; }));
    KvBenchCheck::counts(state, "traces measured", found, Traces);
}

void BM_PlainRead(benchmark::State &state)
{
    QFile input(segyPath());
    if (!input.open(QIODevice::ReadOnly)) {
        KvBenchCheck::fail(state, "cannot open the file");
        return;
    }
    QVector<float> trace(Samples);
    for (auto _ : state) {
        // The trace area is mapped anew in each round, so the cost of the map is part of the timed
        // read.
        uchar *map = input.map(3600, qint64(Traces) * TraceBytes);
        if (!map) {
            KvBenchCheck::fail(state, "cannot map the file");
            return;
        }
        double sum = 0;
        for (int t = 0; t < Traces; ++t) {
            OryxSegy::getOneTrDataMem(reinterpret_cast<const char *>(map) + qint64(t) * TraceBytes
                                          + 240,
                                      5, Samples, trace);
            // Reading one sample of each decoded trace into sum keeps the compiler from dropping
            // the decode.
            sum += trace.at(t % Samples);
        }
        input.unmap(map);
        benchmark::DoNotOptimize(sum);
    }
}

void BM_MeasureOneThread(benchmark::State &state)
{
    measure(state, 1);
}

void BM_MeasureFourThreads(benchmark::State &state)
{
    measure(state, 4);
}

void BM_MeasureLongShotsFourThreads(benchmark::State &state)
{
    measure(state, 4, 4);
}

// UseRealTime reports wall-clock time, which is the figure that matters once OpenMP spreads the
// pass over several threads.
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MeasureOneThread)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(BM_MeasureFourThreads)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_MeasureLongShotsFourThreads)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The file is written before benchmark::Initialize, so any filter still leaves the fixture in
    // place.
    QDir().mkpath(folder());
    if (!writeSegy()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(segyPath()));
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    KvRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Each ratio is looked up by benchmark name, so these strings must match the registered names.
    reporter.printRatio("first pass, one thread / plain read", "BM_MeasureOneThread",
                        "BM_PlainRead");
    reporter.printRatio("first pass, four threads / plain read", "BM_MeasureFourThreads",
                        "BM_PlainRead");
    reporter.printRatio("first pass, one thread / four threads", "BM_MeasureOneThread",
                        "BM_MeasureFourThreads");
    reporter.printRatio("first pass, shots of 1,000 traces, four threads / plain read",
                        "BM_MeasureLongShotsFourThreads", "BM_PlainRead");
    // The file and its folder are removed before the exit code is taken from the checks.
    QFile::remove(segyPath());
    QDir().rmdir(folder());
    return KvBenchCheck::exitCode();
}
