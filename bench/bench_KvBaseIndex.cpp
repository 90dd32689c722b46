// SEG-Y index generation over a 1 GiB SEG-Y file, beside a plain read() of the same file in
// 1 MiB blocks, in the same run. Both report bytes of the SEG-Y file per second.
//
// The file (253241 traces of 1000 IBM samples, 24 channels a shot) is made in a temporary
// folder that is removed at exit. Each figure is taken with the file in one of four states,
// the benchmark's argument "state", made (untimed) before every iteration:
//   1 fresh:  written again, as a user's file is just after a conversion or a copy;
//   0 warm:   written again, flushed to disk and read back once;
//   2 reread: flushed, dropped from the page cache and read back once, as a file read from
//             disk is cached (in the pieces read-ahead makes, not those of the writes);
//   3 cold:   flushed and dropped from the page cache; the timed pass reads the disk.
// The passes over the mapped chunks alone show what mapping costs and what each way is worth,
// argument "map": 0 the chunk alone, 1 the same advised sequential and needed soon
// (madvise), 2 every page entered at once (MAP_POPULATE), 3 widened to the large pages
// around it, as the generator maps (KvFileMapping::LargePages).
// Run: bench/bench_KvBaseIndex [--benchmark_filter=...] (KV_BENCH_SMOKE=1: a file of 4 MiB)
#include "KvBenchCheck.h"
#include "KvFileMapping.h"
#include "KvSegyIndexGenerator.h"
#include "KvSegyIndexRecord.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr int Samples = 1000;
constexpr int TraceBytes = 240 + 4 * Samples;
const qint64 FileBytes = KvBenchCheck::sized(qint64(1) << 30, qint64(4) << 20);
const int Traces = int((FileBytes - 3600) / TraceBytes);
constexpr int Channels = 24;
constexpr qint64 ReadBlock = 1 << 20;

struct Fixture
{
    QTemporaryDir dir;
    QString segy;
    QString index;
    qint64 size = 0;
};

bool writeFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    std::vector<char> header(3600, '\0');
    std::fill(header.begin(), header.begin() + 3200, ' ');
    qToBigEndian<qint16>(1000, header.data() + 3216);
    qToBigEndian<qint16>(Samples, header.data() + 3220);
    qToBigEndian<qint16>(1, header.data() + 3224);
    if (file.write(header.data(), 3600) != 3600)
        return false;
    // Traces in blocks of 1000, the samples left zero.
    constexpr int Block = 1000;
    std::vector<char> block(size_t(Block) * TraceBytes, '\0');
    for (int first = 0; first < Traces; first += Block) {
        const int n = qMin(Block, Traces - first);
        for (int k = 0; k < n; ++k) {
            char *trace = block.data() + k * TraceBytes;
            const int i = first + k;
            qToBigEndian<qint32>(1 + i / Channels, trace + 8);
            qToBigEndian<qint32>(1 + i % Channels, trace + 12);
            qToBigEndian<qint32>(25 * (i % Channels) - 300, trace + 36);
            qToBigEndian<qint16>(Samples, trace + 114);
            qToBigEndian<qint16>(1000, trace + 116);
        }
        const qint64 bytes = qint64(n) * TraceBytes;
        if (file.write(block.data(), bytes) != bytes)
            return false;
    }
    return true;
}

qint64 readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return -1;
    QByteArray buffer(ReadBlock, Qt::Uninitialized);
    qint64 total = 0;
    for (qint64 got; (got = file.read(buffer.data(), ReadBlock)) > 0;)
        total += got;
    benchmark::DoNotOptimize(buffer.data());
    return total;
}

const Fixture *fixture()
{
    static std::unique_ptr<Fixture> f;
    static bool tried = false;
    if (tried)
        return f.get();
    tried = true;
    auto made = std::make_unique<Fixture>();
    made->segy = made->dir.filePath(QStringLiteral("bench.sgy"));
    made->index = made->segy + QStringLiteral(".index");
    if (!made->dir.isValid() || !writeFile(made->segy))
        return nullptr;
    made->size = readAll(made->segy);
    if (made->size != 3600 + qint64(Traces) * TraceBytes)
        return nullptr;
    f = std::move(made);
    return f.get();
}

enum State { Warm = 0, Fresh = 1, Reread = 2, Cold = 3 };

// Writes the file's changed pages to disk and, when \a drop says so, drops all its pages from
// the page cache.
bool flush(const QString &path, bool drop)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || fdatasync(file.handle()) != 0)
        return false;
    return !drop || posix_fadvise(file.handle(), 0, 0, POSIX_FADV_DONTNEED) == 0;
}

// Brings the file into the state the benchmark's first argument names.
bool prepare(const Fixture &f, State state)
{
    switch (state) {
    case Fresh:
        return writeFile(f.segy);
    case Warm:
        return writeFile(f.segy) && flush(f.segy, false) && readAll(f.segy) == f.size;
    case Reread:
        return flush(f.segy, true) && readAll(f.segy) == f.size;
    case Cold:
        return flush(f.segy, true);
    }
    return false;
}

// Advises the mapped bytes as read once, front to back, soon.
void adviseSequential(const char *data, qint64 size)
{
    const auto page = quintptr(sysconf(_SC_PAGESIZE));
    const quintptr start = quintptr(data) & ~(page - 1);
    const size_t length = size_t(quintptr(data) - start + quintptr(size));
    // Two pieces of advice, not flags that could be or-ed: each call sets one.
    madvise(reinterpret_cast<void *>(start), length, MADV_SEQUENTIAL);
    madvise(reinterpret_cast<void *>(start), length, MADV_WILLNEED);
}

