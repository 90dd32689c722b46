// The header audit of a SEG-Y file of about 1 GiB (253,000 traces of 1,000 IEEE samples in
// shots of 240 channels, every header word within the audit's bounds but the last trace's
// channel, 0, whose one finding shows that the audit read every trace; its index beside it),
// beside a plain sequential read of the same file from a warm page cache and from a cold
// one (its pages dropped with posix_fadvise before each round; no privilege needed). The
// audit runs warm: the three checks, their maps and the FFID runs from the index. The
// ratios to both reads are printed at the end; the goal is the warm audit no slower than
// the cold read.
//
// The files are written under $KV_BENCH_DIR (default /tmp/bench_HeaderAudit) and removed at exit.
// Run: bench/bench_HeaderAudit (KV_BENCH_SMOKE=1: 1,200 traces, see KvBenchCheck.h)
#include "HeaderAuditJob.h"
#include "KvBenchFiles.h"
#include "KvRatioReporter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QtEndian>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

namespace {

using namespace KvBenchFiles;

const int Traces = KvBenchCheck::sized(253000, 1200);
constexpr int Samples = 1000;
constexpr int TraceBytes = 240 + 4 * Samples;
constexpr int Channels = 240;

QString folder()
{
    return KvBenchCheck::folder("bench_HeaderAudit");
}

QString segyPath()
{
    return folder() + QStringLiteral("/survey.sgy");
}

void put(char *trace, int position, qint32 value)
{
    qToBigEndian<qint32>(value, trace + position - 1);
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
    for (int first = 0, s = 0; first < Traces; first += Channels, ++s) {
        const int n = std::min(Channels, Traces - first);
        const qint32 sourceX = 10000 + 50 * (s % 2000);
        for (int c = 0; c < n; ++c) {
            char *trace = shot.data() + size_t(c) * TraceBytes;
            put(trace, 1, first + c + 1);
            put(trace, 9, 1 + s);
            put(trace, 13, c + 1);
            put(trace, 37, 25 * (c + 1));
            put(trace, 41, 300);
            put(trace, 45, 310);
            put(trace, 49, 5);
            put(trace, 73, sourceX);
            put(trace, 77, 200000);
            put(trace, 81, sourceX + 25 * (c + 1));
            put(trace, 85, 200000);
            put(trace, 181, 1);
            put(trace, 185, 1 + s);
            put(trace, 189, 2);
            put(trace, 193, 1 + s + c);
        }
        if (first + n == Traces)
            put(shot.data() + size_t(n - 1) * TraceBytes, 13, 0);
        shot.resize(size_t(n) * TraceBytes);
        if (!writeThrough(file, shot))
            return false;
    }
    return syncToDisk(file);
}

bool writeIndex()
{
    QFile file(segyPath() + QStringLiteral(".index"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    std::vector<char> bytes(size_t(16) * Traces, '\0');
    for (int t = 0; t < Traces; ++t) {
        char *r = bytes.data() + size_t(16) * t;
        qToLittleEndian<qint32>(1 + t / Channels, r);
        qToLittleEndian<qint32>(1 + t % Channels, r + 4);
        qToLittleEndian<qint32>(25 * (1 + t % Channels), r + 8);
        qToLittleEndian<qint32>(t + 1, r + 12);
    }
    return writeThrough(file, bytes) && syncToDisk(file);
}

bool makeFiles()
{
    return QDir().mkpath(folder()) && writeSegy() && writeIndex();
}

class BenchJob : public HeaderAuditJob
{
public:
    using HeaderAuditJob::HeaderAuditJob;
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

void BM_AuditWarm(benchmark::State &state)
{
    HeaderAuditSettings settings;
    settings.inputFileNames = QStringList{segyPath()};
    settings.fileNum = 1;
    readAll(segyPath());
    const QRegularExpression channelFinding(
        QStringLiteral("trace no\\. (\\d+), the channel number\\[ = 0 \\]"));
    int lines = 0;
    QStringList findings;
    for (auto _ : state) {
        BenchJob job(settings);
        lines = 0;
        findings.clear();
        QObject::connect(&job, &KvAbstractJob::outputInfo, [&](const QString &line) {
            ++lines;
            const QRegularExpressionMatch match = channelFinding.match(line);
            if (match.hasMatch())
                findings << match.captured(1);
        });
        benchmark::DoNotOptimize(job.work());
    }
    // Head, card and the three checks' headings and verdicts, and the one finding.
    if (lines > 61) {
        KvBenchCheck::fail(state, "the audit found faults in a clean survey");
        return;
    }
    if (!KvBenchCheck::counts(state, "channel findings", findings.size(), 1)
        || !KvBenchCheck::counts(state, "traces audited", findings.first().toInt(), Traces))
        return;
    state.SetBytesProcessed(state.iterations() * QFileInfo(segyPath()).size());
}
BENCHMARK(BM_AuditWarm)->Unit(benchmark::kMillisecond)->UseRealTime();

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
    reporter.printRatio("audit (warm) / plain read (warm)", "BM_AuditWarm", "BM_PlainReadWarm");
    reporter.printRatio("audit (warm) / plain read (cold)", "BM_AuditWarm", "BM_PlainReadCold",
                        1.0);
    QDir(folder()).removeRecursively();
    return KvBenchCheck::exitCode();
}
