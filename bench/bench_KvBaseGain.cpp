// Gain control of one screen of traces, as the slice view applies it on every redraw:
// 300 traces of 4000 samples, once on one thread and once on every core of the machine.
// Run: bench/bench_KvBaseGain (KV_BENCH_SMOKE=1: 300 traces of 1000 samples)
#include "KvBaseUtil.h"
#include "KvBenchCheck.h"

#include <QThread>
#include <QThreadPool>
#include <QVector>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace {

constexpr int Traces = 300;
const int Samples = KvBenchCheck::sized(4000, 1000);
constexpr int WindowMs = 500;
constexpr short IntervalMs = 1;

QVector<QVector<double>> screen()
{
    std::mt19937 random(11);
    std::normal_distribution<double> noise(0.0, 0.01);
    QVector<QVector<double>> traces(Traces);
    for (int t = 0; t < Traces; ++t) {
        QVector<double> &trace = traces[t];
        trace.resize(Samples);
        const double onset = 100.0 + 8.0 * t;
        for (int j = 0; j < Samples; ++j) {
            const double s = j - onset;
            const double wave = s > 0 ? 5000.0 * std::exp(-s / 400.0) * std::sin(0.2 * s) : 0;
            trace[j] = noise(random) + wave;
        }
    }
    return traces;
}

void BM_qAGC(benchmark::State &state)
{
    const int threads = state.range(0) == 0 ? QThread::idealThreadCount() : int(state.range(0));
    QThreadPool *pool = QThreadPool::globalInstance();
    const int before = pool->maxThreadCount();
    pool->setMaxThreadCount(threads);
    const QVector<QVector<double>> input = screen();
    QVector<QVector<double>> traces;
    for (auto _ : state) {
        state.PauseTiming();
        traces = input;
        for (QVector<double> &trace : traces)
            trace.detach();
        state.ResumeTiming();
        KvBaseUtil::qAGC(traces, WindowMs, IntervalMs);
        benchmark::DoNotOptimize(traces.first().constData());
    }
    pool->setMaxThreadCount(before);
    // Every trace gained: finite, of its length, and not what it was.
    int gained = 0;
    for (int t = 0; t < traces.size(); ++t) {
        const QVector<double> &trace = traces.at(t);
        gained += trace.size() == Samples && trace != input.at(t)
                          && std::all_of(trace.begin(), trace.end(),
                                         [](double v) { return std::isfinite(v); })
                      ? 1
                      : 0;
    }
    if (!KvBenchCheck::counts(state, "traces gained", gained, Traces))
        return;
    state.counters["threads"] = threads;
    state.SetItemsProcessed(int64_t(state.iterations()) * Traces * Samples);
    state.counters["screens/s"] =
        benchmark::Counter(1.0, benchmark::Counter::kIsIterationInvariantRate);
}

} // namespace

// 1: one thread; 0: QThread::idealThreadCount(), every core.
BENCHMARK(BM_qAGC)
    ->ArgName("threads")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

KV_BENCH_MAIN()
