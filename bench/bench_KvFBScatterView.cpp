// The first-break scatter dialog over a first-break file of 1,000,000 records (84 MB):
// 1,000 shots of 1,000 channels, offsets -5,000 to 5,000 m, times of a two-layer refraction
// with a few milliseconds of scatter. Measured beside a plain sequential read of the same
// file (1 MiB reads into one buffer), all with a warm page cache:
//  - SetFileName: from setting the file name to the points in the curves (the file read
//    whole, the scales, the samples);
//  - DragStep: one move of a dragged vertex of a four-vertex polygon: the polygon test of
//    every point, the new samples and the replot it asks for, painted;
//  - FirstPaint: the first paint of the plot once a file's points are in it.
// The dialog is shown at 1600 x 900 on the offscreen platform; the counter "paints" shows
// that each step painted the canvas once.
//
// The file is written once into a temporary folder (TMPDIR) that is removed at exit.
// Run: bench/bench_KvFBScatterView [--benchmark_filter=...] (KV_BENCH_SMOKE=1: 20 shots)
#include "KvBenchCheck.h"
#include "KvFBScatterView.h"
#include "KvGuiBenchMain.h"
#include "KvScatterView.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QtEndian>

#include <qwt_plot_curve.h>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

const int Shots = KvBenchCheck::sized(1000, 20);
constexpr int Channels = 1000;
const int Records = Shots * Channels;
constexpr int HeaderBytes = 16;
constexpr int RecordBytes = 84;
constexpr qint64 ReadBytes = 1 << 20;
const QSize DialogSize(1600, 900);

bool writeFirstBreaks(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    char header[HeaderBytes];
    qToLittleEndian<qint32>(Records, header);
    qToLittleEndian<qint32>(1, header + 4);
    qToLittleEndian<qint32>(-5000, header + 8);
    qToLittleEndian<qint32>(5000, header + 12);
    if (file.write(header, HeaderBytes) != HeaderBytes)
        return false;
    std::vector<char> shot(size_t(Channels) * RecordBytes);
    for (int s = 0; s < Shots; ++s) {
        std::fill(shot.begin(), shot.end(), '\0');
        for (int c = 0; c < Channels; ++c) {
            char *record = shot.data() + size_t(c) * RecordBytes;
            const int offset = -5000 + 10 * c + (s % 10);
            const double distance = std::abs(offset);
            const double time = std::min(distance / 0.8, 150.0 + distance / 3.0)
                                + 6.0 * std::sin(0.37 * c + 1.3 * s) + (s % 50);
            qToLittleEndian<qint32>(100 + s, record);
            qToLittleEndian<qint32>(c + 1, record + 4);
            qToLittleEndian<qint32>(offset, record + 8);
            qToLittleEndian<qint32>(s * Channels + c + 1, record + 56);
            qToLittleEndian<float>(float(time), record + 60);
            qToLittleEndian<qint32>(1, record + 64);
        }
        if (file.write(shot.data(), qint64(shot.size())) != qint64(shot.size()))
            return false;
    }
    return true;
}

struct Fixture
{
    //! The file that could not be written, or nothing.
    QString make()
    {
        file = dir.filePath(QStringLiteral("line.fb"));
        return dir.isValid() && writeFirstBreaks(file) ? QString() : file;
    }

    QTemporaryDir dir;
    QString file;
};

Fixture *theFixture = nullptr;

//! The points of the plot's clouds of dots (not the polygon's vertices, which have a
//! symbol), or of its selected one (blue) alone.
qint64 points(const KvScatterView *plot, bool selectedOnly = false)
{
    qint64 count = 0;
    for (const QwtPlotItem *item : plot->itemList(QwtPlotItem::Rtti_PlotCurve)) {
        const auto *curve = static_cast<const QwtPlotCurve *>(item);
        if (!curve->symbol() && (!selectedOnly || curve->pen().color() == QColor(Qt::blue)))
            count += qint64(curve->dataSize());
    }
    return count;
}

// Counts the paints of one widget.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget *widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
    int paints = 0;
};

