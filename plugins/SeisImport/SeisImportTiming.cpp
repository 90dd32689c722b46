#include "SeisImportTiming.h"

#include "SeisImportSettings.h"

#include <numeric>

int SeisImportTiming::outputInterval(int chosenMs, int intervalUs)
{
    // The whole numbers of ms that are multiples of the input interval are the multiples
    // of this one.
    const int step = intervalUs / std::gcd(intervalUs, 1000);
    return chosenMs >= step ? chosenMs / step * step : step;
}

SeisImportTiming SeisImportTiming::of(int intervalUs, int samples, int samRateIndex)
{
    SeisImportTiming timing;
    timing.intervalUs = intervalUs;
    timing.samples = samples;
    timing.traceLength = qint64(samples - 1) * intervalUs / 1000;
    timing.chosenDt = SeisImportSettings::chosenInterval(samRateIndex);
    timing.outDt = outputInterval(timing.chosenDt, intervalUs);
    timing.intervalTag = SeisImportSettings::intervalTag(timing.outDt);
    return timing;
}
