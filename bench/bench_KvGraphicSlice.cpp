// One screen of a section: 300 traces of 4,000 IBM samples at 1 ms, read through the seismic
// slice (decoding, 800 ms gain control, the curves of the wiggles) and drawn offscreen
// through QwtPlotRenderer at 1600 x 900 pixels, beside a plain read of the same trace bytes.
//
// The file (600 traces, so that two screens alternate and every load reads) is made in a
// temporary folder that is removed at exit and read once before timing: all figures are
// those of a warm page cache. Run: bench/bench_KvGraphicSlice [--benchmark_filter=...]
#include "KvDisplayDefine.h"
#include "KvGuiBenchMain.h"
#include "KvSegyParser.h"
#include "KvSeismicSliceController.h"
#include "KvSliceModel.h"
#include "KvSliceView.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QtEndian>

#include <qwt_plot.h>
#include <qwt_plot_renderer.h>

#include <benchmark/benchmark.h>


#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int Samples = 4000;
constexpr int TraceBytes = 240 + 4 * Samples;
constexpr int PerScreen = 300;
constexpr int Traces = 2 * PerScreen;
const QSize ImageSize(1600, 900);

// The IBM single-precision word of a value: sign, base-16 exponent biased by 64, 24-bit
// fraction.
quint32 ibmWord(double value)
{
    if (value == 0)
        return 0;
    const quint32 sign = value < 0 ? 0x80000000u : 0u;
    double magnitude = std::abs(value);
    int exponent = 64;
    while (magnitude >= 1) {
        magnitude /= 16;
        ++exponent;
    }
    while (magnitude < 1.0 / 16) {
        magnitude *= 16;
        --exponent;
    }
    return sign | quint32(exponent) << 24 | quint32(magnitude * (1 << 24));
}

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
    std::vector<char> trace(TraceBytes);
    for (int i = 0; i < Traces; ++i) {
        std::fill(trace.begin(), trace.end(), '\0');
        qToBigEndian<qint32>(1 + i / 100, trace.data() + 8);
        qToBigEndian<qint32>(1 + i % 100, trace.data() + 12);
        qToBigEndian<qint16>(Samples, trace.data() + 114);
        qToBigEndian<qint16>(1000, trace.data() + 116);
        // A decaying wavelet train, different on every trace.
        for (int j = 0; j < Samples; ++j) {
            const double t = j / 1000.0;
            const double value = 1000 * std::exp(-t) * std::sin(2 * M_PI * (25 + i % 7) * t)
                                 + 10 * std::sin(j * 0.37 + i);
            qToBigEndian<quint32>(ibmWord(value), trace.data() + 240 + 4 * j);
        }
        if (file.write(trace.data(), TraceBytes) != TraceBytes)
            return false;
    }
    return true;
}

QVector<int> screen(int number)
{
    QVector<int> indexes(PerScreen);
    for (int c = 0; c < PerScreen; ++c)
        indexes[c] = number * PerScreen + c;
    return indexes;
}

// The parser, a plot and a slice on them, as a section view holds them.
struct Section
{
    explicit Section(const QString &path)
        : parser(path)
        , model(new KvSliceModel({}))
        , slice(model, QStringLiteral("SeismicSlice"))
    {
        plot.setAutoDelete(false);
        plot.setAxisScale(QwtPlot::xBottom, 0, PerScreen + 1);
        plot.setAxisScale(QwtPlot::yLeft, Samples, 0);
        KvDisplayDefine display;
        display.end_time = Samples;
        display.amplitude_gain = 0.5f;
        slice.setDisplayDefine(display);
        slice.setParser(&parser);
        static_cast<KvSliceView *>(slice.itemView())->attach(&plot);
        plot.updateAxes();
    }

    void load(int number) { model->setIndexes(screen(number)); }

    void draw(QImage &image)
    {
        image.fill(Qt::white);
        QPainter painter(&image);
        QwtPlotRenderer().render(&plot, &painter, QRectF(QPointF(0, 0), ImageSize));
    }

    KvSegyParser parser;
    QwtPlot plot;
    KvSliceModel *model;
    KvSeismicSliceController slice;
};

// The file, written and read once by main() before any benchmark runs.
struct Fixture
{
    //! The file that could not be written, or nothing.
    QString make()
    {
        path = dir.filePath(QStringLiteral("screen.sgy"));
        QFile file(path);
        if (!writeFile(path) || !file.open(QIODevice::ReadOnly))
            return path;
        benchmark::DoNotOptimize(file.readAll().size());
        return QString();
    }

    QTemporaryDir dir;
    QString path;
};

Fixture *theFixture = nullptr;

Fixture &fixture()
{
    return *theFixture;
}

// The sample bytes of the screen's traces, read as the slice reads them: trace by trace.
void BM_ReadScreenBytes(benchmark::State &state)
{
    QFile file(fixture().path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        state.SkipWithError("cannot open the file");
        return;
    }
    std::vector<char> buffer(size_t(PerScreen) * TraceBytes);
    int number = 0;
    for (auto _ : state) {
        for (int c = 0; c < PerScreen; ++c) {
            const qint64 trace = qint64(number) * PerScreen + c;
            file.seek(3600 + trace * TraceBytes);
            file.read(buffer.data() + qint64(c) * TraceBytes, TraceBytes);
        }
        benchmark::DoNotOptimize(buffer.data());
        number ^= 1;
    }
    state.SetBytesProcessed(state.iterations() * PerScreen * TraceBytes);
}
BENCHMARK(BM_ReadScreenBytes)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadScreen(benchmark::State &state)
{
    Section section(fixture().path);
    int number = 0;
    for (auto _ : state) {
        section.load(number);
        number ^= 1;
    }
    state.SetBytesProcessed(state.iterations() * PerScreen * TraceBytes);
}
BENCHMARK(BM_LoadScreen)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DrawScreen(benchmark::State &state)
{
    Section section(fixture().path);
    section.load(0);
    QImage image(ImageSize, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state)
        section.draw(image);
}
BENCHMARK(BM_DrawScreen)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadAndDrawScreen(benchmark::State &state)
{
    Section section(fixture().path);
    QImage image(ImageSize, QImage::Format_ARGB32_Premultiplied);
    int number = 0;
    for (auto _ : state) {
        section.load(number);
        section.draw(image);
        number ^= 1;
    }
    state.SetBytesProcessed(state.iterations() * PerScreen * TraceBytes);
}
BENCHMARK(BM_LoadAndDrawScreen)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return kvGuiBenchMain(argc, argv, theFixture);
}
