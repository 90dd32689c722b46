// The screening of first breaks by time error on a file of 1,000,000 records (84 MB), statuses
// -1 to 5, errors up to 60 ms: the dialog's construction (audit, sort, histogram), the
// screening thread on the working copy, and the save that follows with every record marked.
// Baselines of the same run: (a) a plain sequential read of the file plus sorting as many
// floats, (b) a plain sequential copy of the file. The ratios are printed at the end.
//
// The file is written under $KV_BENCH_DIR (default /tmp/bench_KvClassifyFB) and removed at
// exit; the figures are those of a warm page cache. Run: bench/bench_KvClassifyFB
#include "KvBaseUtil.h"
#include "KvClassifyFBDlg.h"
#include "KvFBFileParser.h"
#include "KvRatioReporter.h"
#include "KvScreenFirstBreak.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int Records = 1000000;
constexpr int RecordBytes = 84;

bool writeFirstBreaks(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    std::vector<char> bytes(16 + size_t(RecordBytes) * Records, '\0');
    qToLittleEndian<qint32>(Records, bytes.data());
    qToLittleEndian<qint32>(1, bytes.data() + 4);
    for (int i = 0; i < Records; ++i) {
        char *r = bytes.data() + 16 + size_t(RecordBytes) * i;
        // Most picks close to the model, a tail of bad ones up to 60 ms.
        const double u = std::fmod(0.6180339887 * i, 1.0);
        qToLittleEndian<qint32>(1 + i / 240, r);
        qToLittleEndian<qint32>(1 + i % 240, r + 4);
        qToLittleEndian<qint32>(i + 1, r + 56);
        qToLittleEndian<float>(100.0f + float(60.0 * u * u * u), r + 60);
        qToLittleEndian<qint32>(i % 7 - 1, r + 64);
        qToLittleEndian<float>(100.0f, r + 68);
        qToLittleEndian<qint32>(i + 1, r + 72);
    }
    return file.write(bytes.data(), qint64(bytes.size())) == qint64(bytes.size());
}

struct Fixture
{
    //! The file that could not be written, or nothing.
    QString make()
    {
        const QString base =
            qEnvironmentVariable("KV_BENCH_DIR", QStringLiteral("/tmp/bench_KvClassifyFB"));
        QDir().mkpath(base);
        dir = std::make_unique<QTemporaryDir>(base + QStringLiteral("/classify-XXXXXX"));
        if (!dir->isValid())
            return base;
        // The working copies go to the per-user folder: keep them beside the file.
        qputenv("HOME", dir->path().toLocal8Bit());
        KvBaseUtil::init();
        fb = dir->filePath(QStringLiteral("line.cal"));
        if (!writeFirstBreaks(fb))
            return fb;
        return QString();
    }

    std::unique_ptr<QTemporaryDir> dir;
    QString fb;
};

Fixture *theFixture = nullptr;

std::vector<char> &buffer()
{
    static std::vector<char> bytes(8 << 20);
    return bytes;
}

void BM_BaselineReadAndSort(benchmark::State &state)
{
    std::vector<char> &chunk = buffer();
    std::vector<float> values;
    for (auto _ : state) {
        values.clear();
        QFile file(theFixture->fb);
        file.open(QIODevice::ReadOnly);
        file.read(chunk.data(), 16);
        // Whole records a read: the buffer holds 99,864 of them.
        const qint64 bytes = qint64(chunk.size()) / RecordBytes * RecordBytes;
        for (qint64 n; (n = file.read(chunk.data(), bytes)) > 0;) {
            for (qint64 at = 60; at + 4 <= n; at += RecordBytes)
                values.push_back(qFromLittleEndian<float>(chunk.data() + at));
        }
        std::sort(values.begin(), values.end());
        benchmark::DoNotOptimize(values.data());
    }
}
BENCHMARK(BM_BaselineReadAndSort)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BaselineCopy(benchmark::State &state)
{
    const QString target = theFixture->dir->filePath(QStringLiteral("baseline.cal"));
    std::vector<char> &chunk = buffer();
    for (auto _ : state) {
        QFile source(theFixture->fb);
        QFile copy(target);
        source.open(QIODevice::ReadOnly);
        copy.open(QIODevice::WriteOnly | QIODevice::Truncate);
        for (qint64 n; (n = source.read(chunk.data(), qint64(chunk.size()))) > 0;)
            copy.write(chunk.data(), n);
        copy.flush();
    }
    QFile::remove(target);
}
BENCHMARK(BM_BaselineCopy)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DialogConstruction(benchmark::State &state)
{
    KvFBFileParser parser(theFixture->fb);
    for (auto _ : state) {
        auto dialog = std::make_unique<KvClassifyFBDlg>(&parser);
        state.PauseTiming();
        dialog.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DialogConstruction)->Unit(benchmark::kMillisecond)->UseRealTime();

//! One screening of the parser's working copy, from the thread's start to its end.
bool screen(KvFBFileParser &parser, float threshold)
{
    KvScreenFirstBreak thread(&parser, threshold);
    thread.start();
    return thread.wait();
}

void BM_Screening(benchmark::State &state)
{
    KvFBFileParser parser(theFixture->fb);
    if (!parser.touch()) {
        state.SkipWithError("no working copy");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(screen(parser, 10.0f));
    if (!parser.hasChanged())
        state.SkipWithError("the screening marked nothing");
}
BENCHMARK(BM_Screening)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SaveAfterScreening(benchmark::State &state)
{
    KvFBFileParser parser(theFixture->fb);
    if (!parser.touch()) {
        state.SkipWithError("no working copy");
        return;
    }
    bool saved = true;
    for (auto _ : state) {
        state.PauseTiming();
        screen(parser, 10.0f);
        state.ResumeTiming();
        saved = parser.sync() && saved;
    }
    if (!saved)
        state.SkipWithError("a save failed");
}
BENCHMARK(BM_SaveAfterScreening)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    Fixture made;
    const QString failed = made.make();
    if (!failed.isEmpty()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(failed));
        return 1;
    }
    theFixture = &made;
    KvRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    theFixture = nullptr;
    reporter.printRatio("dialog construction / (a) read and sort", "BM_DialogConstruction",
                        "BM_BaselineReadAndSort", 1.5);
    reporter.printRatio("screening / (b) copy", "BM_Screening", "BM_BaselineCopy", 3.0);
    reporter.printRatio("save after screening / (b) copy", "BM_SaveAfterScreening",
                        "BM_BaselineCopy", 2.0);
    return 0;
}
