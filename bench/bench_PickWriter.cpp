// The first-break text export of 4,000,000 records from a file in the page cache, with the
// default and with all columns, against a plain read of the input and a plain write of the
// same number of output bytes, also synced to disk as the export's commit does.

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

const qint32 Records = 4000000;
const QString Folder = QStringLiteral("/tmp/bench_PickWriter");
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

void exportText(benchmark::State &state, const QStringList &keys)
{
    if (!makeInput()) {
        state.SkipWithError("cannot write the input");
        return;
    }
    for (auto _ : state) {
        BenchJob job(keys, settings());
        benchmark::DoNotOptimize(job.work());
    }
    state.counters["bytes"] = double(QFileInfo(input() + QStringLiteral(".txt")).size());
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
    makeInput();
    std::vector<char> buffer(1 << 20);
    for (auto _ : state) {
        QFile file(input());
        file.open(QIODevice::ReadOnly);
        qint64 sum = 0;
        while (qint64 got = file.read(buffer.data(), qint64(buffer.size())))
            sum += got > 0 ? buffer[0] : (got = 0);
        benchmark::DoNotOptimize(sum);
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

//! A plain write of as many bytes as the export writes: the argument, in MB.
void BM_PlainWrite(benchmark::State &state)
{
    QDir().mkpath(Folder);
    for (auto _ : state) {
        QFile file(Folder + QStringLiteral("/plain.txt"));
        writePlain(file, state.range(0) * 1000000);
    }
}

//! The same write through QSaveFile, whose commit syncs the file to disk as the export's
//! does: the difference to the plain write is the share of the sync.
void BM_PlainWriteSynced(benchmark::State &state)
{
    QDir().mkpath(Folder);
    for (auto _ : state) {
        QSaveFile file(Folder + QStringLiteral("/plain.txt"));
        writePlain(file, state.range(0) * 1000000);
        benchmark::DoNotOptimize(file.commit());
    }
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
BENCHMARK(BM_PlainWrite)->Arg(112)->Arg(608)->Apply(timed);
BENCHMARK(BM_PlainWriteSynced)->Arg(112)->Arg(608)->Apply(timed);
BENCHMARK(BM_ExportDefault)->Apply(timed);
BENCHMARK(BM_ExportAll)->Apply(timed);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    QDir(Folder).removeRecursively();
    return 0;
}
