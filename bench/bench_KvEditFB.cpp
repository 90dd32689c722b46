// The first-break edit view over a SEG-Y file of 1,000,000 traces of 250 IEEE samples at
// 8 ms (about 1.2 GiB) and its first-break file (one 84-byte record a trace, 84 MB, every
// tenth in status 2), with the default display settings (300 traces a screen, 0 to
// 2,000 ms, AGC). Measured beside two baselines of the same run: a plain sequential read of
// the SEG-Y file and a plain sequential copy of the first-break file.
//
// The files are written once under $KV_BENCH_DIR (default /tmp/bench_KvEditFB) and removed at exit;
// the figures are those of a warm page cache. Run: bench/bench_KvEditFB
// (KV_BENCH_SMOKE=1: 2,400 traces)
#include "KvBaseUtil.h"
#include "KvBenchScreen.h"
#include "KvCanvas.h"
#include "KvEditFBViewController.h"
#include "KvFBFileParser.h"
#include "KvGuiBenchMain.h"
#include "KvLibraryManager.h"
#include "KvMessageBox.h"
#include "KvTraceSlider.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QPixmap>
#include <QTemporaryDir>
#include <QtEndian>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

const int Traces = KvBenchCheck::sized(1000000, 2400);
constexpr int Samples = 250;
constexpr int IntervalUs = 8000;
constexpr int TraceBytes = 240 + 4 * Samples;
constexpr int Channels = 240;
constexpr int PerScreen = 300;
constexpr int RecordBytes = 84;
const QSize ViewSize(1600, 900);

double ricker(double ms)
{
    const double a = M_PI * 30.0 * ms / 1000.0;
    return (1.0 - 2.0 * a * a) * std::exp(-a * a);
}

double arrival(int channel)
{
    return 20.0 + 25.0 * (channel + 1) / 8.0;
}

// The first break the fixture stores for a channel: off the 8 ms sample grid that a pick
// snaps to, so that every pick changes it.
float storedTime(int channel)
{
    return float(arrival(channel) + 3.3);
}

bool writeSegy(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    std::vector<char> header(3600, '\0');
    std::fill(header.begin(), header.begin() + 3200, ' ');
    qToBigEndian<qint16>(IntervalUs, header.data() + 3216);
    qToBigEndian<qint16>(Samples, header.data() + 3220);
    qToBigEndian<qint16>(5, header.data() + 3224);
    if (file.write(header.data(), 3600) != 3600)
        return false;
    std::vector<char> shot(size_t(Channels) * TraceBytes);
    for (int c = 0; c < Channels; ++c) {
        char *trace = shot.data() + size_t(c) * TraceBytes;
        qToBigEndian<qint32>(c + 1, trace + 12);
        qToBigEndian<qint32>(25 * (c + 1), trace + 36);
        for (int j = 0; j < Samples; ++j) {
            const float value = float(ricker(j * IntervalUs / 1000.0 - arrival(c)));
            qToBigEndian<float>(value, trace + 240 + 4 * j);
        }
    }
    for (int first = 0; first < Traces; first += Channels) {
        const int n = std::min(Channels, Traces - first);
        for (int c = 0; c < n; ++c)
            qToBigEndian<qint32>(1 + first / Channels, shot.data() + size_t(c) * TraceBytes + 8);
        const qint64 bytes = qint64(n) * TraceBytes;
        if (file.write(shot.data(), bytes) != bytes)
            return false;
    }
    return true;
}

bool writeFirstBreaks(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    char header[16] = {};
    qToLittleEndian<qint32>(Traces, header);
    qToLittleEndian<qint32>(1, header + 4);
    if (file.write(header, 16) != 16)
        return false;
    std::vector<char> block(size_t(Channels) * RecordBytes);
    for (int first = 0; first < Traces; first += Channels) {
        const int n = std::min(Channels, Traces - first);
        std::fill(block.begin(), block.end(), '\0');
        for (int c = 0; c < n; ++c) {
            const int i = first + c;
            char *r = block.data() + size_t(c) * RecordBytes;
            qToLittleEndian<qint32>(1 + i / Channels, r);
            qToLittleEndian<qint32>(c + 1, r + 4);
            qToLittleEndian<qint32>(25 * (c + 1), r + 8);
            qToLittleEndian<qint32>(i + 1, r + 56);
            qToLittleEndian<float>(storedTime(c), r + 60);
            qToLittleEndian<qint32>(i % 10 == 0 ? 2 : 1, r + 64);
            qToLittleEndian<qint32>(i + 1, r + 72);
        }
        const qint64 bytes = qint64(n) * RecordBytes;
        if (file.write(block.data(), bytes) != bytes)
            return false;
    }
    return true;
}

