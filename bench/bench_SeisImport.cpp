// A conversion card's header checks (every shot) and trace selection on a survey of 400
// shots of 480 traces in the page cache, against a plain read of the same file. After the
// timing each benchmark counts the traces it passed.
//
// The file is written under $KV_BENCH_DIR (default /tmp/bench_SeisImport) and kept for the
// next run. Run: bench/bench_SeisImport (KV_BENCH_SMOKE=1: 10 shots)

#include "KvBenchCheck.h"
#include "KvRatioReporter.h"
#include "OryxSegy.h"
#include "SeisImportCard.h"
#include "SeisImportHeaderChecks.h"
#include "SeisImportReport.h"
#include "SeisImportSelection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// Full size is 400 shots; with KV_BENCH_SMOKE=1 it is 10.
const int Shots = KvBenchCheck::sized(400, 10);
const int Stations = 240;
// Two receiver lines of 240 stations each give 480 traces a shot, so 400 shots make 192,000
// traces.
const int Traces = Shots * 2 * Stations;
const int Samples = 500;
// A 240-byte trace header followed by one byte a sample (format code 8 in the binary header), 740
// bytes a trace.
const int TraceBytes = 240 + Samples;
const QString Folder = KvBenchCheck::folder("bench_SeisImport");
const int MaxOffset = 3500;

QString input()
{
    return Folder + QStringLiteral("/survey.sgy");
}

// The position is 1-based, as in the SEG-Y header tables: position 9 writes bytes 8 to 11 of the
// header, big-endian.
void put32(char *header, int position, qint32 value)
{
    qToBigEndian(value, header + position - 1);
}

int sourceX(int shot)
{
    return 500000 + 25 * shot;
}

int groupX(int shot, int station)
{
    // Relative to the source, groupX(shot, station) - sourceX(shot) is 25 * (station - 121), so
    // station 121 sits at the source's x, station 1 at -3000 m and station 240 at +2975 m.
    return 500000 + 25 * (station - 1) + 25 * (shot - Stations / 2);
}

int groupY(int line)
{
    return 200 * (line - 1);
}

int offsetOf(int shot, int trace)
{
    const int line = 1 + trace / Stations;
    const int station = 1 + trace % Stations;
    return int(std::lround(
        std::hypot(double(groupX(shot, station) - sourceX(shot)), double(groupY(line)))));
}

//! The traces whose offset lies in [0, MaxOffset): those the selection keeps.
int tracesInReach()
{
    // With these coordinates no offset exceeds 3007 m, so the count comes to every trace.
    int traces = 0;
    for (int s = 0; s < Shots; ++s)
        for (int c = 0; c < 2 * Stations; ++c)
            traces += offsetOf(s, c) < MaxOffset ? 1 : 0;
    return traces;
}

//! Shots every 25 m along line 1, two receiver lines 200 m apart, one-byte samples.
bool makeInput()
{
    // A file of the expected size (3600 + 740 bytes a trace) is reused without being rewritten.
    if (QFileInfo(input()).size() == 3600 + qint64(Traces) * TraceBytes)
        return true;
    QDir().mkpath(Folder);
    QFile file(input());
    if (!file.open(QIODevice::WriteOnly))
        return false;
    std::vector<char> head(3600, 0);
    // SEG-Y binary header fields at zero-based offsets: sample interval 1000 µs, samples a trace,
    // and format code 8 (one-byte integers).
    qToBigEndian<qint16>(1000, head.data() + 3216);
    qToBigEndian<qint16>(Samples, head.data() + 3220);
    qToBigEndian<qint16>(8, head.data() + 3224);
    file.write(head.data(), qint64(head.size()));
    // One buffer holds a whole shot of 480 traces and is cleared and written once a shot.
    std::vector<char> shot(size_t(2 * Stations) * TraceBytes);
    for (int s = 0; s < Shots; ++s) {
        std::fill(shot.begin(), shot.end(), 0);
        const int sx = sourceX(s);
        for (int c = 0; c < 2 * Stations; ++c) {
            char *t = shot.data() + size_t(c) * TraceBytes;
            const int line = 1 + c / Stations;
            const int station = 1 + c % Stations;
            const int gx = groupX(s, station);
            const int gy = groupY(line);
            // Field record number at 9, trace number at 13, offset at 37, source x and y at 73 and
            // 77, group x and y at 81 and 85; the values from 181 on are what the card's reader is
            // given.
            put32(t, 9, s + 1);
            put32(t, 13, c + 1);
            put32(t, 37, offsetOf(s, c));
            put32(t, 41, 100 + station % 7);
            put32(t, 45, 100);
            put32(t, 49, 5);
            put32(t, 73, sx);
            put32(t, 77, 0);
            put32(t, 81, gx);
            put32(t, 85, gy);
            put32(t, 181, 11);
            put32(t, 185, s + 1);
            put32(t, 189, line);
            put32(t, 193, station + s);
            // The samples stay within -25 to 24, so they fit a signed byte.
            for (int j = 0; j < Samples; ++j)
                t[240 + j] = char((j * 7 + c) % 50 - 25);
        }
        if (file.write(shot.data(), qint64(shot.size())) != qint64(shot.size()))
            return false;
    }
    return true;
}