struct ShownDialog
{
    ShownDialog()
    {
        dialog.resize(DialogSize);
        dialog.show();
        QCoreApplication::processEvents();
        filename = dialog.findChild<QLineEdit *>(QStringLiteral("filename"));
        plot = dialog.findChild<KvScatterView *>(QStringLiteral("plot"));
    }

    QPoint pixel(const QPointF &position) const
    {
        return QPoint(qRound(plot->transform(QwtPlot::xBottom, position.x())),
                      qRound(plot->transform(QwtPlot::yLeft, position.y())));
    }

    void send(QEvent::Type type, const QPointF &position, Qt::MouseButton button,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        const QPoint pos = pixel(position);
        QMouseEvent event(type, pos, plot->canvas()->mapToGlobal(pos), button,
                          type == QEvent::MouseMove ? Qt::LeftButton : button, modifiers);
        QCoreApplication::sendEvent(plot->canvas(), &event);
    }

    KvFBScatterView dialog;
    QLineEdit *filename = nullptr;
    KvScatterView *plot = nullptr;
};

void BM_PlainRead(benchmark::State &state)
{
    std::vector<char> buffer(ReadBytes);
    qint64 total = 0;
    for (auto _ : state) {
        QFile file(theFixture->file);
        if (!file.open(QIODevice::ReadOnly)) {
            KvBenchCheck::fail(state, "cannot open the file");
            return;
        }
        qint64 read = 0;
        qint64 got = 0;
        while ((got = file.read(buffer.data(), ReadBytes)) > 0)
            read += got;
        benchmark::DoNotOptimize(buffer.data());
        if (!KvBenchCheck::counts(state, "bytes read", read, file.size()))
            return;
        total += read;
    }
    state.SetBytesProcessed(total);
}
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SetFileName(benchmark::State &state)
{
    ShownDialog shown;
    for (auto _ : state) {
        shown.filename->setText(theFixture->file);
        state.PauseTiming();
        const qint64 shownPoints = points(shown.plot);
        shown.filename->clear();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        if (!KvBenchCheck::counts(state, "records shown", shownPoints, Records))
            return;
    }
    state.SetBytesProcessed(state.iterations() * (HeaderBytes + qint64(Records) * RecordBytes));
}
BENCHMARK(BM_SetFileName)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DragStep(benchmark::State &state)
{
    ShownDialog shown;
    shown.filename->setText(theFixture->file);
    QCoreApplication::processEvents();
    // A polygon over the far offsets of the positive side, its last vertex dragged.
    const QVector<QPointF> corners = {{1500, 500}, {4500, 1200}, {4500, 1800}, {1500, 900}};
    for (const QPointF &corner : corners)
        shown.send(QEvent::MouseButtonPress, corner, Qt::LeftButton, Qt::ControlModifier);
    shown.send(QEvent::MouseButtonPress, corners.last(), Qt::LeftButton);
    QCoreApplication::processEvents();
    PaintCounter counter(shown.plot->canvas());
    int step = 0;
    for (auto _ : state) {
        const QPointF to = corners.last() + QPointF(0.0, 100.0 * (++step % 2));
        shown.send(QEvent::MouseMove, to, Qt::NoButton);
        QCoreApplication::processEvents();
    }
    if (points(shown.plot, true) == 0) {
        KvBenchCheck::fail(state, "no point inside the dragged polygon");
        return;
    }
    if (!KvBenchCheck::counts(state, "records tested", points(shown.plot), Records))
        return;
    state.counters["paints"] =
        benchmark::Counter(counter.paints, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_DragStep)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FirstPaint(benchmark::State &state)
{
    ShownDialog shown;
    PaintCounter counter(shown.plot->canvas());
    int paints = 0;
    for (auto _ : state) {
        state.PauseTiming();
        shown.filename->clear();
        QCoreApplication::processEvents();
        shown.filename->setText(theFixture->file);
        paints -= counter.paints;
        state.ResumeTiming();
        QCoreApplication::processEvents();
        paints += counter.paints;
    }
    if (!KvBenchCheck::counts(state, "records painted", points(shown.plot), Records))
        return;
    state.counters["paints"] = benchmark::Counter(paints, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FirstPaint)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return kvGuiBenchMain(argc, argv, theFixture);
}
