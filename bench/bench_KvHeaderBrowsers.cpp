// The header and first-break browsers over big files, each beside a plain sequential read of
// the same file in the same run:
// - extracting the header file of a 1 GiB SEG-Y file (253,241 traces of 1,000 IBM samples),
//   and segyio (Debian's python3-segyio) reading the same 14 words of every trace from a
//   memory map, timed inside its own process;
// - a block of 10,000 rows at the start and at the end of a header file of 1,000,000 traces,
//   and of 1,000 records of a first-break file of 1,000,000 records: read and shown in the
//   dialog's table view (the view grabbed, 941 x 600 pixels, offscreen). Each iteration moves
//   the block by one row, so that every one is a real load.
//
// The files are written once into a temporary folder that is removed at exit, and read once
// before timing, so the figures are those of a warm page cache.
// Run: bench/bench_KvHeaderBrowsers [--benchmark_filter=...] (KV_BENCH_SMOKE=1: a SEG-Y
// file of 4 MiB, header and first-break files of 20,000 traces)
#include "KvBenchCheck.h"
#include "KvFBFileBrowser.h"
#include "KvGuiBenchMain.h"
#include "KvSegyHeaderDlg.h"
#include "KvSegyHeaderSpliter.h"

#include <QAbstractItemModel>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPixmap>
#include <QProcess>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QtEndian>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int Samples = 1000;
constexpr int SegyTraceBytes = 240 + 4 * Samples;
const qint64 SegyBytes = KvBenchCheck::sized(qint64(1) << 30, qint64(4) << 20);
const int SegyTraces = int((SegyBytes - 3600) / SegyTraceBytes);
constexpr int Channels = 24;
// The traces of the header file and the records of the first-break file.
const int Browsed = KvBenchCheck::sized(1000000, 20000);
constexpr int HeaderBlock = 10000;
constexpr int FBBlock = 1000;
constexpr qint64 ReadBlock = 1 << 20;
const QSize DialogSize(941, 600);

// The 14 identity words of the default trace-header definition, 1-based.
const int Words[14] = {9, 13, 37, 41, 45, 49, 73, 77, 81, 85, 181, 185, 189, 193};

using Writer = std::function<bool(QFile &)>;

bool writeFile(const QString &path, const Writer &write)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && write(file);
}

void putIdentity(char *header, int i)
{
    qToBigEndian<qint32>(1 + i / Channels, header + 8);
    qToBigEndian<qint32>(1 + i % Channels, header + 12);
    qToBigEndian<qint32>(25 * (i % Channels) - 300, header + 36);
    qToBigEndian<qint32>(100 + i % 7, header + 40);
    qToBigEndian<qint32>(500000 + i, header + 72);
    qToBigEndian<qint32>(600000 + i / Channels, header + 76);
    qToBigEndian<qint32>(7, header + 180);
    qToBigEndian<qint32>(1000 + i / Channels, header + 184);
}

bool writeSegy(QFile &file)
{
    std::vector<char> header(3600, '\0');
    std::fill(header.begin(), header.begin() + 3200, ' ');
    qToBigEndian<qint16>(1000, header.data() + 3216);
    qToBigEndian<qint16>(Samples, header.data() + 3220);
    qToBigEndian<qint16>(1, header.data() + 3224);
    if (file.write(header.data(), 3600) != 3600)
        return false;
    constexpr int Block = 1000;
    std::vector<char> block(size_t(Block) * SegyTraceBytes, '\0');
    for (int first = 0; first < SegyTraces; first += Block) {
        const int n = std::min(Block, SegyTraces - first);
        for (int k = 0; k < n; ++k) {
            char *trace = block.data() + size_t(k) * SegyTraceBytes;
            putIdentity(trace, first + k);
            qToBigEndian<qint16>(Samples, trace + 114);
            qToBigEndian<qint16>(1000, trace + 116);
        }
        const qint64 bytes = qint64(n) * SegyTraceBytes;
        if (file.write(block.data(), bytes) != bytes)
            return false;
    }
    return true;
}

// A SEG-Y file of 3,600 bytes only: the browser needs one beside its header file.
bool writeTinySegy(QFile &file)
{
    std::vector<char> header(3600, '\0');
    return file.write(header.data(), 3600) == 3600;
}

