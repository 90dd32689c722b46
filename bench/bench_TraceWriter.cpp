// SEG-Y subsets of a 1 GiB IBM file in the page cache (1000 samples a trace, shots of 240
// traces): all shots trimmed to half the trace, and every second shot decimated by 2, each
// written with its index through QSaveFile as the job writes them. Baselines in the same
// run: a plain copy of the same bytes (read and write in 64 MiB blocks), and segyio (Debian's
// python3-segyio) writing the trimmed subset. Rates are input bytes per second. After the
// timing each benchmark counts the traces it wrote.
//
// The files are written under $KV_BENCH_DIR (default /tmp/bench_TraceWriter) and kept for the
// next run. Run: bench/bench_TraceWriter (KV_BENCH_SMOKE=1: 4 MiB)

#include "KvBenchCheck.h"
#include "OryxFileMapping.h"
#include "TraceWriterSubset.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QtEndian>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

const QString Folder = KvBenchCheck::folder("bench_TraceWriter");
const int Samples = 1000;
const int TraceBytes = 240 + 4 * Samples;
const int ShotTraces = 240;
// Whole traces fitting in the size: for 4 MiB, 4,194,304 / 4,240 = 989 traces, i.e. four shots of
// 240 and a last one of 29.
const qint64 Traces = KvBenchCheck::sized(qint64(1) << 30, qint64(4) << 20) / TraceBytes;
const double MinTime = KvBenchCheck::sized(3.0, 0.01);

QString input()
{
    return Folder + QStringLiteral("/big.sgy");
}

void put16(char *at, quint16 v)
{
    qToBigEndian(v, at);
}

void put32(char *at, quint32 v)
{
    qToBigEndian(v, at);
}

bool makeInput()
{
    // A file of exactly the expected size counts as already written, so later runs skip the
    // generation.
    if (QFileInfo(input()).size() == 3600 + Traces * TraceBytes)
        return true;
    QDir().mkpath(Folder);
    QFile file(input());
    QFile index(input() + QStringLiteral(".index"));
    if (!file.open(QIODevice::WriteOnly) || !index.open(QIODevice::WriteOnly))
        return false;
    std::vector<char> head(3600, ' ');
    std::fill(head.begin() + 3200, head.end(), 0);
    // Binary header: 2,000 µs sample interval, 1,000 samples, format code 1.
    put16(head.data() + 3216, 2000);
    put16(head.data() + 3220, Samples);
    put16(head.data() + 3224, 1);
    file.write(head.data(), 3600);
    std::vector<char> trace(TraceBytes, 0);
    std::vector<char> record(16);
    for (qint64 t = 0; t < Traces; ++t) {
        put32(trace.data() + 8, quint32(1 + t / ShotTraces));
        put32(trace.data() + 12, quint32(1 + t % ShotTraces));
        put32(trace.data() + 36, quint32(25 * (t % ShotTraces)));
        for (int j = 0; j < Samples; ++j)
            put32(trace.data() + 240 + 4 * j, 0x41100000u + quint32((t + j) % 4096));
        file.write(trace.data(), TraceBytes);
        // One 16-byte little-endian index record per trace, in file order: shot, channel, offset
        // and 1-based trace number. Record t therefore describes trace t.
        qToLittleEndian<qint32>(qint32(1 + t / ShotTraces), record.data());
        qToLittleEndian<qint32>(qint32(1 + t % ShotTraces), record.data() + 4);
        qToLittleEndian<qint32>(qint32(25 * (t % ShotTraces)), record.data() + 8);
        qToLittleEndian<qint32>(qint32(t + 1), record.data() + 12);
        index.write(record.data(), 16);
    }
    return file.error() == QFile::NoError && index.error() == QFile::NoError;
}