// The pages of a chunk mapped all at once (MAP_POPULATE), in place of one fault on the first
// touch of each few pages; the chunk's bytes start at the returned pointer, or it is null.
class PopulatedChunk
{
public:
    PopulatedChunk(QFile &file, qint64 offset, qint64 size)
    {
        const auto page = qint64(sysconf(_SC_PAGESIZE));
        const qint64 start = offset - offset % page;
        m_length = size_t(size + offset - start);
        m_base = mmap(nullptr, m_length, PROT_READ, MAP_SHARED | MAP_POPULATE, file.handle(),
                      off_t(start));
        if (m_base != MAP_FAILED)
            m_data = static_cast<const char *>(m_base) + (offset - start);
    }
    ~PopulatedChunk()
    {
        if (m_data)
            munmap(m_base, m_length);
    }
    PopulatedChunk(const PopulatedChunk &) = delete;
    PopulatedChunk &operator=(const PopulatedChunk &) = delete;

    const char *data() const { return m_data; }

private:
    void *m_base = nullptr;
    size_t m_length = 0;
    const char *m_data = nullptr;
};

// The records of the index file \a path that describe their trace as the file was written:
// the traces indexed.
qint64 indexedTraces(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray bytes = file.readAll();
    qint64 indexed = 0;
    for (int i = 0; i < KvSegyIndexRecord::recordCount(bytes.size()); ++i) {
        const char *record = bytes.constData() + qint64(i) * KvSegyIndexRecord::RecordBytes;
        indexed += KvSegyIndexRecord::ffid(record) == 1 + i / Channels
                           && qFromLittleEndian<qint32>(record + 4) == 1 + i % Channels
                           && qFromLittleEndian<qint32>(record + 12) == i + 1
                       ? 1
                       : 0;
    }
    return indexed;
}

// The generator's own access pattern without its records: map the file in its chunks and
// read the first word of every trace header, the chunks mapped as argument "map" says. The
// traces touched, or -1.
qint64 touchChunks(const Fixture &f, int map)
{
    QFile file(f.segy);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    constexpr int Chunk = KvSegyIndexGenerator::ChunkTraces;
    const auto reach = map == 3 ? KvFileMapping::LargePages : KvFileMapping::PartOnly;
    qint64 sum = 0;
    qint64 touched = 0;
    for (int first = 0; first < Traces; first += Chunk) {
        const int n = qMin(Chunk, Traces - first);
        const qint64 offset = 3600 + qint64(TraceBytes) * first;
        const qint64 size = qint64(TraceBytes) * n;
        std::unique_ptr<KvFileMapping> mapped;
        std::unique_ptr<PopulatedChunk> populated;
        const char *data = nullptr;
        if (map == 2) {
            populated = std::make_unique<PopulatedChunk>(file, offset, size);
            data = populated->data();
        } else {
            mapped = std::make_unique<KvFileMapping>(file, offset, size, reach);
            data = mapped->data();
        }
        if (!data)
            return -1;
        if (map == 1)
            adviseSequential(data, size);
        for (int k = 0; k < n; ++k)
            sum += data[qint64(TraceBytes) * k + 8];
        touched += n;
    }
    benchmark::DoNotOptimize(sum);
    return touched;
}

void report(benchmark::State &state, qint64 bytes)
{
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes);
    state.counters["traces/s"] =
        benchmark::Counter(double(Traces), benchmark::Counter::kIsIterationInvariantRate);
}

// Runs \a body once an iteration, the file prepared (untimed) before each in the state
// argument 0 names; \a body returns the count of \a what it did, which must be \a expected.
template <typename Body>
void timed(benchmark::State &state, const char *what, qint64 expected, Body body)
{
    const Fixture *f = fixture();
    if (!f) {
        KvBenchCheck::fail(state, "cannot create the benchmark file");
        return;
    }
    const auto fileState = State(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        const bool ready = prepare(*f, fileState);
        state.ResumeTiming();
        if (!ready) {
            KvBenchCheck::fail(state, "the file could not be written or read");
            return;
        }
        if (!KvBenchCheck::counts(state, what, body(*f), expected))
            return;
    }
    report(state, f->size);
}

void BM_PlainRead(benchmark::State &state)
{
    timed(state, "bytes read", 3600 + qint64(Traces) * TraceBytes,
          [](const Fixture &f) { return readAll(f.segy); });
}

void BM_GenerateSegyIndex(benchmark::State &state)
{
    KvSegyIndexGenerator generator;
    timed(state, "index written", 1, [&generator](const Fixture &f) {
        return generator.generate(f.segy, f.index) && generator.wait() && generator.succeeded()
                   ? 1
                   : 0;
    });
    if (!state.error_occurred())
        KvBenchCheck::counts(state, "traces indexed", indexedTraces(fixture()->index), Traces);
}

void BM_TouchMappedChunks(benchmark::State &state)
{
    const int map = int(state.range(1));
    timed(state, "traces touched", Traces,
          [map](const Fixture &f) { return touchChunks(f, map); });
}

const std::vector<int64_t> States{Fresh, Warm, Reread, Cold};

void inEveryState(benchmark::internal::Benchmark *b)
{
    b->ArgNames({"state"})->Args({Fresh})->Args({Warm})->Args({Reread})->Args({Cold});
    b->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
}

void everyMappingInEveryState(benchmark::internal::Benchmark *b)
{
    b->ArgNames({"state", "map"})->ArgsProduct({States, {0, 1, 2, 3}})->Iterations(3);
    b->Unit(benchmark::kMillisecond)->UseRealTime();
}

} // namespace

BENCHMARK(BM_PlainRead)->Apply(inEveryState);
BENCHMARK(BM_GenerateSegyIndex)->Apply(inEveryState);
BENCHMARK(BM_TouchMappedChunks)->Apply(everyMappingInEveryState);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return KvBenchCheck::exitCode();
}
