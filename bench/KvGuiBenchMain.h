#ifndef KVGUIBENCHMAIN_H
#define KVGUIBENCHMAIN_H

#include "KvBenchCheck.h"

#include <QApplication>
#include <QString>

#include <benchmark/benchmark.h>
#include <omp.h>

#include <algorithm>
#include <cstdio>

//! The main of a benchmark that draws: an application object (offscreen unless a platform is
//! given), OpenMP as the program sets it, then the benchmarks over \a fixture once its
//! make() has written its files. make() returns the file it could not write, or nothing.
//! Returns KvBenchCheck::exitCode().
template <typename Fixture>
int kvGuiBenchMain(int argc, char **argv, Fixture *&fixture)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // As the program runs: half the processors for OpenMP loops (KvBaseUtil::init).
    omp_set_num_threads(std::max(1, omp_get_max_threads() / 2));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    Fixture made;
    const QString failed = made.make();
    if (!failed.isEmpty()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(failed));
        return 1;
    }
    fixture = &made;
    benchmark::RunSpecifiedBenchmarks();
    fixture = nullptr;
    return KvBenchCheck::exitCode();
}

#endif