QVector<ffidIndex> shots()
{
    // Runs of 240 traces with 1-based shot numbers; the last is clipped at Traces. With 989 traces
    // the fifth run is {5, 960, 988}.
    QVector<ffidIndex> runs;
    for (qint64 first = 0; first < Traces; first += ShotTraces)
        runs.push_back({qint32(1 + first / ShotTraces), qint32(first),
                        qint32(qMin(Traces, first + ShotTraces) - 1)});
    return runs;
}

//! The traces of the SEG-Y file \a path, written with traces of \a traceBytes bytes, when
//! its index beside it counts as many; else 0.
qint64 writtenTraces(const QString &path, int traceBytes)
{
    // The file must hold the header plus a whole number of traces of traceBytes, and the index
    // beside it must hold 16 bytes for each of them. Otherwise the result is 0 and the count check
    // fails.
    const qint64 traces = (QFileInfo(path).size() - 3600) / traceBytes;
    const bool whole = QFileInfo(path).size() == 3600 + traces * traceBytes;
    return whole && QFileInfo(path + QStringLiteral(".index")).size() == 16 * traces ? traces
                                                                                       : 0;
}

//! The traces of the shots that a subset of every \a increment-th shot takes.
qint64 subsetTraces(int increment)
{
    // Every increment-th run from the first: with 989 traces and increment 2, runs 0, 2 and 4 give
    // 240 + 240 + 29 = 509 traces.
    qint64 traces = 0;
    const QVector<ffidIndex> runs = shots();
    for (int s = 0; s < runs.size(); s += increment)
        traces += runs.at(s).last - runs.at(s).first + 1;
    return traces;
}

void subset(benchmark::State &state, bool everySecondShot)
{
    if (!makeInput()) {
        KvBenchCheck::fail(state, "cannot write the input");
        return;
    }
    QFile in(input());
    QFile inIndex(input() + QStringLiteral(".index"));
    in.open(QIODevice::ReadOnly);
    inIndex.open(QIODevice::ReadOnly);
    const QVector<ffidIndex> runs = shots();
    TraceWriterSubset::Selection selection;
    selection.shotIncrement = everySecondShot ? 2 : 1;
    // The plan depends only on fixed arguments, so it is built once, outside the timing.
    const TraceWriterSubset::Plan plan = everySecondShot
        ? TraceWriterSubset::plan(Samples, 2000, 4, true, 4000, false, 0)
        : TraceWriterSubset::plan(Samples, 2000, 4, false, 4000, true, Samples);
    const std::atomic<bool> stop{false};
    for (auto _ : state) {
        // Both mappings are made inside the loop, so mapping is timed. They are released at the
        // end of each round, after the commits.
        const OryxFileMapping index(&inIndex, 0, inIndex.size());
        const OryxFileMapping area(&in, 3600, Traces * TraceBytes);
        TraceWriterSubset::Picked picked;
        TraceWriterSubset::select(runs, index.data(), Traces, selection, picked, stop);
        QSaveFile out(Folder + QStringLiteral("/out.sgy"));
        QSaveFile outIndex(Folder + QStringLiteral("/out.sgy.index"));
        out.open(QIODevice::WriteOnly);
        outIndex.open(QIODevice::WriteOnly);
        // A 3,600-byte zero header goes first, so the copied traces start at the offset
        // writtenTraces assumes.
        std::vector<char> head(3600, 0);
        out.write(head.data(), 3600);
        // The selected index records are written before the traces, in the order select left them
        // in picked.records.
        TraceWriterSubset::writeIndex(index.data(), picked.records, outIndex, stop);
        // Asking whether the input is intact, as the job does.
        TraceWriterSubset::copyTraces(area.data(), TraceBytes, picked.records, plan, out, {},
                                      [&area] { return area.intact(); });
        // QSaveFile writes to a temporary file and replaces the target only on commit. The commit
        // results are not checked here; the count after the loop inspects the final files.
        out.commit();
        outIndex.commit();
    }
    if (!KvBenchCheck::counts(state, "traces written",
                              writtenTraces(Folder + QStringLiteral("/out.sgy"), plan.traceBytes()),
                              subsetTraces(selection.shotIncrement)))
        return;
    // The rate is counted in input bytes, as for the plain copy, even though the subsets write
    // fewer.
    state.SetBytesProcessed(state.iterations() * in.size());
}