struct Fixture
{
    //! The file that could not be written, or nothing.
    QString make()
    {
        const QString base = KvBenchCheck::folder("bench_KvEditFB");
        dir = std::make_unique<QTemporaryDir>(base + QStringLiteral("/editfb-XXXXXX"));
        if (!dir->isValid())
            return base;
        // The working copies go to the per-user folder: keep them beside the files.
        qputenv("HOME", dir->path().toLocal8Bit());
        KvBaseUtil::init();
        segy = dir->filePath(QStringLiteral("line.sgy"));
        fb = dir->filePath(QStringLiteral("line.cal"));
        if (!writeSegy(segy))
            return segy;
        if (!writeFirstBreaks(fb))
            return fb;
        // Picks snap through the editing library, as while the user edits.
        if (!KvLibraryManager::instance().loadLib(QStringLiteral("OryxEdit")))
            return QCoreApplication::applicationDirPath() + QStringLiteral("/libOryxEdit.so");
        KvMessageBox::setHandler([](const KvMessageBox::Request &) { return QMessageBox::Yes; });
        // A warm page cache for every measure, the baselines' first round included.
        warm(segy);
        warm(fb);
        return QString();
    }

    static void warm(const QString &path)
    {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        std::vector<char> buffer(8 << 20);
        while (file.read(buffer.data(), qint64(buffer.size())) > 0) {
        }
    }

    std::unique_ptr<QTemporaryDir> dir;
    QString segy;
    QString fb;
};

Fixture *theFixture = nullptr;

// The view, with its first-break parser in reach.
class BenchView : public KvEditFBViewController
{
public:
    using KvEditFBViewController::KvEditFBViewController;
    const KvFBFileParser *fbParser() const
    {
        return dynamic_cast<const KvFBFileParser *>(auxiliaryFileParser());
    }
};

std::unique_ptr<BenchView> openView()
{
    auto view = std::make_unique<BenchView>(theFixture->fb, theFixture->segy);
    view->resize(ViewSize);
    return view;
}

//! The first \a count records of \a parser whose time is not the one the fixture wrote:
//! those a pick changed.
int pickedRecords(const KvFBFileParser *parser, int count)
{
    if (!parser)
        return 0;
    QVector<KvFBDefine> records;
    parser->getFBInfoBlock(0, count, records);
    int picked = 0;
    for (int i = 0; i < records.size(); ++i)
        picked += records.at(i).fb_time != storedTime(i % Channels) ? 1 : 0;
    return picked;
}

//! The records of \a parser in status 2, the errors that the fixture puts on every tenth.
int errorRecords(const KvFBFileParser *parser)
{
    if (!parser)
        return 0;
    QVector<KvFBDefine> records;
    parser->getFBInfoBlock(0, parser->totalFirstBreak(), records);
    return int(std::count_if(records.begin(), records.end(),
                             [](const KvFBDefine &record) { return record.status == 2; }));
}

// One pick along the screen, as the left-button picker reports it, in canvas pixels.
void pickTheScreen(KvEditFBViewController &view)
{
    KvCanvas *plot = view.canvas();
    const QPoint from(qRound(plot->transform(QwtPlot::xTop, 0.5)),
                      qRound(plot->transform(QwtPlot::yLeft, 60.0)));
    const QPoint to(qRound(plot->transform(QwtPlot::xTop, PerScreen + 0.5)),
                    qRound(plot->transform(QwtPlot::yLeft, 60.0)));
    emit plot->selected(QPolygon(QVector<QPoint>{from, to}), 0);
}

