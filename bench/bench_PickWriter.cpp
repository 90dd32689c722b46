// The first-break text export of 4,000,000 records from a file in the page cache, with the
// default and with all columns, against a plain read of the input and a plain write of the
// same number of output bytes, also synced to disk as the export's commit does. After the
// timing each benchmark counts what it read or wrote.
//
// The files are written under $KV_BENCH_DIR (default /tmp/bench_PickWriter) and removed at
// exit. Run: bench/bench_PickWriter (KV_BENCH_SMOKE=1: 20,000 records)

#include "KvBenchCheck.h"
#include "PickWriterJob.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QtEndian>

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

const qint32 Records = KvBenchCheck::sized(4000000, 20000);
const QString Folder = KvBenchCheck::folder("bench_PickWriter");
const QStringList AllKeys{"01", "02", "03", "04", "05", "06", "07", "08",
                          "09", "10", "11", "12", "13", "14", "15"};

QString input()
{
    return Folder + QStringLiteral("/records.fb");
}

void put32(uchar *at, quint32 value)
{
    qToLittleEndian(value, at);
}

void putFloat(uchar *at, float value)
{
    quint32 bits;
    std::memcpy(&bits, &value, sizeof bits);
    put32(at, bits);
}

//! Records of shots of 240 channels with coordinates and times of real magnitudes.
bool makeInput()
{
    if (QFileInfo(input()).size() == 16 + qint64(84) * Records)
        return true;
    QDir().mkpath(Folder);
    QFile file(input());
    if (!file.open(QIODevice::WriteOnly))
        return false;
    uchar header[16] = {};
    put32(header, Records);
    put32(header + 4, 1);
    file.write(reinterpret_cast<const char *>(header), 16);
    std::vector<uchar> block(84 * 10000);
    for (qint32 first = 0; first < Records; first += 10000) {
        std::fill(block.begin(), block.end(), 0);
        for (int j = 0; j < 10000; ++j) {
            const qint32 i = first + j;
            uchar *r = block.data() + 84 * j;
            put32(r, quint32(1000 + i / 240));
            put32(r + 4, quint32(1 + i % 240));
            put32(r + 8, quint32(25 * (i % 240) - 3000));
            put32(r + 12, quint32(300 + i % 17));
            put32(r + 16, 310);
            put32(r + 20, 6);
            putFloat(r + 24, 512345.75f + i / 240);
            putFloat(r + 28, 4123456.5f - i / 240);
            putFloat(r + 32, 512000.25f + 25 * (i % 240));
            putFloat(r + 36, 4123000.5f);
            put32(r + 40, 12);
            put32(r + 44, quint32(1000 + i / 240));
            put32(r + 48, 8);
            put32(r + 52, quint32(2000 + i % 240));
            put32(r + 56, quint32(i + 1));
            putFloat(r + 60, i % 50 == 0 ? 0.0f : 123.456f + float(i % 240) * 0.75f);
            put32(r + 64, quint32(i % 3));
        }
        if (file.write(reinterpret_cast<const char *>(block.data()), qint64(block.size()))
            != qint64(block.size()))
            return false;
    }
    return true;
}

class BenchJob : public PickWriterJob
{
public:
    using PickWriterJob::PickWriterJob;
    bool work()
    {
        const std::atomic<bool> stop{false};
        return doWork(stop);
    }
};

PickWriterSettings settings()
{
    PickWriterSettings s;
    s.fbNames = QStringList{input()};
    s.composeOutputNames();
    return s;
}

//! The lines of the text file \a path after its title line.
qint64 recordLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray text = file.readAll();
    return qMax(0, text.count('\n') - 1);
}

void exportText(benchmark::State &state, const QStringList &keys)
{
    if (!makeInput()) {
        KvBenchCheck::fail(state, "cannot write the input");
        return;
    }
    for (auto _ : state) {
        BenchJob job(keys, settings());
        benchmark::DoNotOptimize(job.work());
    }
    const QString output = input() + QStringLiteral(".txt");
    if (!KvBenchCheck::counts(state, "records exported", recordLines(output), Records))
        return;
    state.counters["bytes"] = double(QFileInfo(output).size());
}

void BM_ExportDefault(benchmark::State &state)
{
    exportText(state, {});
}

void BM_ExportAll(benchmark::State &state)
{
    exportText(state, AllKeys);
}

void BM_PlainRead(benchmark::State &state)
{
    if (!makeInput()) {
        KvBenchCheck::fail(state, "cannot write the input");
        return;
    }
    std::vector<char> buffer(1 << 20);
    for (auto _ : state) {
        QFile file(input());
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

template <typename File>
void writePlain(File &file, qint64 total)
{
    static const std::vector<char> buffer(1 << 20, 'x');
    file.open(QIODevice::WriteOnly);
    for (qint64 done = 0; done < total; done += qint64(buffer.size()))
        file.write(buffer.data(), qMin<qint64>(qint64(buffer.size()), total - done));
}

//! A plain write of as many bytes as the export writes: the argument, bytes a record.
void BM_PlainWrite(benchmark::State &state)
{
    const QString path = Folder + QStringLiteral("/plain.txt");
    for (auto _ : state) {
        QFile file(path);
        writePlain(file, state.range(0) * Records);
    }
    KvBenchCheck::counts(state, "bytes written", QFileInfo(path).size(),
                         state.range(0) * Records);
}

//! The same write through QSaveFile, whose commit syncs the file to disk as the export's
//! does: the difference to the plain write is the share of the sync.
void BM_PlainWriteSynced(benchmark::State &state)
{
    const QString path = Folder + QStringLiteral("/plain.txt");
    bool committed = true;
    for (auto _ : state) {
        QSaveFile file(path);
        writePlain(file, state.range(0) * Records);
        committed = file.commit() && committed;
    }
    if (!committed) {
        KvBenchCheck::fail(state, "a commit failed");
        return;
    }
    KvBenchCheck::counts(state, "bytes written", QFileInfo(path).size(),
                         state.range(0) * Records);
}

} // namespace

// CPU time is that of the whole process, the pool's threads that format the text included;
// the time is the wall clock's.
void timed(benchmark::internal::Benchmark *benchmark)
{
    benchmark->MeasureProcessCPUTime()->UseRealTime()->Iterations(3)->Unit(
        benchmark::kMillisecond);
}

BENCHMARK(BM_PlainRead)->Apply(timed);
// 28 bytes a line with the default columns, 152 with all of them.
BENCHMARK(BM_PlainWrite)->Arg(28)->Arg(152)->Apply(timed);
BENCHMARK(BM_PlainWriteSynced)->Arg(28)->Arg(152)->Apply(timed);
BENCHMARK(BM_ExportDefault)->Apply(timed);
BENCHMARK(BM_ExportAll)->Apply(timed);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    QDir(Folder).removeRecursively();
    return KvBenchCheck::exitCode();
}
