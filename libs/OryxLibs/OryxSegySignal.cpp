// Signal measures: SNR and onset, gain control, dead traces, offsets of an index file.
#include "OryxSegy.h"

#include "OryxFileMapping.h"
#include "OryxProgress.h"
#include "OryxSegy_p.h"

#include <QtEndian>

#include <cmath>
#include <limits>
#include <vector>

namespace {

// The single-precision machine epsilon, used as the threshold for a zero sample or sum.
constexpr float FloatEpsilon = 1.1920929e-7f;
// Index records use the same 16-byte layout that the index writer produces, with the offset as the
// third word.
constexpr int IndexRecordBytes = 16;
constexpr int OffsetWordAt = 8;
// Reported as the minimum when no record is read.
constexpr int NoMinimum = 1000000;

// Truncates toward zero, so 3.9 gives 3. Values beyond int are clamped to its limits, and NaN
// gives 0.
int truncated(double value)
{
    // Only NaN compares unequal to itself.
    if (!(value == value))
        return 0;
    if (value >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(value);
}

double ratio(double ahead, double behind)
{
    // No energy behind (an all-zero stretch) has no ratio to speak of.
    return behind > 0 ? ahead / behind : 0.0;
}

// Every value replaced by the sum of the 2h + 1 values centred on it, the vector extended at
// both ends by reflection without repeating the edge value. Needs 1 <= h <= size - 1.
void movingSumReflected(std::vector<double> &v, int h)
{
    // With {1,2,3} and h = 1 the extended sequence is 2,1,2,3,2. The sums come out as 5, 6 and 7.
    const int n = int(v.size());
    const std::vector<double> src = v;
    auto at = [&](int i) { return src[size_t(i < 0 ? -i : i >= n ? 2 * (n - 1) - i : i)]; };
    double sum = 0;
    for (int i = -h; i <= h; ++i)
        sum += at(i);
    // The sum after the last value is not needed: at h = size - 1 its entering index would
    // reflect to -1. Between the ends no index is reflected.
    const int innerBegin = qMin(h, n - 1);
    // innerEnd is kept at least innerBegin, so the middle loop never runs backwards when h is
    // large.
    const int innerEnd = qMax(innerBegin, n - h - 1);
    int k = 0;
    for (; k < innerBegin; ++k) {
        v[size_t(k)] = sum;
        sum += at(k + h + 1) - at(k - h);
    }
    for (; k < innerEnd; ++k) {
        v[size_t(k)] = sum;
        sum += src[size_t(k + h + 1)] - src[size_t(k - h)];
    }
    // Near the end, the entering index passes size - 1 and is reflected back inside.
    for (; k < n - 1; ++k) {
        v[size_t(k)] = sum;
        sum += at(k + h + 1) - at(k - h);
    }
    if (n > 0)
        v[size_t(n - 1)] = sum;
}

// Index of the largest value, the earliest on ties; 0 for fewer than two values.
int firstMaximum(const std::vector<double> &v)
{
    int best = 0;
    for (int i = 1; i < int(v.size()); ++i) {
        // The strict comparison keeps the earliest of equal maxima.
        if (v[size_t(i)] > v[size_t(best)])
            best = i;
    }
    return best;
}

// The same within [lo, hi]: -1 for an empty range, lo when lo == hi.
int firstMaximum(const std::vector<double> &v, int lo, int hi)
{
    const int n = int(v.size());
    if (n == 0 || hi < lo || lo >= n || lo < 0)
        return -1;
    if (lo == hi)
        return lo;
    int best = lo;
    for (int i = lo + 1; i <= qMin(hi, n - 1); ++i) {
        if (v[size_t(i)] > v[size_t(best)])
            best = i;
    }
    return best;
}

// Mean of e[from .. to - 1] from prefix sums; 0 for an empty stretch.
double meanOf(const std::vector<double> &prefix, int from, int to)
{
    // With prefix {0,1,3,6}, the stretch from 1 to 3 gives (6 - 1) / 2 = 2.5.
    return to > from ? (prefix[size_t(to)] - prefix[size_t(from)]) / (to - from) : 0.0;
}

int absoluteOffset(const char *record)
{
    // The word is widened to 64 bits before abs(), so the most negative qint32 does not overflow.
    // Its magnitude is then clamped to int.
    const qint64 word = qFromLittleEndian<qint32>(record + OffsetWordAt);
    return int(qMin<qint64>(std::abs(word), std::numeric_limits<int>::max()));
}

// Sizes histogram to the range; false (and empty) when the range is empty or too large, with
// the reason for a range that is too large in why.
bool resizeHistogram(int minOffset, int maxOffset, QVector<int> &histogram, QString *why)
{
    // The bin count is worked out in 64 bits, so extreme limits do not overflow. The range
    // 100..350 gives 251 bins.
    const qint64 bins = qint64(maxOffset) - minOffset + 1;
    if (bins <= 0 || bins > OryxSegy::MaxOffsetBins)
        histogram.clear();
    if (bins > OryxSegy::MaxOffsetBins) {
        if (why)
            *why = OryxSegy::tr("The offsets run from %1 to %2, more than the %3 offsets that are "
                                "counted: an offset word (trace-header bytes 37-40) is wrong.")
                       .arg(minOffset)
                       .arg(maxOffset)
                       .arg(OryxSegy::MaxOffsetBins);
        return false;
    }
    if (bins <= 0)
        return false;
    histogram.resize(int(bins));
    return true;
}

} // namespace

bool OryxSegy::preciseSNR(QVector<float> &trace, int window, int gateStart, int gateEnd,
                          int offset, int interval, int stepTime, int *snr, int *onset)
{
    if (qint64(gateEnd) - gateStart < window || interval == 0 || window < 0)
        return false;
    const int half = window / 2;
    // Offsets up to 150 use every sample. Larger offsets take one sample per stepTime / interval,
    // so interval 2 with stepTime 8 uses every fourth sample.
    const int step = offset <= 150 ? 1 : qMax(1, stepTime / interval);
    const int s = qMax(0, gateStart - window);
    const int t = int(qMin<qint64>(trace.size(), qint64(gateEnd) + window));
    if (t <= s)
        return false;
    const int count = (t - s) / step + 1;
    // h is at least 1, and count must exceed h, as movingSumReflected requires.
    const int h = qMax(1, half / step);
    if (count <= h)
        return false;

    std::vector<double> energy(size_t(count), 0.0);
    double total = 0;
    int taken = 0;
    for (int k = s; k < t; k += step) {
        const float sample = trace.at(k);
        const float square = sample * sample;
        energy[size_t(taken++)] = square;
        total += square;
    }
    // One thousandth of the mean energy keeps quiet stretches from dividing by zero.
    const double floor = total / (double(taken) * 1000.0);
    for (double &e : energy)
        e += floor;
    movingSumReflected(energy, h);

    std::vector<double> ratios(size_t(count), 0.0);
    // Each ratio compares the summed energy h entries ahead with that h entries behind, clamped at
    // 0. Entry 0 and the last h entries stay 0 before smoothing.
    for (int k = 1; k < count - h; ++k)
        ratios[size_t(k)] = ratio(energy[size_t(k + h)], energy[size_t(qMax(0, k - h))]);
    movingSumReflected(ratios, qMax(1, h / 2));

    const int best = firstMaximum(ratios);
    if (snr)
        *snr = truncated(ratios[size_t(best)]);
    // The onset maps the decimated index back to a sample. With s 40, step 2 and best 15, it is 2
    // * 15 + 40 = 70.
    if (onset)
        *onset = step * best + s;
    return true;
}

bool OryxSegy::tracePreciseSNR(QVector<float> &trace, int unused, int window, int stepTime,
                               int gateStart, int gateEnd, int *snr, int *onset)
{
    Q_UNUSED(unused)
    const int n = trace.size();
    // Sample intervals of a millisecond or more use whole milliseconds. Shorter ones are worked in
    // the interval's own units. stepTime 4 with interval 2000 gives step 2, and with interval 500
    // gives 4 * 1000 / 500 = 8.
    const int intervalMs = d->samInterval / 1000;
    int stepSamples = 1;
    if (intervalMs > 0)
        stepSamples = qMax(1, stepTime / intervalMs);
    else if (d->samInterval > 0)
        stepSamples = qMax(1, int(qint64(stepTime) * 1000 / d->samInterval));
    window = qMax(window, 1);

    // Energy is taken only within the gate widened by one window on each side, clamped to the
    // trace. Outside it the energy is just the floor.
    const int lo = int(qBound<qint64>(0, qint64(gateStart) - window, n));
    const int hi = int(qBound<qint64>(0, qint64(gateEnd) + window, n));
    std::vector<double> energy(size_t(n), 0.0);
    double total = 0;
    for (int i = lo; i < hi; ++i) {
        energy[size_t(i)] = double(trace.at(i)) * trace.at(i);
        total += energy[size_t(i)];
    }
    if (hi > lo) {
        const double floor = 0.001 * total / (hi - lo);
        for (double &e : energy)
            e += floor;
    }
    // Prefix sums give the mean of any stretch of energy in constant time.
    std::vector<double> prefix(size_t(n) + 1, 0.0);
    for (int i = 0; i < n; ++i)
        prefix[size_t(i) + 1] = prefix[size_t(i)] + energy[size_t(i)];

    gateEnd = qMin(gateEnd, hi - 1);
    // gateStart is at least 1, so the stretch behind each position is never empty. gateEnd stays
    // within the energy range.
    gateStart = qMax(gateStart, 1);
    std::vector<double> ratios(size_t(n), 0.0);
    std::vector<char> marked(size_t(n), 0);
    auto mark = [&](int j, double value) {
        ratios[size_t(j)] = value;
        marked[size_t(j)] = 1;
    };
    int first = gateStart;
    if (gateStart < window) {
        // Before a full window fits behind a position, the mean of everything before it is used
        // instead.
        for (int j = gateStart; j < window && j < n; ++j)
            mark(j, ratio(meanOf(prefix, j, qMin(hi, window + j)), meanOf(prefix, 0, j)));
        first = window;
    }
    // Each later position, one step apart, compares the mean of the window ahead with the window
    // behind. Only these positions and the early ones are marked.
    for (qint64 j = first; j < gateEnd && j < n; j += stepSamples) {
        const int k = int(j);
        mark(k, ratio(meanOf(prefix, k, qMin(k + window, hi)), meanOf(prefix, k - window, k)));
    }

    std::vector<double> smooth(size_t(n), 0.0);
    for (int j = qMax(gateStart, 0); j < gateEnd && j < n; ++j) {
        if (!marked[size_t(j)])
            continue;
        // The smoothing half-width is a quarter window, shrunk near the gate edges and possibly
        // down to 0. Only marked neighbours are averaged, and the centre is always one of them.
        const int w = qMin(qMin(window / 4, j - gateStart), gateEnd - 1 - j);
        double sum = 0;
        int used = 0;
        for (int i = j - w; i <= j + w; ++i) {
            if (marked[size_t(i)]) {
                sum += ratios[size_t(i)];
                ++used;
            }
        }
        smooth[size_t(j)] = sum / used;
    }

    // The onset is the earliest maximum of the smoothed ratios within the gate, or -1 when the
    // gate is empty.
    const int best = firstMaximum(smooth, gateStart, gateEnd);
    if (snr) {
        double largest = 0;
        for (int j = gateStart; j <= qMin(n - 1, gateEnd); ++j)
            largest = qMax(largest, smooth[size_t(j)]);
        *snr = truncated(largest);
    }
    if (onset)
        *onset = best;
    return true;
}

bool OryxSegy::isAllZero(const QVector<float> &trace)
{
    for (float sample : trace) {
        // Samples within the float epsilon of zero count as zero. An empty trace gives true.
        if (std::fabs(sample) > FloatEpsilon)
            return false;
    }
    return true;
}

void OryxSegy::processAGC(short interval, int windowLength, QVector<float> &trace)
{
    const int size = trace.size();
    if (interval == 0 || size == 0)
        return;
    // The window is converted into samples. Interval 4 with window 100 gives 25 samples, a
    // half-width of 12 and a span of 25 values.
    const int length = windowLength / interval;
    if (length < 2)
        return;
    // The half-width is capped at the trace length, so the mirrored padding below stays inside the
    // trace.
    const int n = qMin(qMax(length / 2, 1), size);

    std::vector<float> power(size_t(size + 2 * n));
    for (int i = 0; i < n; ++i) {
        // The squares are padded at both ends by mirroring, with the edge sample repeated.
        power[size_t(i)] = trace.at(n - 1 - i) * trace.at(n - 1 - i);
        power[size_t(n + size + i)] = trace.at(size - 1 - i) * trace.at(size - 1 - i);
    }
    for (int i = 0; i < size; ++i)
        power[size_t(n + i)] = trace.at(i) * trace.at(i);

    const int span = 2 * n + 1;
    float sum = 0;
    // The sum starts with span - 1 values. Each pass adds the entering value and, after use,
    // removes the oldest one.
    for (int i = 0; i < span - 1; ++i)
        sum += power[size_t(i)];
    for (int i = 0; i < size; ++i) {
        sum += power[size_t(i + span - 1)];
        const float mean = sum / float(span);
        // A single-precision sum can end slightly below zero after a loud stretch.
        trace[i] = mean > 0 ? trace.at(i) / std::sqrt(mean) : 0.0f;
        sum -= power[size_t(i)];
    }
}

void OryxSegy::processAGC_qk(int windowLength, QVector<float> &trace)
{
    // Works on blocks of four samples, using the absolute value of each block's first sample.
    // Samples past the last whole block are left unchanged.
    const int n = trace.size() / 4;
    const int h = qMin(windowLength / 8, n);
    if (h < 1)
        return;
    std::vector<float> a(size_t(n + 2 * h));
    float total = 0;
    for (int i = 0; i < n; ++i) {
        a[size_t(h + i)] = std::fabs(trace.at(4 * i));
        total += a[size_t(h + i)];
    }
    // A near-silent trace is left unchanged.
    if (total < FloatEpsilon)
        return;
    for (int i = 0; i < h; ++i) {
        // The padding mirrors the ends with the edge value repeated, as in processAGC.
        a[size_t(i)] = a[size_t(2 * h - 1 - i)];
        a[size_t(n + h + i)] = a[size_t(n + h - 1 - i)];
    }
    float sum = 0;
    for (int i = 0; i < 2 * h - 1; ++i)
        sum += a[size_t(i)];
    for (int i = 0; i < n; ++i) {
        sum += a[size_t(i + 2 * h - 1)];
        // Each block is divided by the mean absolute value over 2h entries. A block where that
        // mean is below epsilon is zeroed.
        const float mean = sum == 0 ? 0.0f : sum / float(2 * h);
        for (int k = 4 * i; k < 4 * i + 4; ++k)
            trace[k] = mean < FloatEpsilon ? 0.0f : trace.at(k) / mean;
        sum -= a[size_t(i)];
    }
}

// Fills offsets with the absolute offset of each index record. The minimum and the maximum are
// reported through the pointers, each of which may be null.
void OryxSegy::offsetRange(QFile *indexFile, int *minOffset, int *maxOffset,
                           QVector<int> &offsets, const std::atomic<bool> &stop)
{
    int low = NoMinimum;
    int high = -1;
    const qint64 size = indexFile ? indexFile->size() : 0;
    const qint64 records = qMin<qint64>(size / IndexRecordBytes, std::numeric_limits<int>::max());
    const OryxFileMapping mapped(indexFile, 0, size);
    if (!mapped.data() || records == 0) {
        offsets.clear();
    } else {
        offsets.resize(int(records));
        // A stop ends the scan early, and entries after that point are not read from the file.
        for (int i = 0; i < records && !OryxProgress::stopped(stop); ++i) {
            const int offset = absoluteOffset(mapped.data() + qint64(i) * IndexRecordBytes);
            offsets[i] = offset;
            low = qMin(low, offset);
            high = qMax(high, offset);
        }
        // If the mapped file was lost during the scan, all results are dropped.
        if (!mapped.intact()) {
            offsets.clear();
            low = NoMinimum;
            high = -1;
        }
    }
    if (minOffset)
        *minOffset = low;
    // The reported maximum is one above the largest offset, except at the int limit. Offsets
    // 100..3000 report 100 and 3001, while an empty file reports NoMinimum and 0.
    if (maxOffset)
        *maxOffset = high < std::numeric_limits<int>::max() ? high + 1 : high;
}

bool OryxSegy::offsetDistribution(const QVector<int> &offsets, int minOffset, int maxOffset,
                                  QVector<int> &histogram, const std::atomic<bool> &stop,
                                  QString *why)
{
    if (!resizeHistogram(minOffset, maxOffset, histogram, why))
        return false;
    for (int i = 0; i < offsets.size() && !OryxProgress::stopped(stop); ++i) {
        const int v = offsets.at(i);
        // Each offset is counted in bin v - minOffset, so with minimum 100 an offset of 105 lands
        // in bin 5. Offsets outside the range are skipped.
        if (v >= minOffset && v <= maxOffset)
            ++histogram[int(qint64(v) - minOffset)];
    }
    return true;
}

bool OryxSegy::offsetDistribution(QFile *indexFile, int minOffset, int maxOffset,
                                  QVector<int> &histogram, QObject *receiver,
                                  const std::atomic<bool> &stop, QString *why)
{
    if (!resizeHistogram(minOffset, maxOffset, histogram, why))
        return false;
    const qint64 size = indexFile ? indexFile->size() : 0;
    const qint64 records = size / IndexRecordBytes;
    const OryxFileMapping mapped(indexFile, 0, size);
    if (!mapped.data() || records == 0)
        return true;
    OryxProgress progress(receiver);
    // Progress is reported in tenths, each rounded up. With 1000 records, record 100 reports 10
    // percent. Records outside the range skip the progress check.
    const qint64 every = records / 10;
    qint64 next = every;
    int last = 0;
    for (qint64 i = 0; i < records && !OryxProgress::stopped(stop); ++i) {
        const int v = absoluteOffset(mapped.data() + i * IndexRecordBytes);
        if (v < minOffset || v > maxOffset)
            continue;
        ++histogram[int(qint64(v) - minOffset)];
        if (i + 1 > next) {
            const int percent = int((i * 10 + records - 1) / records) * 10;
            if (percent > last) {
                progress.report(percent);
                next += every;
                last = percent;
            }
        }
    }
    // A file lost during the scan empties the histogram and gives the file name as the reason.
    if (!mapped.intact()) {
        histogram.clear();
        if (why)
            *why = tr("Error: fail to read the file: %1").arg(indexFile->fileName());
        return false;
    }
    return true;
}