bool writeHeaderFile(QFile &file)
{
    constexpr int PerShot = 100;
    const int Shots = Browsed / PerShot;
    std::vector<char> counts(8);
    qToLittleEndian<qint32>(Browsed, counts.data());
    qToLittleEndian<qint32>(Shots, counts.data() + 4);
    if (file.write(counts.data(), 8) != 8)
        return false;
    constexpr int Block = 10000;
    std::vector<char> block(size_t(Block) * 240, '\0');
    for (int first = 0; first < Browsed; first += Block) {
        for (int k = 0; k < Block; ++k)
            putIdentity(block.data() + size_t(k) * 240, first + k);
        if (file.write(block.data(), qint64(block.size())) != qint64(block.size()))
            return false;
    }
    std::vector<char> table(size_t(Shots) * 8);
    for (int s = 0; s < Shots; ++s) {
        qToLittleEndian<qint32>(1 + s, table.data() + 4 * s);
        qToLittleEndian<qint32>(PerShot, table.data() + 4 * (Shots + s));
    }
    return file.write(table.data(), qint64(table.size())) == qint64(table.size());
}

bool writeFBFile(QFile &file)
{
    std::vector<char> header(16, '\0');
    qToLittleEndian<qint32>(Browsed, header.data());
    qToLittleEndian<qint32>(1, header.data() + 4);
    if (file.write(header.data(), 16) != 16)
        return false;
    constexpr int Block = 10000;
    std::vector<char> block(size_t(Block) * 84, '\0');
    for (int first = 0; first < Browsed; first += Block) {
        for (int k = 0; k < Block; ++k) {
            char *r = block.data() + size_t(k) * 84;
            const int i = first + k;
            qToLittleEndian<qint32>(1 + i / Channels, r);
            qToLittleEndian<qint32>(1 + i % Channels, r + 4);
            qToLittleEndian<float>(1000.5f + i, r + 24);
            qToLittleEndian<qint32>(i + 1, r + 56);
            qToLittleEndian<float>(12.5f + i % 100, r + 60);
            qToLittleEndian<qint32>(1, r + 64);
            qToLittleEndian<qint32>(i + 1, r + 72);
        }
        if (file.write(block.data(), qint64(block.size())) != qint64(block.size()))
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

struct Fixture
{
    QTemporaryDir dir;
    QString segy;
    QString extracted;
    QString browsedSegy;
    QString header;
    QString fb;

    QString make()
    {
        segy = dir.filePath(QStringLiteral("big.sgy"));
        extracted = dir.filePath(QStringLiteral("big.hed"));
        browsedSegy = dir.filePath(QStringLiteral("million.sgy"));
        header = dir.filePath(QStringLiteral("million.hed"));
        fb = dir.filePath(QStringLiteral("million.fb"));
        const std::vector<std::pair<QString, Writer>> files{
            {segy, writeSegy}, {browsedSegy, writeTinySegy}, {header, writeHeaderFile},
            {fb, writeFBFile}};
        for (const auto &file : files) {
            if (!dir.isValid() || !writeFile(file.first, file.second)
                || readAll(file.first) <= 0)
                return file.first;
        }
        return QString();
    }
};

Fixture *fixture = nullptr;

void plainRead(benchmark::State &state, const QString &path)
{
    const qint64 bytes = QFileInfo(path).size();
    for (auto _ : state) {
        if (!KvBenchCheck::counts(state, "bytes read", readAll(path), bytes))
            return;
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes);
}

//! The trace count of the header file \a path when the file holds that many headers and
//! its run table whole, else 0.
qint64 extractedTraces(const QString &path)
{
    QFile file(path);
    char counts[8] = {};
    if (!file.open(QIODevice::ReadOnly) || file.read(counts, 8) != 8)
        return 0;
    const qint64 traces = qFromLittleEndian<qint32>(counts);
    const qint64 runs = qFromLittleEndian<qint32>(counts + 4);
    return file.size() == 8 + 240 * traces + 8 * runs ? traces : 0;
}

void BM_PlainReadSegy(benchmark::State &state)
{
    plainRead(state, fixture->segy);
}

void BM_ExtractHeaderFile(benchmark::State &state)
{
    for (auto _ : state) {
        QFile::remove(fixture->extracted);
        KvSegyHeaderSpliter spliter(fixture->segy, fixture->extracted);
        spliter.start();
        spliter.wait();
        if (!spliter.isWritten()) {
            KvBenchCheck::fail(state, "the header file could not be written");
            return;
        }
    }
    if (!KvBenchCheck::counts(state, "trace headers extracted",
                              extractedTraces(fixture->extracted), SegyTraces))
        return;
    state.SetBytesProcessed(int64_t(state.iterations()) * QFileInfo(fixture->segy).size());
}

// segyio in its own process: its own clock around opening the file with a memory map and
// reading the 14 words of every trace.
void BM_SegyioHeaderWords(benchmark::State &state)
{
    QStringList words;
    for (int w : Words)
        words << QString::number(w);
    const QString script = QStringLiteral(
        "import sys, time, segyio\n"
        "t = time.perf_counter()\n"
        "with segyio.open(sys.argv[1], ignore_geometry=True) as f:\n"
        "    f.mmap()\n"
        "    n = sum(len(f.attributes(w)[:]) for w in (%1,))\n"
        "print(time.perf_counter() - t, n)\n")
                               .arg(words.join(QLatin1Char(',')));
    for (auto _ : state) {
        QProcess python;
        python.start(QStringLiteral("/usr/bin/python3"),
                     {QStringLiteral("-c"), script, fixture->segy});
        if (!python.waitForFinished(-1) || python.exitCode() != 0) {
            KvBenchCheck::fail(state, "segyio did not run (is python3-segyio installed?)");
            return;
        }
        const QList<QByteArray> out = python.readAllStandardOutput().trimmed().split(' ');
        if (!KvBenchCheck::counts(state, "header words segyio read",
                                  out.size() == 2 ? out.at(1).toLongLong() : 0,
                                  qint64(14) * SegyTraces))
            return;
        state.SetIterationTime(out.at(0).toDouble());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * QFileInfo(fixture->segy).size());
}

void BM_PlainReadHeaderFile(benchmark::State &state)
{
    plainRead(state, fixture->header);
}

// Moves \a box between \a first and first + 1, each move a load, and grabs \a view.
template <typename Load>
void showBlocks(benchmark::State &state, QWidget &dialog, QTableView *view, int first, int rows,
                Load load)
{
    dialog.resize(DialogSize);
    dialog.show();
    int k = 0;
    for (auto _ : state) {
        load(first + (k++ & 1));
        benchmark::DoNotOptimize(view->grab());
        if (!KvBenchCheck::counts(state, "rows shown", view->model()->rowCount(), rows))
            return;
    }
}

void BM_HeaderBlock(benchmark::State &state)
{
    KvSegyHeaderDlg dialog;
    dialog.findChild<QSpinBox *>(QStringLiteral("sbCount"))->setValue(HeaderBlock);
    dialog.findChild<QLineEdit *>(QStringLiteral("filename"))->setText(fixture->browsedSegy);
    auto *start = dialog.findChild<QSpinBox *>(QStringLiteral("sbStart"));
    const int first = state.range(0) == 0 ? 1 : Browsed - HeaderBlock;
    showBlocks(state, dialog, dialog.findChild<QTableView *>(), first, HeaderBlock,
               [start](int value) { start->setValue(value); });
}

void BM_PlainReadFBFile(benchmark::State &state)
{
    plainRead(state, fixture->fb);
}

void BM_FBBlock(benchmark::State &state)
{
    KvFBFileBrowser dialog;
    auto *count = dialog.findChild<QSpinBox *>(QStringLiteral("sbCount"));
    auto *start = dialog.findChild<QSpinBox *>(QStringLiteral("sbStart"));
    count->setValue(FBBlock);
    dialog.findChild<QLineEdit *>(QStringLiteral("txtFileName"))->setText(fixture->fb);
    const int first = state.range(0) == 0 ? 1 : Browsed - FBBlock;
    showBlocks(state, dialog, dialog.findChild<QTableView *>(), first, FBBlock,
               [start](int value) {
                   start->setValue(value);
                   emit start->editingFinished();
               });
}

} // namespace

BENCHMARK(BM_PlainReadSegy)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ExtractHeaderFile)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SegyioHeaderWords)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_PlainReadHeaderFile)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_HeaderBlock)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainReadFBFile)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FBBlock)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv)
{
    return kvGuiBenchMain(argc, argv, fixture);
}
