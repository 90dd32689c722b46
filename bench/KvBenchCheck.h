#ifndef KVBENCHCHECK_H
#define KVBENCHCHECK_H

#include <QDir>
#include <QString>
#include <QtGlobal>

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <string>

//! What every benchmark checks besides its speed: that its job did the work it names. A job
//! whose count of traces, records or bytes done is 0 or differs from its input's fails: the
//! benchmark reports an error and main returns 1, as for any other error of a benchmark.
//!
//! With KV_BENCH_SMOKE set, the benchmarks make their inputs small (a few MB) and write them
//! under KV_BENCH_DIR: the smoke run of the test command, which runs each benchmark once
//! (--benchmark_min_time=0) to see that it still measures what it names, not how fast.
namespace KvBenchCheck {

inline bool smoke()
{
    static const bool on = qEnvironmentVariableIsSet("KV_BENCH_SMOKE");
    return on;
}

//! \a full, or \a small in a smoke run.
template <typename T>
T sized(T full, T small)
{
    return smoke() ? small : full;
}

//! $KV_BENCH_DIR, or /tmp/<\a name>; made when missing.
inline QString folder(const char *name)
{
    const QString path = qEnvironmentVariable("KV_BENCH_DIR", QStringLiteral("/tmp/")
                                                                  + QLatin1String(name));
    QDir().mkpath(path);
    return path;
}

inline std::atomic<int> &failures()
{
    static std::atomic<int> count{0};
    return count;
}

//! Ends the benchmark with \a message as its error; main's exit code shows it.
inline void fail(benchmark::State &state, const std::string &message)
{
    ++failures();
    std::fprintf(stderr, "error: %s\n", message.c_str());
    state.SkipWithError(message.c_str());
}

//! True when \a done, the \a what the job did, is not 0 and equals \a expected; else the
//! benchmark fails with both counts.
inline bool counts(benchmark::State &state, const char *what, qint64 done, qint64 expected)
{
    if (done != 0 && done == expected)
        return true;
    fail(state, std::string(what) + ": " + std::to_string(done) + " done, "
                    + std::to_string(expected) + " in the input");
    return false;
}

//! 1 when a benchmark failed, else 0: what main returns.
inline int exitCode()
{
    return failures() > 0 ? 1 : 0;
}

} // namespace KvBenchCheck

//! In place of BENCHMARK_MAIN(): main returns KvBenchCheck::exitCode().
#define KV_BENCH_MAIN()                                                                       \
    int main(int argc, char **argv)                                                           \
    {                                                                                         \
        benchmark::Initialize(&argc, argv);                                                   \
        if (benchmark::ReportUnrecognizedArguments(argc, argv))                               \
            return 1;                                                                         \
        benchmark::RunSpecifiedBenchmarks();                                                  \
        benchmark::Shutdown();                                                                \
        return KvBenchCheck::exitCode();                                                      \
    }

#endif
