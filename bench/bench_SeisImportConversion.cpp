// The conversion of a SEG-Y file of about 1 GiB (172,000 traces of 1,501 IBM samples at 4 ms,
// shots of 240 channels on a rolling spread, a first arrival along 2 m/ms) headless, warm, as
// input MB/s and traces/s; and its YDF writer alone with every trace written whole at 4 ms in
// 2-byte samples (as with full-length output: the writer's heaviest case). Beside them, a
// plain sequential read of the same SEG-Y file from a warm page cache and from a cold one
// (its pages dropped with posix_fadvise before each round), and the ratios at the end.
//
// The files are written under $KV_BENCH_DIR (default /tmp/bench_SeisImportConversion) and removed
// at exit. After the timing each benchmark counts the traces of the YDF file it wrote.
// Run: bench/bench_SeisImportConversion (KV_BENCH_SMOKE=1: 1,200 traces)
#include "KvBenchFiles.h"
#include "KvRatioReporter.h"
#include "OryxData.h"
#include "OryxSampleCodec.h"
#include "OryxSegy.h"
#include "SeisImportReport.h"
#include "SeisImportSequence.h"
#include "SeisImportSettings.h"
#include "SeisImportYdfWriter.h"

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

const int Traces = KvBenchCheck::sized(172000, 1200);
constexpr int Samples = 1501;
constexpr int IntervalUs = 4000;
constexpr int TraceBytes = 240 + 4 * Samples;
constexpr int Channels = 240;

QString folder()
{
    return KvBenchCheck::folder("bench_SeisImportConversion");
}

//! The traces of the YDF file \a path, when it is whole, else 0.
qint64 ydfTraces(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const OryxData ydf(&file);
    return ydf.isValid() && ydf.fileSize() == file.size() ? ydf.totalTrs() : 0;
}

QString segyPath()
{
    return folder() + QStringLiteral("/line.sgy");
}

double ricker(double ms)
{
    const double a = M_PI * 25.0 * ms / 1000.0;
    return (1.0 - 2.0 * a * a) * std::exp(-a * a);
}

//! A first arrival along 2 m/ms with weaker noise before it.
double sample(int channel, int j)
{
    const double t = j * IntervalUs / 1000.0;
    const double arrival = 20.0 + 25.0 * (channel + 1) / 2.0;
    return 1000.0 * ricker(t - arrival) + 20.0 * std::sin(0.7 * j + channel);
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
    qToBigEndian<qint16>(1, header.data() + 3224);
    if (!writeThrough(file, header))
        return false;
    std::vector<char> shot(size_t(Channels) * TraceBytes, '\0');
    std::vector<float> values(Samples);
    for (int c = 0; c < Channels; ++c) {
        char *trace = shot.data() + size_t(c) * TraceBytes;
        qToBigEndian<qint32>(c + 1, trace + 12);
        qToBigEndian<qint32>(25 * (c + 1), trace + 36);
        for (int j = 0; j < Samples; ++j)
            values[j] = float(sample(c, j));
        OryxSampleCodec::encode(values.data(), Samples, 1, trace + 240);
    }
    for (int first = 0; first < Traces; first += Channels) {
        const int n = std::min(Channels, Traces - first);
        const int shotNumber = first / Channels;
        for (int c = 0; c < n; ++c) {
            char *trace = shot.data() + size_t(c) * TraceBytes;
            qToBigEndian<qint32>(first + c + 1, trace);
            qToBigEndian<qint32>(1 + shotNumber, trace + 8);
            // The shot sits one group before its first channel; the spread rolls along.
            const int station = 1 + shotNumber + c;
            qToBigEndian<qint32>(100 + (c % 7), trace + 40);
            qToBigEndian<qint32>(100, trace + 44);
            qToBigEndian<qint32>(500000 + 25 * shotNumber, trace + 72);
            qToBigEndian<qint32>(4000000, trace + 76);
            qToBigEndian<qint32>(500000 + 25 * station, trace + 80);
            qToBigEndian<qint32>(4000000, trace + 84);
            qToBigEndian<qint32>(11, trace + 180);
            // Stations count from 1: a station 0 is a header fault.
            qToBigEndian<qint32>(1 + shotNumber, trace + 184);
            qToBigEndian<qint32>(1, trace + 188);
            qToBigEndian<qint32>(station, trace + 192);
        }
        shot.resize(size_t(n) * TraceBytes);
        if (!writeThrough(file, shot))
            return false;
    }
    return syncToDisk(file);
}

class Silent : public SeisImportReport
{
public:
    void writeLine(const QString &) override {}
    void skipCard(const QString &) override {}
};

