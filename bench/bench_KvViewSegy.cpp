// The section view of a 1 GiB SEG-Y file with its index beside it: 87,724 traces of 3,000
// IBM samples at 2 ms, shots of 240 channels, shown with the default display settings (300
// traces a screen, 0 to 2,000 ms, AGC). Measured: opening the view and drawing its first
// screen, and paging one screen on (the slider's new value, the traces read, one replot).
// Drawing is forced by grabbing the widget, 1600 x 900 pixels, on the offscreen platform.
//
// The files are written once into a temporary folder that is removed at exit; the figures
// are those of a warm page cache. Run: bench/bench_KvViewSegy [--benchmark_filter=...]
// (KV_BENCH_SMOKE=1: 8 MiB)
#include "KvBenchScreen.h"
#include "KvCanvas.h"
#include "KvGuiBenchMain.h"
#include "KvTraceSlider.h"
#include "KvViewSegyViewController.h"

#include <QFile>
#include <QPixmap>
#include <QTemporaryDir>
#include <QtEndian>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int Samples = 3000;
constexpr int IntervalUs = 2000;
constexpr int TraceBytes = 240 + 4 * Samples;
// Just over 1 GiB.
const qint64 FileBytes = KvBenchCheck::sized(qint64(1) << 30, qint64(8) << 20);
const int Traces = int((FileBytes - 3600 + TraceBytes - 1) / TraceBytes);
constexpr int Channels = 240;
constexpr int PerScreen = 300;
const QSize ViewSize(1600, 900);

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

double ricker(double frequencyHz, double ms)
{
    const double a = M_PI * frequencyHz * ms / 1000.0;
    return (1.0 - 2.0 * a * a) * std::exp(-a * a);
}

// The samples of one channel, the same in every shot: a first arrival on a straight line,
// a reflection and a little noise.
std::vector<char> channelSamples(int channel)
{
    std::vector<char> bytes(4 * Samples);
    const double offset = 25.0 * (channel + 1);
    const double arrival = 20.0 + offset / 2.0;
    const double reflection = std::sqrt(800.0 * 800.0 + offset * offset / 4.0);
    for (int j = 0; j < Samples; ++j) {
        const double t = j * IntervalUs / 1000.0;
        const double value = 1000.0 * ricker(30.0, t - arrival) / (1.0 + offset / 1000.0)
                             + 300.0 * ricker(25.0, t - reflection)
                             + 5.0 * std::sin(j * 0.37 + channel);
        qToBigEndian<quint32>(ibmWord(value), bytes.data() + 4 * j);
    }
    return bytes;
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
    qToBigEndian<qint16>(1, header.data() + 3224);
    if (file.write(header.data(), 3600) != 3600)
        return false;
    std::vector<std::vector<char>> channels;
    for (int c = 0; c < Channels; ++c)
        channels.push_back(channelSamples(c));
    std::vector<char> shot(size_t(Channels) * TraceBytes);
    for (int first = 0; first < Traces; first += Channels) {
        const int n = std::min(Channels, Traces - first);
        std::fill(shot.begin(), shot.end(), '\0');
        for (int c = 0; c < n; ++c) {
            char *trace = shot.data() + size_t(c) * TraceBytes;
            qToBigEndian<qint32>(first + c + 1, trace);
            qToBigEndian<qint32>(1 + first / Channels, trace + 8);
            qToBigEndian<qint32>(c + 1, trace + 12);
            qToBigEndian<qint32>(25 * (c + 1), trace + 36);
            qToBigEndian<qint16>(Samples, trace + 114);
            qToBigEndian<qint16>(IntervalUs, trace + 116);
            std::copy(channels[c].begin(), channels[c].end(), trace + 240);
        }
        const qint64 bytes = qint64(n) * TraceBytes;
        if (file.write(shot.data(), bytes) != bytes)
            return false;
    }
    return true;
}

// FFID, channel, offset and the 1-based trace number, little-endian, as the generator
// writes them.
bool writeIndex(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    std::vector<char> records(size_t(Traces) * 16);
    for (int i = 0; i < Traces; ++i) {
        char *record = records.data() + size_t(i) * 16;
        qToLittleEndian<qint32>(1 + i / Channels, record);
        qToLittleEndian<qint32>(1 + i % Channels, record + 4);
        qToLittleEndian<qint32>(25 * (1 + i % Channels), record + 8);
        qToLittleEndian<qint32>(i + 1, record + 12);
    }
    return file.write(records.data(), qint64(records.size())) == qint64(records.size());
}

struct Fixture
{
    //! The file that could not be written, or nothing.
    QString make()
    {
        segy = dir.filePath(QStringLiteral("line.sgy"));
        index = segy + QStringLiteral(".index");
        if (!dir.isValid() || !writeSegy(segy))
            return segy;
        return writeIndex(index) ? QString() : index;
    }

    QTemporaryDir dir;
    QString segy;
    QString index;
};

Fixture *theFixture = nullptr;

std::unique_ptr<KvViewSegyViewController> openView()
{
    auto view = std::make_unique<KvViewSegyViewController>(theFixture->segy, theFixture->index);
    view->resize(ViewSize);
    return view;
}

//! The traces the screen at the slider's value holds.
int screenTraces(const KvViewSegyViewController &view)
{
    return qMin(PerScreen, Traces - view.slider()->value());
}

void BM_OpenAndShowFirstScreen(benchmark::State &state)
{
    for (auto _ : state) {
        std::unique_ptr<KvViewSegyViewController> view = openView();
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
    std::unique_ptr<KvViewSegyViewController> view = openView();
    view->grab();
    KvTraceSlider *slider = view->slider();
    for (auto _ : state) {
        const int next = slider->value() + PerScreen;
        slider->setValue(next > slider->maximum() ? 0 : next);
        view->canvas()->replot();
        benchmark::DoNotOptimize(view->canvas()->grab());
    }
    if (!KvBenchCheck::counts(state, "traces shown", liveTraces(view->canvas()),
                              screenTraces(*view)))
        return;
    state.SetBytesProcessed(state.iterations() * qint64(PerScreen) * TraceBytes);
}
BENCHMARK(BM_PageOneScreen)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return kvGuiBenchMain(argc, argv, theFixture);
}
