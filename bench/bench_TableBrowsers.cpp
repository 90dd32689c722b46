// The two table browsers' file work over big files, each beside a plain sequential read of
// the same file in the same run, warm (page cache filled) and cold (dropped with
// posix_fadvise before each iteration):
// - the trace-header table's index build and shot list over a 1 GiB SEG-Y file (253,241
//   traces of 1,000 IBM samples, 24 a shot);
// - the first-break table's shot extraction over a file of 4,000,000 records (24 a shot).
// The files are written into /tmp/bench_TableBrowsers (or $KV_BENCH_DIR) and removed at exit.
// Run: bench/bench_TableBrowsers [--benchmark_filter=...] (KV_BENCH_SMOKE=1: a SEG-Y file of
// 4 MiB, 20,000 records)
#include "KvBenchCheck.h"
#include "PickTableShotIndex.h"
#include "TraceTableIndex.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QtEndian>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <vector>

namespace {

constexpr int Samples = 1000;
constexpr int TraceBytes = 240 + 4 * Samples;
const qint64 SegyBytes = KvBenchCheck::sized(qint64(1) << 30, qint64(4) << 20);
// The trace count rounds down, so the file never exceeds SegyBytes. For 4 MiB: (4,194,304 − 3,600)
// / 4,240 = 988 traces, i.e. 41 shots of 24 and a last one of 4.
const int Traces = int((SegyBytes - 3600) / TraceBytes);
const int Records = KvBenchCheck::sized(4000000, 20000);
constexpr int PerShot = 24;

QString folder()
{
    return KvBenchCheck::folder("bench_TableBrowsers");
}

//! The items of \a shots, when they are the fixture's runs of PerShot, else 0.
qint64 itemsInShots(const QVector<ffidIndex> &shots)
{
    qint64 items = 0;
    for (int s = 0; s < shots.size(); ++s) {
        const ffidIndex &shot = shots.at(s);
        // A shot's items count only when its ffid equals its 1-based position. A shot list that is
        // out of order or has wrong ffids therefore sums short of the expected total, and the
        // count check fails. Example: {1, 0..23} and {2, 24..47} give 48.
        items += shot.ffid == 1 + s ? qint64(shot.last) - shot.first + 1 : 0;
    }
    return items;
}

QString segyPath() { return folder() + QStringLiteral("/big.sgy"); }
QString fbPath() { return folder() + QStringLiteral("/big.fb"); }

bool writeSegy()
{
    QFile file(segyPath());
    if (!file.open(QIODevice::WriteOnly))
        return false;
    std::vector<char> head(3600, '\0');
    // Format code 1 (IBM) is written in the binary header, but the samples stay zero; only words
    // 8, 12 and 36 of each trace header are set.
    qToBigEndian<qint16>(1000, head.data() + 3216);
    qToBigEndian<qint16>(Samples, head.data() + 3220);
    qToBigEndian<qint16>(1, head.data() + 3224);
    if (file.write(head.data(), 3600) != 3600)
        return false;
    constexpr int Block = 1000;
    std::vector<char> block(size_t(Block) * TraceBytes, '\0');
    // Traces are written 1,000 at a time; the last block shrinks to n, e.g. 253 traces for a
    // remainder of 253.
    for (int first = 0; first < Traces; first += Block) {
        const int n = std::min(Block, Traces - first);
        for (int k = 0; k < n; ++k) {
            char *t = block.data() + size_t(k) * TraceBytes;
            // Shot = 1 + index / 24 and channel = 1 + index % 24; the offset runs 0..575 m within
            // each shot.
            qToBigEndian<qint32>(1 + (first + k) / PerShot, t + 8);
            qToBigEndian<qint32>(1 + (first + k) % PerShot, t + 12);
            qToBigEndian<qint32>(25 * ((first + k) % PerShot), t + 36);
        }
        if (file.write(block.data(), qint64(n) * TraceBytes) != qint64(n) * TraceBytes)
            return false;
    }
    return true;
}

bool writeFb()
{
    QFile file(fbPath());
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The 16-byte header carries the record count as a little-endian int32 in its first word. Each
    // record is 84 bytes, and its first int32 is the shot number.
    std::vector<char> head(16, '\0');
    qToLittleEndian<qint32>(Records, head.data());
    if (file.write(head.data(), 16) != 16)
        return false;
    constexpr int Block = 10000;
    std::vector<char> block(size_t(Block) * 84, '\0');
    // Only whole blocks are written, so Records must be a multiple of 10,000; both 4,000,000 and
    // 20,000 are.
    for (int first = 0; first < Records; first += Block) {
        for (int k = 0; k < Block; ++k)
            qToLittleEndian<qint32>(1 + (first + k) / PerShot, block.data() + size_t(k) * 84);
        if (file.write(block.data(), qint64(block.size())) != qint64(block.size()))
            return false;
    }
    return true;
}

void dropCache(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0)
        return;
    ::fdatasync(fd);
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    ::close(fd);
}