void BM_PlainCopy(benchmark::State &state)
{
    if (!makeInput()) {
        KvBenchCheck::fail(state, "cannot write the input");
        return;
    }
    std::vector<char> block(64 << 20);
    const QString copy = Folder + QStringLiteral("/copy.sgy");
    qint64 size = 0;
    // A plain read and write in 64 MiB blocks with no commit or sync. The check compares the
    // copy's size with the input's.
    for (auto _ : state) {
        QFile in(input());
        QFile out(copy);
        in.open(QIODevice::ReadOnly);
        out.open(QIODevice::WriteOnly);
        size = in.size();
        qint64 n;
        while ((n = in.read(block.data(), qint64(block.size()))) > 0)
            out.write(block.data(), n);
    }
    if (!KvBenchCheck::counts(state, "bytes copied", QFileInfo(copy).size(), size))
        return;
    state.SetBytesProcessed(state.iterations() * size);
}

void BM_AllShotsTrimmedToHalf(benchmark::State &state)
{
    subset(state, false);
}

void BM_EverySecondShotAtStep2(benchmark::State &state)
{
    subset(state, true);
}

void BM_SegyioTrimmedToHalf(benchmark::State &state)
{
    if (!makeInput()) {
        KvBenchCheck::fail(state, "cannot write the input");
        return;
    }
    const QString written = Folder + QStringLiteral("/segyio.sgy");
    // segyio opens the input without geometry, keeps the first half of each trace's samples, and
    // writes every trace with its header, renumbered and with the new sample count.
    const QString script = QStringLiteral(
        "import sys, segyio\n"
        "src = segyio.open(sys.argv[1], ignore_geometry=True)\n"
        "n = len(src.samples) // 2\n"
        "spec = segyio.tools.metadata(src)\n"
        "spec.samples = src.samples[:n]\n"
        "with segyio.create(sys.argv[2], spec) as dst:\n"
        "    dst.text[0] = src.text[0]\n"
        "    dst.bin = src.bin\n"
        "    dst.bin.update(hns=n)\n"
        "    for i in range(src.tracecount):\n"
        "        h = src.header[i]\n"
        "        dst.header[i] = h\n"
        "        dst.header[i].update({segyio.TraceField.TRACE_SEQUENCE_FILE: i + 1,\n"
        "                              segyio.TraceField.TRACE_SAMPLE_COUNT: n})\n"
        "        dst.trace[i] = src.trace[i][:n]\n");
    for (auto _ : state) {
        QProcess python;
        python.start(QStringLiteral("/usr/bin/python3"),
                     {QStringLiteral("-c"), script, input(), written});
        // waitForFinished(-1) waits with no timeout. A failed start or a nonzero exit fails the
        // benchmark.
        if (!python.waitForFinished(-1) || python.exitCode() != 0) {
            KvBenchCheck::fail(state, "segyio did not run (is python3-segyio installed?)");
            return;
        }
    }
    // Half of a trace's samples.
    if (!KvBenchCheck::counts(state, "traces segyio wrote",
                              (QFileInfo(written).size() - 3600) / (240 + 4 * (Samples / 2)),
                              Traces))
        return;
    state.SetBytesProcessed(state.iterations() * QFileInfo(input()).size());
}

} // namespace

BENCHMARK(BM_PlainCopy)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(MinTime);
BENCHMARK(BM_AllShotsTrimmedToHalf)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(MinTime);
BENCHMARK(BM_EverySecondShotAtStep2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(MinTime);
// The segyio run is timed in a single iteration.
BENCHMARK(BM_SegyioTrimmedToHalf)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // No cleanup follows, so the input and outputs stay under Folder for the next run.
    benchmark::RunSpecifiedBenchmarks();
    return KvBenchCheck::exitCode();
}
