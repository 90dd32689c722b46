// One screen of a section: 300 traces of 1,000 or 4,000 IBM samples or of 16,000 16-bit
// samples at 1 ms, read through the seismic slice (decoding, 800 ms gain control, the curves
// of the wiggles),
// beside a plain read of the same trace bytes; and the screen of 4,000 samples drawn
// offscreen through QwtPlotRenderer at 1600 x 900 pixels.
//
// Loads are timed twice: on the machine as it is ("busy:0") and beside a parallel load of
// one busy loop a processor ("busy:1"), started before the timing and stopped after it
// (at the latest after a minute), as when the user builds or converts while viewing.
//
// The files (600 traces each, so that two screens alternate and every load reads) are made
// in a temporary folder that is removed at exit and read once before timing: all figures are
// those of a warm page cache. Run: bench/bench_KvGraphicSlice [--benchmark_filter=...]
#include "KvBenchScreen.h"
#include "KvBenchSection.h"
#include "KvGuiBenchMain.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <map>
#include <memory>
#include <thread>
#include <vector>

namespace {

constexpr int DrawnSamples = 4000;
const int SampleCounts[] = {1000, DrawnSamples, 16000};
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

// Traces are at most 32,767 bytes long, so 16,000 samples are stored in 16 bits (code 3)
// and shorter traces as IBM floats (code 1).
int sampleBytes(int samples)
{
    return 240 + 4 * samples <= 32767 ? 4 : 2;
}

int traceBytes(int samples)
{
    return 240 + sampleBytes(samples) * samples;
}

bool writeFile(const QString &path, int samples)
{
    const int bytesPerTrace = traceBytes(samples);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    std::vector<char> header(3600, '\0');
    std::fill(header.begin(), header.begin() + 3200, ' ');
    qToBigEndian<qint16>(1000, header.data() + 3216);
    qToBigEndian<qint16>(samples, header.data() + 3220);
    const bool ibm = sampleBytes(samples) == 4;
    qToBigEndian<qint16>(ibm ? 1 : 3, header.data() + 3224);
    if (file.write(header.data(), 3600) != 3600)
        return false;
    std::vector<char> trace(bytesPerTrace);
    for (int i = 0; i < Traces; ++i) {
        std::fill(trace.begin(), trace.end(), '\0');
        qToBigEndian<qint32>(1 + i / 100, trace.data() + 8);
        qToBigEndian<qint32>(1 + i % 100, trace.data() + 12);
        qToBigEndian<qint16>(samples, trace.data() + 114);
        qToBigEndian<qint16>(1000, trace.data() + 116);
        // A decaying wavelet train, different on every trace.
        for (int j = 0; j < samples; ++j) {
            const double t = j / 1000.0;
            const double value = 1000 * std::exp(-t) * std::sin(2 * M_PI * (25 + i % 7) * t)
                                 + 10 * std::sin(j * 0.37 + i);
            if (ibm)
                qToBigEndian<quint32>(ibmWord(value), trace.data() + 240 + 4 * j);
            else
                qToBigEndian<qint16>(qint16(std::lround(value)), trace.data() + 240 + 2 * j);
        }
        if (file.write(trace.data(), bytesPerTrace) != bytesPerTrace)
            return false;
    }
    return true;
}

// The files, written and read once by main() before any benchmark runs.
struct Fixture
{
    //! The file that could not be written, or nothing.
    QString make()
    {
        for (int samples : SampleCounts) {
            const QString path = dir.filePath(QStringLiteral("screen-%1.sgy").arg(samples));
            QFile file(path);
            if (!writeFile(path, samples) || !file.open(QIODevice::ReadOnly))
                return path;
            benchmark::DoNotOptimize(file.readAll().size());
            paths[samples] = path;
        }
        return QString();
    }

    QString path(int samples) const { return paths.at(samples); }