qint64 plainRead(const QString &path)
{
    QFile file(path);
    // Unbuffered skips QFile's own buffer, so the read measures only the 1 MiB reads. The result
    // is -1 on a failed open, which the byte-count check then rejects.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return -1;
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    qint64 total = 0;
    for (qint64 got; (got = file.read(buffer.data(), buffer.size())) > 0;)
        total += got;
    return total;
}

void prepare(benchmark::State &state, const QString &path, bool cold)
{
    // Preparation is kept out of the timing: a warm run reads the whole file once to fill the page
    // cache, and a cold run drops it.
    state.PauseTiming();
    if (cold)
        dropCache(path);
    else
        plainRead(path);
    state.ResumeTiming();
}

void BM_SegyPlainRead(benchmark::State &state)
{
    const qint64 size = QFile(segyPath()).size();
    for (auto _ : state) {
        prepare(state, segyPath(), state.range(0));
        if (!KvBenchCheck::counts(state, "bytes read", plainRead(segyPath()), size))
            return;
    }
}

void BM_SegyIndexAndShots(benchmark::State &state)
{
    for (auto _ : state) {
        prepare(state, segyPath(), state.range(0));
        // Both the index build and the shot extraction from the index file are timed, and their
        // result is checked inside every iteration.
        const auto done = TraceTableIndex::build(segyPath(), TraceBytes, Traces, OryxHeaderDef(),
                                                 {});
        QVector<ffidIndex> shots;
        const bool read =
            TraceTableIndex::extractShots(TraceTableIndex::indexName(segyPath()), shots, {});
        if (done != TraceTableIndex::Result::Done || !read) {
            KvBenchCheck::fail(state, "index build failed");
            return;
        }
        if (!KvBenchCheck::counts(state, "traces in shots", itemsInShots(shots), Traces))
            return;
    }
}

void BM_FbPlainRead(benchmark::State &state)
{
    const qint64 size = QFile(fbPath()).size();
    for (auto _ : state) {
        prepare(state, fbPath(), state.range(0));
        if (!KvBenchCheck::counts(state, "bytes read", plainRead(fbPath()), size))
            return;
    }
}

void BM_FbShotExtraction(benchmark::State &state)
{
    for (auto _ : state) {
        prepare(state, fbPath(), state.range(0));
        // A new index object each round, so the work done by open is timed in every iteration.
        PickTableShotIndex index;
        if (!index.open(fbPath())) {
            KvBenchCheck::fail(state, "extraction failed");
            return;
        }
        if (!KvBenchCheck::counts(state, "records in shots", itemsInShots(index.scan({})),
                                  Records))
            return;
    }
}

// Argument 0: warm, 1: cold.
BENCHMARK(BM_SegyPlainRead)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
// Every benchmark takes the same argument: 0 prepares warm, 1 cold.
BENCHMARK(BM_SegyIndexAndShots)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FbPlainRead)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FbShotExtraction)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Both files are written before the flags are parsed, even when a filter selects only one
    // family. On failure the program exits before anything is removed.
    if (!writeSegy() || !writeFb()) {
        std::fprintf(stderr, "cannot write the files in %s\n", qPrintable(folder()));
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    // Removes the folder with both generated files; a later run writes them again.
    QDir(folder()).removeRecursively();
    return KvBenchCheck::exitCode();
}