void BM_BaselineReadSegy(benchmark::State &state)
{
    std::vector<char> buffer(8 << 20);
    for (auto _ : state) {
        QFile file(theFixture->segy);
        file.open(QIODevice::ReadOnly);
        qint64 total = 0;
        for (qint64 n; (n = file.read(buffer.data(), qint64(buffer.size()))) > 0;)
            total += n;
        if (!KvBenchCheck::counts(state, "bytes read", total, file.size()))
            return;
    }
}
BENCHMARK(BM_BaselineReadSegy)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BaselineCopyFirstBreaks(benchmark::State &state)
{
    const QString target = theFixture->dir->filePath(QStringLiteral("baseline.cal"));
    std::vector<char> buffer(8 << 20);
    for (auto _ : state) {
        QFile source(theFixture->fb);
        QFile copy(target);
        source.open(QIODevice::ReadOnly);
        copy.open(QIODevice::WriteOnly | QIODevice::Truncate);
        for (qint64 n; (n = source.read(buffer.data(), qint64(buffer.size()))) > 0;)
            copy.write(buffer.data(), n);
        copy.flush();
    }
    KvBenchCheck::counts(state, "bytes copied", QFile(target).size(), QFile(theFixture->fb).size());
    QFile::remove(target);
}
BENCHMARK(BM_BaselineCopyFirstBreaks)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OpenAndShowFirstScreen(benchmark::State &state)
{
    for (auto _ : state) {
        std::unique_ptr<BenchView> view = openView();
        benchmark::DoNotOptimize(view->grab());
        state.PauseTiming();
        const int shown = liveTraces(view->canvas());
        view.reset();
        state.ResumeTiming();
        if (!KvBenchCheck::counts(state, "traces shown", shown, PerScreen))
            return;
    }
}
BENCHMARK(BM_OpenAndShowFirstScreen)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PageOneScreen(benchmark::State &state)
{
    std::unique_ptr<BenchView> view = openView();
    view->grab();
    KvTraceSlider *slider = view->slider();
    for (auto _ : state) {
        const int next = slider->value() + PerScreen;
        slider->setValue(next > slider->maximum() ? 0 : next);
        view->canvas()->replot();
        benchmark::DoNotOptimize(view->canvas()->grab());
    }
    KvBenchCheck::counts(state, "traces shown", liveTraces(view->canvas()), PerScreen);
}
BENCHMARK(BM_PageOneScreen)->Unit(benchmark::kMillisecond)->UseRealTime();

// The first pick copies the first-break file into the working copy.
void BM_FirstPick(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<BenchView> view = openView();
        view->grab();
        state.ResumeTiming();
        pickTheScreen(*view);
        state.PauseTiming();
        const int picked = pickedRecords(view->fbParser(), PerScreen);
        view->clear();
        view.reset();
        state.ResumeTiming();
        if (!KvBenchCheck::counts(state, "first breaks picked", picked, PerScreen))
            return;
    }
}
BENCHMARK(BM_FirstPick)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SaveOneScreenInPlace(benchmark::State &state)
{
    std::unique_ptr<BenchView> view = openView();
    view->grab();
    for (auto _ : state) {
        state.PauseTiming();
        pickTheScreen(*view);
        state.ResumeTiming();
        view->save();
    }
    const KvFBFileParser saved(theFixture->fb);
    KvBenchCheck::counts(state, "picks saved", pickedRecords(&saved, Traces), PerScreen);
}
BENCHMARK(BM_SaveOneScreenInPlace)->Unit(benchmark::kMillisecond)->UseRealTime();

// On a working copy made beforehand, every tenth record to rewrite.
void BM_DeleteAllErrorFirstBreaks(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<BenchView> view = openView();
        view->grab();
        pickTheScreen(*view);
        const int errors = errorRecords(view->fbParser());
        state.ResumeTiming();
        QMetaObject::invokeMethod(view.get(), "deleteTotalFBs");
        state.PauseTiming();
        const int deleted = errors - errorRecords(view->fbParser());
        view->clear();
        view.reset();
        state.ResumeTiming();
        if (!KvBenchCheck::counts(state, "error first breaks deleted", deleted, errors))
            return;
    }
}
BENCHMARK(BM_DeleteAllErrorFirstBreaks)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SaveUnderANewName(benchmark::State &state)
{
    std::unique_ptr<BenchView> view = openView();
    view->grab();
    pickTheScreen(*view);
    int round = 0;
    QString target;
    for (auto _ : state) {
        target = theFixture->dir->filePath(QStringLiteral("copy%1.cal").arg(round++ % 2));
        view->save(target);
    }
    view->clear();
    const KvFBFileParser saved(target);
    KvBenchCheck::counts(state, "records saved", saved.totalFirstBreak(), Traces);
}
BENCHMARK(BM_SaveUnderANewName)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return kvGuiBenchMain(argc, argv, theFixture);
}