// Discards every report line, so that no reporting enters the timing.
class Silent : public SeisImportReport
{
public:
    void writeLine(const QString &) override {}
    void skipCard(const QString &) override {}
};

//! The file, its reader and the card up to its geometry, made once.
struct Survey
{
    // The members are built in declaration order, so the file exists before segy is made on it in
    // the constructor.
    QFile file{input()};
    std::unique_ptr<OryxSegy> segy;
    SeisImportCard card;
    std::atomic<bool> stop{false};
    bool ready = false;

    // The steps run in order: input, reader, trace index (made only when absent), FFID runs,
    // offset range, geometry file and its read-back. Any failure leaves ready false.
    Survey()
    {
        if (!makeInput() || !file.open(QIODevice::ReadOnly))
            return;
        segy = std::make_unique<OryxSegy>(&file);
        card.segyName = input();
        // Matches the 1000 µs interval written to the binary header.
        card.timing.intervalUs = 1000;
        QString indexPath = card.indexPath();
        if (!segy->indexExist() && !segy->createSegyIndexFile(indexPath, nullptr, stop))
            return;
        QFile index(indexPath);
        if (!index.open(QIODevice::ReadOnly))
            return;
        segy->createFFIDIndex(&index, card.runs, stop);
        int minOff = 0;
        int maxOff = 0;
        OryxSegy::offsetRange(&index, &minOff, &maxOff, card.offsets, stop);
        QString geo = card.geometryPath();
        int sources = 0;
        int groups = 0;
        ready = segy->createGeometryFile(card.runs, false, true, geo, &sources, &groups,
                                         nullptr, stop)
                && OryxSegy::readGeometry(geo, card.sources, card.receivers);
        SeisImportSelection::findReceiverLineRuns(card.receivers, card.lineRuns);
    }
};

Survey &survey()
{
    // Built on the first call only; every benchmark shares this survey and its card.
    static Survey s;
    return s;
}

void BM_PlainRead(benchmark::State &state)
{
    std::vector<char> block(4 << 20);
    for (auto _ : state) {
        QFile file(input());
        if (!file.open(QIODevice::ReadOnly)) {
            KvBenchCheck::fail(state, "no input");
            return;
        }
        qint64 total = 0;
        qint64 n = 0;
        while ((n = file.read(block.data(), qint64(block.size()))) > 0)
            total += n;
        if (!KvBenchCheck::counts(state, "bytes read", total, file.size()))
            return;
    }
}

void BM_HeaderChecks(benchmark::State &state)
{
    Survey &s = survey();
    if (!s.ready) {
        KvBenchCheck::fail(state, "no survey");
        return;
    }
    Silent report;
    bool passed = true;
    for (auto _ : state) {
        const auto check = SeisImportHeaderChecks::checkConversionHeaders(
            s.file, *s.segy, s.card, false, report, s.stop);
        // Once any round fails, passed stays false.
        passed = check == SeisImportSteps::Check::Passed && passed;
    }
    if (!passed) {
        KvBenchCheck::fail(state, "the header checks did not pass a clean survey");
        return;
    }
    // Every trace must have a header flag of 1, that is, the check passed all 192,000 traces.
    KvBenchCheck::counts(state, "traces passed", s.card.headerOk.count(1), Traces);
}

void BM_Selection(benchmark::State &state)
{
    Survey &s = survey();
    if (!s.ready) {
        KvBenchCheck::fail(state, "no survey");
        return;
    }
    Silent report;
    // Marks every trace as passed, so the selection does not depend on BM_HeaderChecks having run
    // first, for instance under a filter.
    s.card.headerOk.fill(1, Traces);
    for (auto _ : state) {
        // Each round starts with no records, so the count after the loop is that of a single
        // round.
        s.card.records.clear();
        SeisImportSelection::selectOutputTraces(s.file, *s.segy, s.card, 0, MaxOffset, report,
                                                s.stop);
        benchmark::DoNotOptimize(s.card.records.size());
    }
    KvBenchCheck::counts(state, "traces selected", s.card.records.size(), tracesInReach());
}

void timed(benchmark::internal::Benchmark *b)
{
    // Each benchmark runs for at least 1 s, or 0.01 s in smoke mode.
    b->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(KvBenchCheck::sized(1.0, 0.01));
}

} // namespace

BENCHMARK(BM_PlainRead)->Apply(timed);
BENCHMARK(BM_HeaderChecks)->Apply(timed);
BENCHMARK(BM_Selection)->Apply(timed);

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    // The file is made, indexed and in the page cache before the first measure.
    survey();
    // Collects the results, so the ratios of the timed steps to the plain read can be printed
    // after all benchmarks have run.
    KvRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("header checks / plain read", "BM_HeaderChecks", "BM_PlainRead");
    reporter.printRatio("selection / plain read", "BM_Selection", "BM_PlainRead");
    return KvBenchCheck::exitCode();
}
