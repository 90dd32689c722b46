#ifndef KVRATIOREPORTER_H
#define KVRATIOREPORTER_H

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

//! The console's report, and afterwards the ratios of two benchmarks' real times of the same
//! run: pass it to benchmark::RunSpecifiedBenchmarks, then call printRatio.
class KvRatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                m_realTime[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
    }

    //! "<label> <of / to>", and the goal when one is given; nothing when either is missing.
    void printRatio(const char *label, const std::string &of, const std::string &to,
                    double goal = 0.0) const
    {
        const auto a = m_realTime.find(of);
        const auto b = m_realTime.find(to);
        if (a == m_realTime.end() || b == m_realTime.end() || b->second <= 0)
            return;
        std::printf("%-44s %6.2f", label, a->second / b->second);
        if (goal > 0)
            std::printf("  (goal: at most %.2f)", goal);
        std::printf("\n");
    }

private:
    std::map<std::string, double> m_realTime;
};

#endif
