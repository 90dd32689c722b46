// The screening of first breaks by time error on a file of 1,000,000 records (84 MB), statuses
// -1 to 5, errors up to 60 ms: the dialog's construction (audit, sort, histogram), the
// screening thread on the working copy, and the save that follows with every record marked.
// Baselines of the same run: (a) a plain sequential read of the file plus sorting as many
// floats, (b) a plain sequential copy of the file. The ratios are printed at the end.
//
// The file is written under $KV_BENCH_DIR (default /tmp/bench_KvClassifyFB) and removed at
// exit; the figures are those of a warm page cache. Run: bench/bench_KvClassifyFB
// (KV_BENCH_SMOKE=1: 20,000 records)
#include "KvBaseUtil.h"
#include "KvBenchCheck.h"
#include "KvClassifyFBDlg.h"
#include "KvFBFileParser.h"
#include "KvRatioReporter.h"
#include "KvScreenFirstBreak.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

const int Records = KvBenchCheck::sized(1000000, 20000);
constexpr int RecordBytes = 84;

// Status i % 7 - 1 of record i: -1 to 5.
qint32 statusOf(int i)
{
    return i % 7 - 1;
}

//! The records of status below \a limit.
int recordsBelow(qint32 limit)
{
    int count = 0;
    for (int i = 0; i < Records; ++i)
        count += statusOf(i) < limit ? 1 : 0;
    return count;
}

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
        qToLittleEndian<qint32>(statusOf(i), r + 64);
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
        const QString base = KvBenchCheck::folder("bench_KvClassifyFB");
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
    KvBenchCheck::counts(state, "records read", values.size(), Records);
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
    KvBenchCheck::counts(state, "bytes copied", QFileInfo(target).size(),
                         QFileInfo(theFixture->fb).size());
    QFile::remove(target);
}
BENCHMARK(BM_BaselineCopy)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DialogConstruction(benchmark::State &state)
{
    KvFBFileParser parser(theFixture->fb);
    int audited = 0;
    for (auto _ : state) {
        auto dialog = std::make_unique<KvClassifyFBDlg>(&parser);
        state.PauseTiming();
        // The count of the histogram's time errors: every record of status below 4.
        audited = dialog->findChild<QWidget *>(QStringLiteral("txtTotal"))
                      ->property("text")
                      .toInt();
        dialog.reset();
        state.ResumeTiming();
    }
    KvBenchCheck::counts(state, "records audited", audited, recordsBelow(4));
}
BENCHMARK(BM_DialogConstruction)->Unit(benchmark::kMillisecond)->UseRealTime();

//! The records of status below 3 at the start that \a parser holds as valid (1) or as
//! errors (2): those a screening marked.
int screenedRecords(const KvFBFileParser &parser)
{
    QVector<KvFBDefine> records;
    parser.getFBInfoBlock(0, parser.totalFirstBreak(), records);
    int screened = 0;
    for (int i = 0; i < records.size(); ++i)
        screened += statusOf(i) < 3 && (records.at(i).status == 1 || records.at(i).status == 2);
    return screened;
}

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
        KvBenchCheck::fail(state, "no working copy");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(screen(parser, 10.0f));
    if (!parser.hasChanged()) {
        KvBenchCheck::fail(state, "the screening marked nothing");
        return;
    }
    KvBenchCheck::counts(state, "records screened", screenedRecords(parser), recordsBelow(3));
}
BENCHMARK(BM_Screening)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SaveAfterScreening(benchmark::State &state)
{
    KvFBFileParser parser(theFixture->fb);
    if (!parser.touch()) {
        KvBenchCheck::fail(state, "no working copy");
        return;
    }
    bool synced = true;
    for (auto _ : state) {
        state.PauseTiming();
        screen(parser, 10.0f);
        state.ResumeTiming();
        synced = parser.sync() && synced;
    }
    if (!synced) {
        KvBenchCheck::fail(state, "a save failed");
        return;
    }
    const KvFBFileParser saved(theFixture->fb);
    if (KvBenchCheck::counts(state, "records saved", saved.totalFirstBreak(), Records))
        KvBenchCheck::counts(state, "screened records saved", screenedRecords(saved),
                             recordsBelow(3));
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
    return KvBenchCheck::exitCode();
}