//! The card as the time gate leaves it with whole traces: one source a shot, one receiver a
//! channel, every trace live from 0 to the trace length.
SeisImportCard wholeTraceCard()
{
    SeisImportCard card;
    card.segyName = segyPath();
    const int traceLength = (Samples - 1) * IntervalUs / 1000;
    for (int first = 0, shot = 0; first < Traces; first += Channels, ++shot) {
        sgeo source;
        source.ffid = 1 + shot;
        source.winLen = 80;
        card.sources.append(source);
        const int last = std::min(first + Channels, Traces) - 1;
        card.shotRuns.append({shot, first, last});
        for (int t = first; t <= last; ++t) {
            trHdryd record;
            record.souIdx = shot;
            record.grpIdx = t - first;
            record.offset = 25 * (t - first + 1);
            record.gateEnd = qint16(traceLength);
            record.trIdx = t;
            card.records.append(record);
        }
    }
    for (int c = 0; c < Channels; ++c) {
        rgeo receiver;
        receiver.g_line = 1;
        receiver.g_stat = c + 1;
        card.receivers.append(receiver);
    }
    return card;
}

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

void BM_WriteYdfWarm(benchmark::State &state)
{
    const SeisImportCard card = wholeTraceCard();
    SeisImportYdfOutput output;
    output.path = folder() + QStringLiteral("/line.sgy_4ms_2byte.ydf");
    output.intervalUs = IntervalUs;
    output.outDt = 4;
    output.ydCode = 3;
    output.maxEnd = (Samples - 1) * IntervalUs / 1000;
    QFile input(segyPath());
    if (!input.open(QIODevice::ReadOnly)) {
        KvBenchCheck::fail(state, "cannot open the SEG-Y file");
        return;
    }
    OryxSegy segy(&input);
    readAll(segyPath());
    const std::atomic<bool> stop{false};
    Silent report;
    for (auto _ : state) {
        state.PauseTiming();
        SeisImportCard round = card;
        state.ResumeTiming();
        const auto result =
            SeisImportYdfWriter::writeYdfFile(input, segy, round, output, report, stop);
        if (result.end != SeisImportYdfWriter::Result::Written) {
            KvBenchCheck::fail(state, "the writer wrote no file");
            return;
        }
    }
    if (!KvBenchCheck::counts(state, "traces written", ydfTraces(output.path), Traces))
        return;
    state.SetBytesProcessed(state.iterations() * QFileInfo(segyPath()).size());
    state.counters["traces/s"] =
        benchmark::Counter(double(Traces), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_WriteYdfWarm)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

//! The whole card, headless: index, FFID runs, geometry, checks, selection, measures, time
//! gate and the YDF file, at 4 ms in 2-byte samples. The index and geometry files are made
//! before timing, as a second conversion of the file finds them.
void BM_ConvertWarm(benchmark::State &state)
{
    SeisImportSettings settings;
    settings.minOffset = 0;
    settings.maxOffset = 0;
    settings.samRateIndex = 1;
    settings.ydCodeIndex = 1;
    settings.segyNames = QStringList{segyPath()};
    const QString ydf = settings.outputName(segyPath(), QStringLiteral("_4ms"));
    QFile input(segyPath());
    if (!input.open(QIODevice::ReadOnly)) {
        KvBenchCheck::fail(state, "cannot open the SEG-Y file");
        return;
    }
    OryxSegy segy(&input);
    readAll(segyPath());
    const std::atomic<bool> stop{false};
    Silent report;
    const auto convert = [&]() {
        SeisImportCard card;
        card.segyName = segyPath();
        SeisImportSequence sequence(settings, input, segy, card, report, stop);
        return sequence.runTo() == SeisImportSequence::StepEnd::Done;
    };
    if (!convert() || !QFileInfo::exists(ydf)) {
        KvBenchCheck::fail(state, "the conversion wrote no file");
        return;
    }
    bool converted = true;
    for (auto _ : state)
        converted = convert() && converted;
    if (!converted) {
        KvBenchCheck::fail(state, "a conversion did not end");
        return;
    }
    if (!KvBenchCheck::counts(state, "traces converted", ydfTraces(ydf), Traces))
        return;
    state.SetBytesProcessed(state.iterations() * QFileInfo(segyPath()).size());
    state.counters["traces/s"] =
        benchmark::Counter(double(Traces), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ConvertWarm)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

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
    reporter.printRatio("YDF writer (warm) / plain read (warm)", "BM_WriteYdfWarm",
                        "BM_PlainReadWarm");
    reporter.printRatio("YDF writer (warm) / plain read (cold)", "BM_WriteYdfWarm",
                        "BM_PlainReadCold", 1.0);
    reporter.printRatio("conversion (warm) / plain read (warm)", "BM_ConvertWarm",
                        "BM_PlainReadWarm");
    reporter.printRatio("conversion (warm) / plain read (cold)", "BM_ConvertWarm",
                        "BM_PlainReadCold", 1.0);
    QDir(folder()).removeRecursively();
    return KvBenchCheck::exitCode();
}