    QTemporaryDir dir;
    std::map<int, QString> paths;
};

// One busy loop a processor for as long as the object lives, a minute at most.
class BusyLoops
{
public:
    BusyLoops()
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        const unsigned n = std::max(1u, std::thread::hardware_concurrency());
        for (unsigned i = 0; i < n; ++i) {
            m_threads.emplace_back([this, end] {
                volatile unsigned spin = 0;
                while (!m_stop.load(std::memory_order_relaxed)
                       && std::chrono::steady_clock::now() < end) {
                    for (int k = 0; k < 100000; ++k)
                        spin = spin + 1;
                }
            });
        }
    }
    ~BusyLoops()
    {
        m_stop = true;
        for (std::thread &thread : m_threads)
            thread.join();
    }
    BusyLoops(const BusyLoops &) = delete;
    BusyLoops &operator=(const BusyLoops &) = delete;

private:
    std::atomic<bool> m_stop{false};
    std::vector<std::thread> m_threads;
};

Fixture *theFixture = nullptr;

Fixture &fixture()
{
    return *theFixture;
}

// The sample bytes of the screen's traces, read as the slice reads them: trace by trace.
void BM_ReadScreenBytes(benchmark::State &state)
{
    const int samples = int(state.range(0));
    const int bytesPerTrace = traceBytes(samples);
    QFile file(fixture().path(samples));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        KvBenchCheck::fail(state, "cannot open the file");
        return;
    }
    std::vector<char> buffer(size_t(PerScreen) * bytesPerTrace);
    int number = 0;
    for (auto _ : state) {
        qint64 read = 0;
        for (int c = 0; c < PerScreen; ++c) {
            const qint64 trace = qint64(number) * PerScreen + c;
            file.seek(3600 + trace * bytesPerTrace);
            read += file.read(buffer.data() + qint64(c) * bytesPerTrace, bytesPerTrace);
        }
        benchmark::DoNotOptimize(buffer.data());
        number ^= 1;
        if (!KvBenchCheck::counts(state, "bytes read", read, qint64(PerScreen) * bytesPerTrace))
            return;
    }
    state.SetBytesProcessed(state.iterations() * PerScreen * bytesPerTrace);
}
BENCHMARK(BM_ReadScreenBytes)
    ->ArgName("samples")
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(16000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_LoadScreen(benchmark::State &state)
{
    const int samples = int(state.range(0));
    KvBenchSection section(fixture().path(samples), PerScreen, samples);
    // A file the parser refuses would time screens of silence.
    if (section.parser.totalTraces() != Traces) {
        KvBenchCheck::fail(state, "the parser refuses the file: "
                                      + section.parser.layoutError().toStdString());
        return;
    }
    // The first load makes the trace items; the screens after it are what paging costs.
    section.load(1);
    std::unique_ptr<BusyLoops> busy;
    if (state.range(1) != 0)
        busy = std::make_unique<BusyLoops>();
    int number = 0;
    for (auto _ : state) {
        section.load(number);
        number ^= 1;
    }
    busy.reset();
    if (!KvBenchCheck::counts(state, "traces loaded", liveTraces(&section.plot), PerScreen))
        return;
    state.SetBytesProcessed(state.iterations() * PerScreen * traceBytes(samples));
}
BENCHMARK(BM_LoadScreen)
    ->ArgNames({"samples", "busy"})
    ->ArgsProduct({{1000, 4000, 16000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_DrawScreen(benchmark::State &state)
{
    KvBenchSection section(fixture().path(DrawnSamples), PerScreen, DrawnSamples);
    section.load(0);
    QImage image(ImageSize, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state)
        section.draw(image);
    KvBenchCheck::counts(state, "traces drawn", liveTraces(&section.plot), PerScreen);
}
BENCHMARK(BM_DrawScreen)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadAndDrawScreen(benchmark::State &state)
{
    KvBenchSection section(fixture().path(DrawnSamples), PerScreen, DrawnSamples);
    QImage image(ImageSize, QImage::Format_ARGB32_Premultiplied);
    int number = 0;
    for (auto _ : state) {
        section.load(number);
        section.draw(image);
        number ^= 1;
    }
    if (!KvBenchCheck::counts(state, "traces drawn", liveTraces(&section.plot), PerScreen))
        return;
    state.SetBytesProcessed(state.iterations() * PerScreen * traceBytes(DrawnSamples));
}
BENCHMARK(BM_LoadAndDrawScreen)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return kvGuiBenchMain(argc, argv, theFixture);
}
